/*
 * Translates OIS key codes to editor key codes through one fixed table. Keys that print a
 * character take its ASCII code, letters in upper case; the rest take a QVEditorKeyCode constant
 * or a literal number. The table works one way only, since two keys can share a code: the main
 * slash and the number pad's divide both give '/'.
 */
#include "player/desktop/KeyCodeMap.h"

using namespace OIS;

const std::map<KeyCode, int>& keyCodeMap() {
    // Built on the first call and then shared, so the returned reference stays valid. The function
    // keys run on in hexadecimal: F10 is 0x01000039 and F11 is 0x0100003A.
    static const std::map<KeyCode, int> map = {
        {KC_1, '1'}, {KC_2, '2'}, {KC_3, '3'}, {KC_4, '4'}, {KC_5, '5'},
        {KC_6, '6'}, {KC_7, '7'}, {KC_8, '8'}, {KC_9, '9'}, {KC_0, '0'},

        {KC_A, 'A'}, {KC_B, 'B'}, {KC_C, 'C'}, {KC_D, 'D'}, {KC_E, 'E'}, {KC_F, 'F'},
        {KC_G, 'G'}, {KC_H, 'H'}, {KC_I, 'I'}, {KC_J, 'J'}, {KC_K, 'K'}, {KC_L, 'L'},
        {KC_M, 'M'}, {KC_N, 'N'}, {KC_O, 'O'}, {KC_P, 'P'}, {KC_Q, 'Q'}, {KC_R, 'R'},
        {KC_S, 'S'}, {KC_T, 'T'}, {KC_U, 'U'}, {KC_V, 'V'}, {KC_W, 'W'}, {KC_X, 'X'},
        {KC_Y, 'Y'}, {KC_Z, 'Z'},

        {KC_F1, 0x01000030}, {KC_F2, 0x01000031}, {KC_F3, 0x01000032}, {KC_F4, 0x01000033},
        {KC_F5, 0x01000034}, {KC_F6, 0x01000035}, {KC_F7, 0x01000036}, {KC_F8, 0x01000037},
        {KC_F9, 0x01000038}, {KC_F10, 0x01000039}, {KC_F11, 0x0100003A}, {KC_F12, 0x0100003B},

        {KC_GRAVE, '`'}, {KC_MINUS, '-'}, {KC_EQUALS, '='}, {KC_LBRACKET, '['},
        {KC_RBRACKET, ']'}, {KC_BACKSLASH, '\\'}, {KC_SEMICOLON, ';'}, {KC_APOSTROPHE, '\''},
        {KC_COMMA, ','}, {KC_PERIOD, '.'}, {KC_SLASH, '/'}, {KC_SPACE, ' '},

        {KC_DIVIDE, '/'}, {KC_MULTIPLY, '*'}, {KC_SUBTRACT, '-'}, {KC_ADD, '+'},

        {KC_LEFT, QVEditorKeyCode::kLeft}, {KC_UP, QVEditorKeyCode::kUp},
        {KC_RIGHT, QVEditorKeyCode::kRight}, {KC_DOWN, QVEditorKeyCode::kDown},
        {KC_ESCAPE, QVEditorKeyCode::kEscape}, {KC_TAB, 0x01000001}, {KC_NUMPADENTER, 0x01000005},
        {KC_INSERT, 0x01000006}, {KC_DELETE, 0x01000007}, {KC_HOME, 0x01000010},
        {KC_END, 0x01000011}, {KC_LSHIFT, 0x01000020}, {KC_LCONTROL, 0x01000021},
        {KC_LMENU, 0x01000023}, {KC_CAPITAL, 0x01000024},
    };
    return map;
}

int editorKeyCode(KeyCode key) {
    const auto& map = keyCodeMap();
    // find reports a missing key without adding one: KC_A gives 65, an unlisted key ends at kNone.
    const auto found = map.find(key);
    return found == map.end() ? QVEditorKeyCode::kNone : found->second;
}
