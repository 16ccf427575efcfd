/*
 * Checks the table that turns the engine's key codes into the editor codes stored in key bindings.
 * One test spells out the code expected for chosen physical keys. The other walks through the
 * whole table and takes each pair back to a physical key and forward again, so a pair that no key
 * can reach is found as well.
 */
#include "player/desktop/KeyCodeMap.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

// A physical key as SDL reports it, through the engine's key table, to the
// code the game's bindings store.
int editorCodeOfScancode(SDL_Scancode scancode) {
    // Two steps: SDL's scancode to the OIS key code, then that to the editor code. A key without a
    // pair ends as 0.
    return editorKeyCode(OIS::keyCodeForScancode(scancode));
}

// Character keys give their ASCII value, A being 0x41, and the others a value from 0x01000000 up.
// The keypad's operators share the codes of their characters, so keypad divide is 0x2F. Shift and
// Ctrl have a code on the left side and 0 on the right.
TEST(KeyCodeMapTest, PhysicalKeysGiveTheirEditorCodes) {
    const struct {
        SDL_Scancode scancode;
        int editorCode;
    } cases[] = {
        {SDL_SCANCODE_A, 0x41},
        {SDL_SCANCODE_Q, 0x51},
        {SDL_SCANCODE_Z, 0x5A},
        {SDL_SCANCODE_1, 0x31},
        {SDL_SCANCODE_0, 0x30},
        {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_GRAVE, 0x60},
        {SDL_SCANCODE_BACKSLASH, 0x5C},
        {SDL_SCANCODE_APOSTROPHE, 0x27},
        {SDL_SCANCODE_F1, 0x01000030},
        {SDL_SCANCODE_F10, 0x01000039},
        {SDL_SCANCODE_F11, 0x0100003A},
        {SDL_SCANCODE_F12, 0x0100003B},
        {SDL_SCANCODE_LEFT, 0x01000012},
        {SDL_SCANCODE_UP, 0x01000013},
        {SDL_SCANCODE_RIGHT, 0x01000014},
        {SDL_SCANCODE_DOWN, 0x01000015},
        {SDL_SCANCODE_ESCAPE, 0x01000000},
        {SDL_SCANCODE_TAB, 0x01000001},
        {SDL_SCANCODE_KP_ENTER, 0x01000005},
        {SDL_SCANCODE_KP_DIVIDE, 0x2F},
        {SDL_SCANCODE_KP_MULTIPLY, 0x2A},
        {SDL_SCANCODE_KP_MINUS, 0x2D},
        {SDL_SCANCODE_KP_PLUS, 0x2B},
        {SDL_SCANCODE_LSHIFT, 0x01000020},
        {SDL_SCANCODE_LCTRL, 0x01000021},
        {SDL_SCANCODE_LALT, 0x01000023},
        {SDL_SCANCODE_CAPSLOCK, 0x01000024},
        // Keys without a pair count as 0.
        {SDL_SCANCODE_RETURN, 0},
        {SDL_SCANCODE_BACKSPACE, 0},
        {SDL_SCANCODE_RSHIFT, 0},
        {SDL_SCANCODE_RCTRL, 0},
        {SDL_SCANCODE_PAGEUP, 0},
        {SDL_SCANCODE_PAGEDOWN, 0},
        {SDL_SCANCODE_KP_5, 0},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editorCodeOfScancode(c.scancode), c.editorCode) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyCodeMapTest, SeventyNinePairsEachReachableFromAPhysicalKey) {
    EXPECT_EQ(keyCodeMap().size(), 79u);
    for (const auto& [key, editorCode] : keyCodeMap()) {
        const SDL_Scancode scancode = OIS::scancodeForKeyCode(key);
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << "key " << key;
        EXPECT_EQ(editorCodeOfScancode(scancode), editorCode) << "key " << key;
        // A pair with code 0 could not be told from a key that has no pair.
        EXPECT_NE(editorCode, 0) << "key " << key;
    }
}

} // namespace
