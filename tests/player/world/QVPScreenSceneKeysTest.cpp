/*
 * Sends key events into a running world and counts which actions its input controller passes on.
 * An arrow is reported both to the desktop event handler and to the keypad dispatcher, because it
 * can reach an action through the key bindings in the general settings or through the world's own
 * key table. For the arrows the counts are collected in a map and compared whole, so an unexpected
 * action fails the test just as a missing one does. The gamepad keys go through the keypad
 * dispatcher alone.
 */
#include "player/world/QVPScreenScene.h"

#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "model/QVAttributeInt.h"
#include "model/game/QVModelGeneralSettings.h"
#include "ois/Keyboard.h"
#include "player/QVEditorKeyCode.h"
#include "player/QVPInputController.h"
#include "player/desktop/EventHandler.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Counts what the world's input controller hears, per action code.
class ActionCounter : public cocos2d::CCObject {
public:
    // The callback receives no action code, so the count goes to whatever mCode was set to before
    // the event was sent.
    void heard(cocos2d::CCNode*) { ++mCounts[mCode]; }
    std::map<int, int> mCounts;
    int mCode = 0;
};

class QVPScreenSceneKeysTest : public ModelTest {
protected:
    // The settings are a shared instance and one test rebinds keys in it. Destroying it here keeps
    // those bindings out of the next test.
    ~QVPScreenSceneKeysTest() override { QVModelGeneralSettings::destroyInstance(); }

    // A physical key as both roads report it: the device, then the engine's keypad.
    void tap(OIS::KeyCode key, int keypadKey) {
        cocos2d::CCKeypadDispatcher* keypad = cocos2d::CCDirector::sharedDirector()->getKeypadDispatcher();
        // Both presses come before both releases, so the key is held on the two roads at the same
        // time, and an action that listens to both can show up as more than one press.
        EventHandler::shared().keyPressed(OIS::KeyEvent{nullptr, key, 0});
        keypad->dispatchKeyDown(keypadKey);
        EventHandler::shared().keyReleased(OIS::KeyEvent{nullptr, key, 0});
        keypad->dispatchKeyUp(keypadKey);
    }

    // How often each action was heard while the key was tapped.
    std::map<int, int> heardFor(OIS::KeyCode key, int keypadKey) {
        ActionCounter counter;
        // The key is tapped anew for each code from kMoveUp to kMotorCCW, with the counter
        // subscribed to that code alone. An action that stays silent gets no map entry, since
        // heard() creates the entry with its first count.
        for (int code = QVPInputController::kMoveUp; code <= QVPInputController::kMotorCCW; ++code) {
            counter.mCode = code;
            harness.world()->getInputController()->subscribe(
                code, &counter, static_cast<cocos2d::SEL_CallFuncN>(&ActionCounter::heard), 0);
            tap(key, keypadKey);
            // Without this the subscription to the earlier code would still count in the next
            // pass, under the wrong mCode. The counter also lives on the stack, so it must be
            // unsubscribed before the method returns.
            harness.world()->getInputController()->unsubscribe(&counter);
        }
        return counter.mCounts;
    }

    WorldHarness harness{false};
};

struct KeyRow {
    OIS::KeyCode key;
    int keypadKey;
    int action;
};

// Each arrow is bound to its move by default: the world's own key table
// leaves it to the bindings, so one tap is one press and one release.
TEST_F(QVPScreenSceneKeysTest, OneTapOfAnArrowHoldsItsMoveOnce) {
    ASSERT_TRUE(harness.enter());
    const KeyRow rows[] = {{OIS::KC_UP, cocos2d::kCCKeyCodeDpadUp, QVPInputController::kMoveUp},
                           {OIS::KC_DOWN, cocos2d::kCCKeyCodeDpadDown, QVPInputController::kMoveDown},
                           {OIS::KC_LEFT, cocos2d::kCCKeyCodeDpadLeft, QVPInputController::kMoveLeft},
                           {OIS::KC_RIGHT, cocos2d::kCCKeyCodeDpadRight, QVPInputController::kMoveRight}};
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.keypadKey);
        EXPECT_EQ(heardFor(row.key, row.keypadKey), (std::map<int, int>{{row.action, 2}}));
    }
}

TEST_F(QVPScreenSceneKeysTest, AnArrowBoundToSomethingElseStillMovesThroughTheWorldsKeys) {
    // W takes over the move and the up arrow is given to the jump, so the bindings alone would
    // send just kJump for this key. The two counts of kMoveUp have to come from the world's own
    // table.
    QVModelGeneralSettings::shared()->attribute<QVAttributeKey>("Move Up Key")->setValue('W');
    QVModelGeneralSettings::shared()->attribute<QVAttributeKey>("Jump Key")->setValue(QVEditorKeyCode::kUp);
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(heardFor(OIS::KC_UP, cocos2d::kCCKeyCodeDpadUp),
              (std::map<int, int>{{QVPInputController::kMoveUp, 2}, {QVPInputController::kJump, 2}}));
}

TEST_F(QVPScreenSceneKeysTest, TheGamepadFaceKeysPressJumpAndReleaseNothing) {
    ASSERT_TRUE(harness.enter());
    cocos2d::CCKeypadDispatcher* keypad = cocos2d::CCDirector::sharedDirector()->getKeypadDispatcher();
    ActionCounter counter;
    counter.mCode = QVPInputController::kJump;
    harness.world()->getInputController()->subscribe(QVPInputController::kJump, &counter,
                                                      static_cast<cocos2d::SEL_CallFuncN>(&ActionCounter::heard), 0);
    for (int key : {cocos2d::kCCKeyCodeButtonA, cocos2d::kCCKeyCodeButtonX, cocos2d::kCCKeyCodeButtonY}) {
        keypad->dispatchKeyDown(key);
        keypad->dispatchKeyUp(key);
    }
    // Three keys, each with a down and an up, give 3 rather than 6, because the releases are not
    // heard.
    EXPECT_EQ(counter.mCounts[QVPInputController::kJump], 3);
    keypad->dispatchKeyDown(cocos2d::kCCKeyCodeDpadCenter);
    keypad->dispatchKeyUp(cocos2d::kCCKeyCodeDpadCenter);
    // The centre key counts for its press and its release, which takes the counter from 3 to 5.
    EXPECT_EQ(counter.mCounts[QVPInputController::kJump], 5);
    harness.world()->getInputController()->unsubscribe(&counter);
}

}  // namespace
