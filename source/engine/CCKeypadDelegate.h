#pragma once

namespace cocos2d {

// Key numbers of the keypad events (the mobile platform's key codes).
enum {
    kCCKeyCodeBack = 4,
    kCCKeyCodeDpadUp = 19,
    kCCKeyCodeDpadDown = 20,
    kCCKeyCodeDpadLeft = 21,
    kCCKeyCodeDpadRight = 22,
    kCCKeyCodeDpadCenter = 23,
    kCCKeyCodeButtonA = 96,
    kCCKeyCodeButtonB = 97,
    kCCKeyCodeButtonX = 99,
    kCCKeyCodeButtonY = 100,
};

// The keypad part of an object: the back key and key presses by number.
class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void onKeyDown(int) {}
    virtual void onKeyUp(int) {}
};

} // namespace cocos2d
