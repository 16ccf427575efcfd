#pragma once

#include "CCObject.h"

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

// Repeat count of a selector that runs until it is unscheduled.
constexpr unsigned int kCCRepeatForever = UINT_MAX - 1;
// Per-frame priority of the engine's own targets (the action manager): before every other.
constexpr int kCCPrioritySystem = INT_MIN;

// One interval selector of one target. It fires when the time gathered since
// its last firing reaches the interval (the first time: the delay, when one is
// given), hands the gathered time to the selector and starts gathering again.
class CCTimer {
public:
    CCTimer(CCObject* target, SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);

    // Adds dt and fires when due. True once the timer has fired repeat + 1 times.
    bool update(float dt);

    CCObject* getTarget() const { return m_pTarget; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }

private:
    CCObject* m_pTarget;
    SEL_SCHEDULE m_pfnSelector;
    float m_fInterval;
    float m_fDelay;
    bool m_bUseDelay;
    unsigned int m_uRepeat;
    unsigned int m_uTimesExecuted = 0;
    float m_fElapsed = 0.0f;
};

// Drives per-frame updates and interval selectors. Per-frame targets run in
// ascending priority, equal priorities in registration order; interval timers
// run after them, in registration order. Targets are not retained: a target
// must be unscheduled before it goes (nodes do this themselves). Anything
// scheduled during an update starts with the next one; anything unscheduled
// during an update is skipped at once.
class CCScheduler : public CCObject {
public:
    CCScheduler() = default;
    CCScheduler(const CCScheduler&) = delete;
    CCScheduler& operator=(const CCScheduler&) = delete;

    void update(float dt) override;

    // A target already scheduled keeps its first priority.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const CCObject* target);

    // Scheduling a selector that is already scheduled only changes its interval.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);

    // Both the per-frame update and every interval selector of the target.
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target) const;

private:
    struct UpdateEntry {
        CCObject* target;
        int priority;
        bool paused;
        bool dead = false;
    };
    struct TimerEntry {
        CCTimer timer;
        bool paused;
        bool dead = false;
    };
    struct TargetEntries {
        UpdateEntry* update = nullptr;
        std::vector<TimerEntry*> timers;
    };

    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void retireTimer(TargetEntries& entries, TimerEntry* timer);
    void forgetIfEmpty(const CCObject* target);
    void runUpdates(float dt);
    void runTimers(float dt);
    void settleChanges();
    void setPaused(CCObject* target, bool paused);

    std::vector<std::unique_ptr<UpdateEntry>> m_updates;
    std::vector<std::unique_ptr<TimerEntry>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<TimerEntry>> m_pendingTimers;
    std::unordered_map<const CCObject*, TargetEntries> m_targets;
    bool m_bUpdating = false;
    bool m_bHasDeadEntries = false;
};

} // namespace cocos2d
