/*
 * Checks the translation between SDL scancodes and OIS key codes in both directions. A table of
 * fixed pairs pins the forward direction to exact numbers, and a sweep over the scancode range
 * then feeds each forward result into the reverse function. Keys without a partner must give
 * KC_UNASSIGNED one way and SDL_SCANCODE_UNKNOWN the other.
 */
#include "ois/KeyCode.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

using namespace OIS;

namespace {

struct ScancodeCase {
    SDL_Scancode scancode;
    int keyCode;
};

// Scan codes of the standard PC set, written as numbers so that a wrong
// enumerator value shows too.
const ScancodeCase scancodeCases[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_1, 0x02},           {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},     {SDL_SCANCODE_BACKSPACE, 0x0E},   {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_P, 0x19},           {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},     {SDL_SCANCODE_A, 0x1E},           {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_GRAVE, 0x29},     {SDL_SCANCODE_LSHIFT, 0x2A},      {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},         {SDL_SCANCODE_M, 0x32},           {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_CAPSLOCK, 0x3A},    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_KP_7, 0x47},        {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x4E},   {SDL_SCANCODE_KP_0, 0x52},        {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_RALT, 0xB8},        {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},        {SDL_SCANCODE_PAGEUP, 0xC9},      {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},     {SDL_SCANCODE_END, 0xCF},         {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},  {SDL_SCANCODE_INSERT, 0xD2},      {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
};

} // namespace

TEST(KeyCode, PhysicalKeysGetTheirStandardScanCodes) {
    for (const ScancodeCase& c : scancodeCases)
        EXPECT_EQ(keyCodeForScancode(c.scancode), c.keyCode) << SDL_GetScancodeName(c.scancode);
}

TEST(KeyCode, KeysOutsideTheSetAreUnassigned) {
    EXPECT_EQ(keyCodeForScancode(SDL_SCANCODE_UNKNOWN), KC_UNASSIGNED);
    EXPECT_EQ(keyCodeForScancode(SDL_SCANCODE_F24), KC_UNASSIGNED);
    EXPECT_EQ(scancodeForKeyCode(KC_UNASSIGNED), SDL_SCANCODE_UNKNOWN);
    // KC_AX is a key code of the set that no SDL scancode stands for, so the reverse lookup must
    // cope with more than KC_UNASSIGNED.
    EXPECT_EQ(scancodeForKeyCode(KC_AX), SDL_SCANCODE_UNKNOWN);
}

// If two scancodes shared a key code, the reverse lookup could return only one of them and the
// other would fail here.
TEST(KeyCode, EveryMappedKeyMapsBackToItsOwnScancode) {
    int mapped = 0;
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        const KeyCode key = keyCodeForScancode(scancode);
        // Unassigned scancodes are skipped because they all share KC_UNASSIGNED, which maps back
        // to SDL_SCANCODE_UNKNOWN and not to them.
        if (key == KC_UNASSIGNED) continue;
        ++mapped;
        EXPECT_EQ(scancodeForKeyCode(key), scancode) << SDL_GetScancodeName(scancode);
    }
    // Without this lower bound a mapping that knew no keys would pass, since the loop would skip
    // every scancode.
    EXPECT_GE(mapped, 104); // a full-size keyboard
}
