#pragma once

// Editor key codes: the numbers that the game's key bindings and the buttons'
// "Keyboard Key" store. A printable key is its character (letters in upper
// case); the other keys count from 0x01000000.
namespace QVEditorKeyCode {
constexpr int kNone = 0;
constexpr int kEscape = 0x01000000;
constexpr int kLeft = 0x01000012;
constexpr int kUp = 0x01000013;
constexpr int kRight = 0x01000014;
constexpr int kDown = 0x01000015;
} // namespace QVEditorKeyCode
