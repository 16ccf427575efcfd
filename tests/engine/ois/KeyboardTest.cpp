/*
 * Drives a buffered OIS keyboard with made-up SDL events and checks what its listener hears and
 * what state it keeps. Events enter through the static InputManager::handleEvent and wait until
 * capture() turns them into listener calls and key state. The listener writes each call down as a
 * string, so a test can compare order, key code and text at once.
 */
#include "ois/Keyboard.h"
#include "SyntheticEvents.h"
#include "ois/InputManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OIS;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct RecordingKeyListener : KeyListener {
    std::vector<std::string> calls;
    bool keyPressed(const KeyEvent& event) override { return record("pressed", event); }
    bool keyReleased(const KeyEvent& event) override { return record("released", event); }
    // Key and text are written in decimal: A (0x1E) pressed with the text "a" becomes "pressed 30
    // text 97".
    bool record(const char* what, const KeyEvent& event) {
        calls.push_back(std::string(what) + " " + std::to_string(event.key) + " text " +
                        std::to_string(event.text));
        return true;
    }
};

// Feeds the events in list order; the listener hears of them only at the next capture().
void handle(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& event : events)
        InputManager::handleEvent(event);
}

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        manager = InputManager::createInputSystem({{"WINDOW", "1"}});
        keyboard = static_cast<Keyboard*>(manager->createInputObject(OISKeyboard, true));
        keyboard->setEventCallback(&listener);
    }
    // Runs before the fixture's members are destroyed, so the listener outlives the keyboard that
    // points to it.
    void TearDown() override { InputManager::destroyInputSystem(manager); }

    InputManager* manager = nullptr;
    Keyboard* keyboard = nullptr;
    RecordingKeyListener listener;
};

} // namespace

// SetUp has already taken the only keyboard, so a second request gives null, while the device
// count stays at 1.
TEST_F(KeyboardTest, ThereIsOneKeyboardToCreate) {
    EXPECT_EQ(manager->getNumberOfDevices(OISKeyboard), 1);
    EXPECT_EQ(keyboard->type(), OISKeyboard);
    EXPECT_EQ(manager->createInputObject(OISKeyboard, true), nullptr);
}

// Five events make four calls, because the text event is folded into the press before it. The
// second capture() finds nothing, as the first one emptied the queue.
TEST_F(KeyboardTest, CaptureDeliversQueuedKeysInOrderWithTheirText) {
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), textEvent("a"), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP),
            keyEvent(SDL_KEYUP, SDL_SCANCODE_A), keyEvent(SDL_KEYUP, SDL_SCANCODE_UP)});
    EXPECT_THAT(listener.calls, IsEmpty());

    keyboard->capture();
    EXPECT_THAT(listener.calls, ElementsAre("pressed 30 text 97", "pressed 200 text 0", "released 30 text 0",
                                            "released 200 text 0"));
    listener.calls.clear();
    keyboard->capture();
    EXPECT_THAT(listener.calls, IsEmpty());
}

// The text typed by a repeat is dropped along with the repeat: only the first space reaches the
// press of key 57, as code point 32.
TEST_F(KeyboardTest, HeldKeyRepeatsAreDropped) {
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
            textEvent(" "), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true), textEvent(" "),
            keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, true), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)});
    keyboard->capture();
    EXPECT_THAT(listener.calls, ElementsAre("pressed 42 text 0", "pressed 57 text 32", "released 57 text 0"));
}

// The dropped B repeat still ends the Shift press's claim to text, so "B" goes nowhere. The "c"
// comes after C's release, too late for the press of key 46.
TEST_F(KeyboardTest, TextBelongsOnlyToThePressJustBeforeIt) {
    // A repeat of a key held since earlier types text; it must not land on the Shift press.
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_B, true),
            textEvent("B"), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_C), keyEvent(SDL_KEYUP, SDL_SCANCODE_C),
            textEvent("c")});
    keyboard->capture();
    EXPECT_THAT(listener.calls, ElementsAre("pressed 42 text 0", "pressed 46 text 0", "released 46 text 0"));
}

// The bytes C3 A9 decode to (0x03 << 6) | 0x29 = 0xE9. Of "xy" only the x counts, and a cut-off
// sequence or a lone continuation byte gives 0.
TEST_F(KeyboardTest, TextIsTheFirstUnicodeCodePoint) {
    const struct {
        const char* utf8;
        unsigned int text;
    } cases[] = {
        {"\xC3\xA9", 0xE9}, {"\xE2\x82\xAC", 0x20AC}, {"\xF0\x9F\x98\x80", 0x1F600}, {"xy", 'x'}, {"\xC3", 0},
        {"\x80", 0}};
    for (const auto& c : cases) {
        listener.calls.clear();
        // No release is sent between the cases, yet each press is reported: a repeat is recognised
        // by the event's flag, not by the key being down already.
        handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_E), textEvent(c.utf8)});
        keyboard->capture();
        EXPECT_THAT(listener.calls, ElementsAre("pressed 18 text " + std::to_string(c.text))) << c.utf8;
    }
}

TEST_F(KeyboardTest, KeysOutsideTheSetAreNotReported) {
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F24), keyEvent(SDL_KEYUP, SDL_SCANCODE_F24)});
    keyboard->capture();
    EXPECT_THAT(listener.calls, IsEmpty());
}

// The state changes in capture(), not when the event arrives. The two Enter keys have separate
// codes, 0x9C and 0x1C, so one must not set the other.
TEST_F(KeyboardTest, IsKeyDownFollowsTheCapturedEvents) {
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER)});
    EXPECT_FALSE(keyboard->isKeyDown(KC_NUMPADENTER));
    keyboard->capture();
    EXPECT_TRUE(keyboard->isKeyDown(KC_NUMPADENTER));
    EXPECT_FALSE(keyboard->isKeyDown(KC_RETURN));

    handle({keyEvent(SDL_KEYUP, SDL_SCANCODE_KP_ENTER)});
    keyboard->capture();
    EXPECT_FALSE(keyboard->isKeyDown(KC_NUMPADENTER));
}

// Without buffering, capture() still updates the key state but makes no listener calls.
TEST_F(KeyboardTest, UnbufferedKeyboardKeepsStateWithoutTellingItsListener) {
    keyboard->setBuffered(false);
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W)});
    keyboard->capture();
    EXPECT_TRUE(keyboard->isKeyDown(KC_W));
    EXPECT_THAT(listener.calls, IsEmpty());
}

TEST_F(KeyboardTest, NamesArePhysicalKeyNames) {
    EXPECT_EQ(keyboard->getAsString(KC_A), "A");
    EXPECT_EQ(keyboard->getAsString(KC_ESCAPE), "Escape");
    EXPECT_EQ(keyboard->getAsString(KC_NUMPADENTER), "Keypad Enter");
    EXPECT_EQ(keyboard->getAsString(KC_UNASSIGNED), "Unknown");
}

TEST_F(KeyboardTest, EventsReachNoDeviceAfterTheSystemIsGone) {
    InputManager::destroyInputSystem(manager);
    // TearDown destroys whatever manager points to, so the old pointer must not stay here after
    // its system is gone.
    manager = nullptr;
    handle({keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A)}); // must not touch the destroyed keyboard
    // The new system must start with an empty queue: the A pressed between the two systems is
    // lost, not kept for the next keyboard.
    manager = InputManager::createInputSystem({});
    keyboard = static_cast<Keyboard*>(manager->createInputObject(OISKeyboard, true));
    keyboard->setEventCallback(&listener);
    keyboard->capture();
    EXPECT_THAT(listener.calls, IsEmpty());
}
