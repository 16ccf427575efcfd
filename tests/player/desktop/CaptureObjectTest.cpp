/*
 * Checks that CaptureObject, once started on a scheduler, hands the keyboard's waiting events to
 * its listener on each scheduler update until it is stopped. The fixture makes an input system
 * with a buffered keyboard whose callback notes the keys. press() feeds SDL key events into that
 * system, and an update run by hand is the moment at which they should arrive.
 */
#include "player/desktop/CaptureObject.h"

#include "CCScheduler.h"
#include "engine/ois/SyntheticEvents.h"
#include "ois/InputManager.h"
#include "ois/Keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CountingKeyListener : OIS::KeyListener {
    bool keyPressed(const OIS::KeyEvent& event) override {
        keys.push_back(event.key);
        // Writes the mark 0 into the list that the probes write to, so that one vector shows the
        // order of all three.
        if (order) order->push_back(0);
        return true;
    }
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    std::vector<int> keys;
    std::vector<int>* order = nullptr;
};

// Notes the order in which it and its neighbours are updated.
class OrderProbe : public cocos2d::CCObject {
public:
    OrderProbe(std::vector<int>& order, int mark) : mOrder(order), mMark(mark) {}
    void update(float) override { mOrder.push_back(mMark); }

private:
    std::vector<int>& mOrder;
    int mMark;
};

class CaptureObjectTest : public testing::Test {
protected:
    void SetUp() override {
        manager = OIS::InputManager::createInputSystem({{"WINDOW", "1"}});
        keyboard = static_cast<OIS::Keyboard*>(manager->createInputObject(OIS::OISKeyboard, true));
        keyboard->setEventCallback(&listener);
    }
    void TearDown() override {
        // A test's CaptureObject is a local of the test body, so it is gone before its scheduler
        // and the input system go here.
        scheduler->release();
        OIS::InputManager::destroyInputSystem(manager);
    }

    static void press(SDL_Scancode key) { OIS::InputManager::handleEvent(keyEvent(SDL_KEYDOWN, key)); }

    OIS::InputManager* manager = nullptr;
    OIS::Keyboard* keyboard = nullptr;
    CountingKeyListener listener;
    cocos2d::CCScheduler* scheduler = new cocos2d::CCScheduler();
};

TEST_F(CaptureObjectTest, DeliversTheKeyboardsEventsOnEachFrameUntilStopped) {
    CaptureObject capture(keyboard, nullptr);
    press(SDL_SCANCODE_A);
    scheduler->update(1.0f / 60);
    EXPECT_TRUE(listener.keys.empty()) << "nothing before it is started";

    // The A pressed before the start is not lost: it waits in the keyboard and comes with the
    // first update, which makes 1. B and C then come together in one update, which makes 3.
    capture.start(scheduler);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(listener.keys.size(), 1u);
    press(SDL_SCANCODE_B);
    press(SDL_SCANCODE_C);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(listener.keys.size(), 3u);

    capture.stop();
    press(SDL_SCANCODE_D);
    scheduler->update(1.0f / 60);
    EXPECT_EQ(listener.keys.size(), 3u);
}

TEST_F(CaptureObjectTest, RunsAtPriorityZero) {
    std::vector<int> order;
    OrderProbe early(order, -1), late(order, 1);
    // The late probe is registered first, so the order -1, 0, 1 can come from the priorities but
    // not from the order of registration.
    scheduler->scheduleUpdateForTarget(&late, 1, false);
    scheduler->scheduleUpdateForTarget(&early, -1, false);
    CaptureObject capture(keyboard, nullptr);
    capture.start(scheduler);
    press(SDL_SCANCODE_A);
    listener.order = &order;
    scheduler->update(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1}));
    // The scheduler outlives the probes and the capture object, which are locals here, so its
    // targets are taken out before they go out of scope.
    scheduler->unscheduleAll();
}

TEST_F(CaptureObjectTest, HoldsItsSchedulerUntilStopped) {
    auto* own = new cocos2d::CCScheduler();
    CaptureObject capture(keyboard, nullptr);
    capture.start(own);
    own->release(); // its owner lets go first, as the director does at the end
    press(SDL_SCANCODE_A);
    // With the creator's reference given up, the one taken by start() keeps the scheduler alive
    // for this update. After stop() the pointer must not be used again.
    own->update(1.0f / 60);
    EXPECT_EQ(listener.keys.size(), 1u);
    capture.stop();
}

TEST_F(CaptureObjectTest, WithoutDevicesItDoesNothing) {
    CaptureObject capture(nullptr, nullptr);
    capture.start(scheduler);
    press(SDL_SCANCODE_A);
    scheduler->update(1.0f / 60);
    EXPECT_TRUE(listener.keys.empty());
}

} // namespace
