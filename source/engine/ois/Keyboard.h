#pragma once

#include "KeyCode.h"
#include "Object.h"

#include <array>
#include <string>
#include <vector>

union SDL_Event;

namespace OIS {

class InputManager;

// One key press or release: the key and, for a press, the character it typed
// (a Unicode code point, 0 when it typed none).
struct KeyEvent {
    Object* device;
    KeyCode key;
    unsigned int text;
};

class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual bool keyPressed(const KeyEvent& event) = 0;
    virtual bool keyReleased(const KeyEvent& event) = 0;
};

// The keyboard, fed with the SDL key and text events. Key repeats are dropped:
// a held key is one press and one release.
class Keyboard : public Object {
public:
    void setEventCallback(KeyListener* listener) { mListener = listener; }
    KeyListener* getEventCallback() const { return mListener; }

    // Down as of the last capture.
    bool isKeyDown(KeyCode key) const;

    // The physical key's name, "Unknown" for a key SDL does not know.
    std::string getAsString(KeyCode key) const;

    void capture() override;

private:
    friend class InputManager;

    struct Change {
        KeyCode key;
        unsigned int text;
        bool pressed;
    };

    explicit Keyboard(bool buffered) : Object(OISKeyboard, buffered) {}
    void queue(const SDL_Event& event);
    void queueKey(KeyCode key, bool pressed, bool repeat);
    void attachText(const char* utf8);

    KeyListener* mListener = nullptr;
    std::vector<Change> mPending;
    // The press that the next text event belongs to, when it is the last key event.
    bool mPressAwaitsText = false;
    std::array<bool, 256> mDown{};
};

} // namespace OIS
