/*
 * Collects SDL key and text events and replays them to a listener at capture. queueKey records a
 * press or release, and attachText adds the typed character to the press just before it.
 * mPressAwaitsText links the two and may be true only while the last element of mPending is that
 * press.
 */
#include "Keyboard.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>

namespace OIS {

namespace {

// The first code point of a UTF-8 text, 0 when the text does not begin with a
// well-formed one.
unsigned int firstCodePoint(const char* utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8);
    const unsigned int lead = bytes[0];
    if (lead < 0x80) return lead;
    int extra = 0;
    unsigned int codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Each further byte adds six bits: C3 A9 starts with 3, then 3 * 64 + 0x29 gives 233, the code
    // point of é.
    for (int i = 1; i <= extra; ++i) {
        // A text cut short fails here on its terminating zero, so nothing behind it is read.
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
    }
    // Four bytes can encode up to 0x1FFFFF, beyond the Unicode range.
    return codePoint <= 0x10FFFF ? codePoint : 0;
}

} // namespace

bool Keyboard::isKeyDown(KeyCode key) const {
    return key >= 0 && static_cast<size_t>(key) < mDown.size() && mDown[key];
}

std::string Keyboard::getAsString(KeyCode key) const {
    const char* name = SDL_GetScancodeName(scancodeForKeyCode(key));
    return *name ? name : "Unknown";
}

void Keyboard::capture() {
    std::vector<Change> changes;
    changes.swap(mPending);
    // The waiting press has left mPending, so a late text event must not reach for its last
    // element.
    mPressAwaitsText = false;
    for (const Change& change : changes) {
        mDown[change.key] = change.pressed;
        if (!buffered() || !mListener) continue;
        const KeyEvent event{this, change.key, change.text};
        if (change.pressed)
            mListener->keyPressed(event);
        else
            mListener->keyReleased(event);
    }
}

void Keyboard::queue(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        queueKey(keyCodeForScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                 event.key.repeat != 0);
        break;
    case SDL_TEXTINPUT:
        attachText(event.text.text);
        break;
    default:
        break;
    }
}

void Keyboard::queueKey(KeyCode key, bool pressed, bool repeat) {
    // Even a dropped repeat ends the wait; otherwise its text would overwrite the character of the
    // original press.
    mPressAwaitsText = false;
    if (repeat || key == KC_UNASSIGNED) return;
    mPending.push_back({key, 0, pressed});
    mPressAwaitsText = pressed;
}

// SDL reports the character a press typed as a text event right after the press.
void Keyboard::attachText(const char* utf8) {
    // Only the first text event after a press counts.
    if (!mPressAwaitsText) return;
    mPending.back().text = firstCodePoint(utf8);
    mPressAwaitsText = false;
}

} // namespace OIS
