/*
 * Checks which delegates a touch reaches, in what order, and what happens when the list of
 * delegates changes in the middle of a dispatch. Recorder delegates append a text for each call to
 * one shared log, and the tests compare the whole log, so an extra call fails as surely as a
 * missing one. Touches enter through the view's handlers, as input would, and pass on to the
 * dispatcher. Targeted delegates come before standard ones and decide by their return value
 * whether they claim a touch.
 */
#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDelegate.h"
#include "CCTouchDispatcher.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

// A touch delegate that logs what reaches it and claims touches when told to.
class Recorder : public CCObject, public CCTouchDelegate {
public:
    // The recorder is autoreleased and borrows the log: the log must outlive it, and the
    // dispatcher must take its own reference to keep it past a pool drain.
    static Recorder* create(const std::string& name, bool claims, std::vector<std::string>* log) {
        auto* recorder = new Recorder();
        recorder->m_name = name;
        recorder->m_claims = claims;
        recorder->m_log = log;
        recorder->autorelease();
        return recorder;
    }
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        m_log->push_back(m_name + " began");
        // The hook runs after the call is logged and before the claim is answered, so a test can
        // change the dispatcher from inside a dispatch.
        if (onBegan) onBegan();
        return m_claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { m_log->push_back(m_name + " moved"); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override {
        m_log->push_back(m_name + " ended");
        // Kept in view coordinates, where y runs downwards.
        lastEnd = touch->getLocationInView();
    }
    void ccTouchesBegan(CCSet* touches, CCEvent*) override {
        m_log->push_back(m_name + " all began " + std::to_string(touches->count()));
    }
    void ccTouchesEnded(CCSet*, CCEvent*) override { m_log->push_back(m_name + " all ended"); }

    std::function<void()> onBegan;
    CCPoint lastEnd;

private:
    std::string m_name;
    bool m_claims = false;
    std::vector<std::string>* m_log = nullptr;
};

class CCTouchDispatcherTest : public SceneGraphTest {
protected:
    CCTouchDispatcher* dispatcher() { return director()->getTouchDispatcher(); }

    // Begin and end can be sent separately; begin alone leaves the finger down, so a test can move
    // it. The view takes parallel arrays, here with one element each.
    void touch(int id, float x, float y, bool begin, bool end) {
        const float xs[] = {x}, ys[] = {y};
        const int ids[] = {id};
        if (begin) view.handleTouchesBegin(1, ids, xs, ys);
        if (end) view.handleTouchesEnd(1, ids, xs, ys);
    }
    void tap(float x = 10, float y = 10) { touch(1, x, y, true, true); }

    std::vector<std::string> log;
};

} // namespace

TEST_F(CCTouchDispatcherTest, TargetedDelegatesAreAskedByPriorityThenRegistrationUntilOneSwallows) {
    // Lower priorities are asked first, so "early" at -5 comes before the two at 0. It claims
    // without swallowing, which lets the touch go on to "zero". That one swallows it, so neither
    // "zero-later" nor the standard layer hears of it.
    dispatcher()->addTargetedDelegate(Recorder::create("zero", true, &log), 0, true);
    dispatcher()->addTargetedDelegate(Recorder::create("early", true, &log), -5, false);
    dispatcher()->addTargetedDelegate(Recorder::create("zero-later", true, &log), 0, true);
    dispatcher()->addStandardDelegate(Recorder::create("layer", false, &log), 0);
    tap();
    EXPECT_THAT(log, ElementsAre("early began", "zero began", "early ended", "zero ended"));
}

TEST_F(CCTouchDispatcherTest, TouchesNobodySwallowsGoOnToLaterAndStandardDelegates) {
    // The swallow flag counts only together with a claim: this delegate returns false, so the
    // touch goes on. "shares" claims it but does not swallow, so the standard layer gets it too.
    dispatcher()->addTargetedDelegate(Recorder::create("refuses", false, &log), 0, true);
    dispatcher()->addTargetedDelegate(Recorder::create("shares", true, &log), 1, false);
    dispatcher()->addStandardDelegate(Recorder::create("layer", false, &log), 0);
    tap();
    EXPECT_THAT(log, ElementsAre("refuses began", "shares began", "layer all began 1", "shares ended",
                                 "layer all ended"));
}

TEST_F(CCTouchDispatcherTest, MovesAndEndsReachOnlyTheDelegatesThatClaimedTheTouch) {
    dispatcher()->addTargetedDelegate(Recorder::create("claims", true, &log), 0, false);
    // Having refused the began call, this delegate must hear nothing more of the touch.
    dispatcher()->addTargetedDelegate(Recorder::create("refuses", false, &log), 1, false);
    touch(1, 10, 10, true, false);
    const float xs[] = {20}, ys[] = {20};
    const int ids[] = {1};
    view.handleTouchesMove(1, ids, xs, ys);
    view.handleTouchesEnd(1, ids, xs, ys);
    EXPECT_THAT(log, ElementsAre("claims began", "refuses began", "claims moved", "claims ended"));
}

TEST_F(CCTouchDispatcherTest, ChangesDuringADispatchWaitForItsEnd) {
    Recorder* first = Recorder::create("first", false, &log);
    Recorder* second = Recorder::create("second", false, &log);
    dispatcher()->addTargetedDelegate(first, 0, true);
    dispatcher()->addTargetedDelegate(second, 1, true);
    CCPoolManager::sharedPoolManager()->finalize(); // only the dispatcher holds them now
    Recorder* added = Recorder::create("added", false, &log);
    first->onBegan = [&] {
        // ccTouchBegan still reads the recorder's fields after this hook returns, so the
        // dispatcher has to keep the object alive until the call is over.
        dispatcher()->removeDelegate(first); // its own last reference
        dispatcher()->removeDelegate(second);
        dispatcher()->addTargetedDelegate(added, 2, true);
        first->onBegan = nullptr;
    };
    tap();
    // Both delegates refuse touches, so nothing is swallowed and the silence comes from the
    // changes alone: the removed one is no longer asked and the added one not yet. The second tap
    // reaches just the added one.
    EXPECT_THAT(log, ElementsAre("first began"));
    tap();
    EXPECT_THAT(log, ElementsAre("first began", "added began"));
}

TEST_F(CCTouchDispatcherTest, TheViewHandsOverTouchesInDesignUnitsWithYDown) {
    view.setFrameSize(1024, 768);
    // No-border scaling takes the larger ratio: 1024 / 1136 is about 0.9 and 768 / 640 is 1.2, so
    // the scale is 1.2. The design is then 1363.2 pixels wide and 169.6 are cut off at each side.
    // The frame's left edge therefore lies at 169.6 / 1.2, about 141.33 design units, and its
    // bottom at 768 / 1.2 = 640.
    view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
    Recorder* recorder = Recorder::create("r", true, &log);
    dispatcher()->addTargetedDelegate(recorder, 0, true);
    tap(0, 768);
    EXPECT_NEAR(recorder->lastEnd.x, (1136 * 1.2f - 1024) / 2 / 1.2f, 1e-3);
    EXPECT_NEAR(recorder->lastEnd.y, 640, 1e-3);
}
