#pragma once

namespace cocos2d {
class CCNode;
}

// The keyboard part of a screen layer: what the input controller passes on
// to the current screen. A screen is an engine node child of the running
// scene; overlays are screen children of a screen.
class QVPInputScreen {
public:
    virtual ~QVPInputScreen() = default;

    virtual void keyBackClicked() = 0;
    virtual void onKeyDown(int key) = 0;
    virtual void onKeyUp(int key) = 0;
    // Keyboard navigation: press the highlighted button, or move the
    // highlight (12 up, 13 down, 14 left, 15 right).
    virtual void pressHilightButton() = 0;
    virtual void hilightButton(int code) = 0;

    // Whether this screen is a world; only a world takes gamepad input.
    virtual bool isWorldScreen() const { return false; }

    // The running scene's first child when it is a screen; null otherwise.
    static QVPInputScreen* getCurrentScreen();
    // The innermost screen: from the running scene down, the first screen
    // child of each level; null when the scene has no screen child.
    static QVPInputScreen* getTopScreen();
};
