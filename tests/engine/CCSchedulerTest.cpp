/*
 * Feeds a scheduler chosen time steps and compares the order and times of its callbacks with a
 * log. The targets share that log: update() writes the bare name, the timer adds the elapsed time
 * it was given. Hooks let a target schedule or unschedule from inside a callback, while the
 * scheduler is still working through the frame.
 */
#include "CCScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

// A target that logs its per-frame update and its timer, and may run a hook in either.
class Target : public CCObject {
public:
    Target(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
    void update(float) override {
        m_log->push_back(m_name);
        if (onUpdate) onUpdate();
    }
    void tick(float elapsed) {
        // std::to_string gives six decimals, so four characters leave two of them for times below
        // 10: 0.500000 becomes 0.50.
        m_log->push_back(m_name + " timer " + std::to_string(elapsed).substr(0, 4));
        if (onTick) onTick();
    }
    std::function<void()> onUpdate;
    std::function<void()> onTick;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class CCSchedulerTest : public testing::Test {
protected:
    // The targets keep a pointer to this log, so it is declared before them and outlives them.
    std::vector<std::string> log;
    CCScheduler scheduler;
    Target a{"a", &log}, b{"b", &log}, c{"c", &log}, d{"d", &log};
};

} // namespace

TEST_F(CCSchedulerTest, UpdatesRunByPriorityThenRegistrationAndTimersAfterThem) {
    scheduler.scheduleSelector(schedule_selector(Target::tick), &d, 0.0f, false);
    scheduler.scheduleUpdateForTarget(&a, 5, false);
    scheduler.scheduleUpdateForTarget(&b, 0, false);
    scheduler.scheduleUpdateForTarget(&c, 0, false);
    scheduler.scheduleUpdateForTarget(&d, INT_MIN, false);
    scheduler.update(0.5f);
    EXPECT_THAT(log, ElementsAre("d", "b", "c", "a", "d timer 0.50"));
}

TEST_F(CCSchedulerTest, ATimerFiresWhenItsGatheredTimeReachesTheIntervalAndGetsThatTime) {
    scheduler.scheduleSelector(schedule_selector(Target::tick), &a, 1.0f, false);
    // The fourth frame completes 1.00 and fires; the other two leave 0.50 gathered.
    for (int frame = 0; frame < 6; ++frame) scheduler.update(0.25f);
    EXPECT_THAT(log, ElementsAre("a timer 1.00"));
    // Together with the 0.50 left over this fires at 1.00, and the next step only begins a new
    // count.
    scheduler.update(0.5f);
    scheduler.update(0.5f);
    EXPECT_THAT(log, ElementsAre("a timer 1.00", "a timer 1.00"));
}

TEST_F(CCSchedulerTest, ARepeatCountAndADelayLimitTheFirings) {
    // Once after 0.1 s.
    scheduler.scheduleSelector(schedule_selector(Target::tick), &a, 0.0f, 0, 0.1f, false);
    // First after 0.2 s, then every 0.05 s, three times in all.
    scheduler.scheduleSelector(schedule_selector(Target::tick), &b, 0.05f, 2, 0.2f, false);
    std::vector<std::vector<std::string>> frames;
    for (int frame = 0; frame < 8; ++frame) {
        log.clear();
        scheduler.update(0.05f);
        frames.push_back(log);
    }
    EXPECT_THAT(frames, ElementsAre(ElementsAre(), ElementsAre("a timer 0.10"), ElementsAre(),
                                    ElementsAre("b timer 0.20"), ElementsAre("b timer 0.05"),
                                    ElementsAre("b timer 0.05"), ElementsAre(), ElementsAre()));
}

TEST_F(CCSchedulerTest, UnschedulingInsideACallbackTakesEffectAtOnce) {
    scheduler.scheduleUpdateForTarget(&a, 0, false);
    scheduler.scheduleUpdateForTarget(&b, 1, false);
    scheduler.scheduleSelector(schedule_selector(Target::tick), &b, 0.0f, false);
    scheduler.scheduleSelector(schedule_selector(Target::tick), &c, 0.0f, false);
    // a runs first and removes b while b's update and timer are still due in the same frame, so
    // neither may appear in the log.
    a.onUpdate = [&] {
        scheduler.unscheduleUpdateForTarget(&a);
        scheduler.unscheduleAllForTarget(&b);
    };
    // The timer removes itself while firing, so the second frame must not reach it.
    c.onTick = [&] { scheduler.unscheduleSelector(schedule_selector(Target::tick), &c); };
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_THAT(log, ElementsAre("a", "c timer 0.10"));
}

TEST_F(CCSchedulerTest, WhatIsScheduledDuringAnUpdateStartsWithTheNextOne) {
    scheduler.scheduleUpdateForTarget(&b, 0, false);
    b.onUpdate = [&] {
        // Priority -1 puts a ahead of b, but only from the next frame on.
        scheduler.scheduleUpdateForTarget(&a, -1, false);
        scheduler.scheduleSelector(schedule_selector(Target::tick), &c, 0.0f, false);
        b.onUpdate = nullptr;
    };
    scheduler.update(0.1f);
    EXPECT_THAT(log, ElementsAre("b"));
    scheduler.update(0.1f);
    EXPECT_THAT(log, ElementsAre("b", "a", "b", "c timer 0.10"));
}

TEST_F(CCSchedulerTest, APausedTargetKeepsItsGatheredTime) {
    scheduler.scheduleUpdateForTarget(&a, 0, true);
    scheduler.scheduleSelector(schedule_selector(Target::tick), &a, 0.3f, true);
    scheduler.update(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scheduler.isTargetPaused(&a));

    scheduler.resumeTarget(&a);
    // Gathers 0.2 s. The second spent paused adds nothing, and the final 0.1 s completes the
    // interval of 0.3.
    scheduler.update(0.2f);
    scheduler.pauseTarget(&a);
    scheduler.update(1.0f);
    scheduler.resumeTarget(&a);
    scheduler.update(0.1f);
    EXPECT_THAT(log, ElementsAre("a", "a", "a timer 0.30"));
}

TEST_F(CCSchedulerTest, SchedulingASelectorAgainOnlyChangesItsInterval) {
    scheduler.scheduleSelector(schedule_selector(Target::tick), &a, 1.0f, false);
    // The new interval makes 0.5 s enough; under the old one nothing would fire yet.
    scheduler.scheduleSelector(schedule_selector(Target::tick), &a, 0.5f, false);
    scheduler.update(0.5f);
    EXPECT_THAT(log, ElementsAre("a timer 0.50"));
}
