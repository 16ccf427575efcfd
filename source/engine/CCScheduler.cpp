/*
 * Calls per-frame targets and interval timers from one update, and lets their callbacks schedule
 * or unschedule freely. The entry vectors own the entries, while m_targets lists the live ones by
 * target for lookup, pausing and removal. Unscheduling marks an entry dead and drops it from
 * m_targets; scheduling during an update puts the entry in a pending vector. settleChanges then
 * erases the dead and merges the pending once the walks are over.
 */
#include "CCScheduler.h"

#include <algorithm>

namespace cocos2d {

CCTimer::CCTimer(CCObject* target, SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
    : m_pTarget(target), m_pfnSelector(selector), m_fInterval(interval), m_fDelay(delay),
      m_bUseDelay(delay > 0.0f), m_uRepeat(repeat) {}

// Fires at most once per call and doesn't carry the excess over. With interval 1 and steps of 0.7,
// it fires on the second step, passes 1.4 and counts again from 0.
bool CCTimer::update(float dt) {
    m_fElapsed += dt;
    if (m_fElapsed < (m_bUseDelay ? m_fDelay : m_fInterval)) return false;
    const float elapsed = m_fElapsed;
    // The state is reset before the selector runs, so an interval set from inside the callback
    // applies to the next firing.
    m_fElapsed = 0.0f;
    m_bUseDelay = false;
    ++m_uTimesExecuted;
    // With repeat 2, the counts 1 and 2 are not above 2 and the third firing returns true.
    const bool done = m_uRepeat != kCCRepeatForever && m_uTimesExecuted > m_uRepeat;
    (m_pTarget->*m_pfnSelector)(elapsed);
    return done;
}

void CCScheduler::update(float dt) {
    m_bUpdating = true;
    runUpdates(dt);
    runTimers(dt);
    m_bUpdating = false;
    settleChanges();
}

void CCScheduler::runUpdates(float dt) {
    for (const auto& entry : m_updates) {
        if (!entry->dead && !entry->paused) entry->target->update(dt);
    }
}

void CCScheduler::runTimers(float dt) {
    // Entries stay in place until settleChanges, so a callback that
    // unschedules anything (itself included) leaves this walk valid.
    for (const auto& entry : m_timers) {
        if (entry->dead || entry->paused) continue;
        CCObject* target = entry->timer.getTarget();
        // The callback may have unscheduled this timer itself; the dead check then prevents
        // retiring it a second time.
        if (entry->timer.update(dt) && !entry->dead) {
            // A live entry is still listed under its target.
            retireTimer(m_targets.at(target), entry.get());
            forgetIfEmpty(target);
        }
    }
}

void CCScheduler::settleChanges() {
    if (m_bHasDeadEntries) {
        auto isDead = [](const auto& entry) { return entry->dead; };
        m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), isDead), m_updates.end());
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), isDead), m_timers.end());
        m_bHasDeadEntries = false;
    }
    // An entry scheduled and unscheduled within the same update is already dead here and is
    // destroyed by the clear below.
    for (auto& entry : m_pendingUpdates) {
        if (!entry->dead) insertUpdate(std::move(entry));
    }
    m_pendingUpdates.clear();
    for (auto& entry : m_pendingTimers) {
        if (!entry->dead) m_timers.push_back(std::move(entry));
    }
    m_pendingTimers.clear();
}

void CCScheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // upper_bound finds the first entry with a greater priority, so equals keep their order:
    // adding 0 to 0, 0, 5 places it just before the 5.
    auto later = std::upper_bound(m_updates.begin(), m_updates.end(), entry->priority,
                                  [](int priority, const auto& other) { return priority < other->priority; });
    m_updates.insert(later, std::move(entry));
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    if (!target) return;
    TargetEntries& entries = m_targets[target];
    if (entries.update) return;
    auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, paused});
    // The raw pointer stays valid when the unique_ptr moves between vectors, since the entry
    // itself stays put on the heap.
    entries.update = entry.get();
    if (m_bUpdating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end() || !found->second.update) return;
    found->second.update->dead = true;
    found->second.update = nullptr;
    // Outside an update the dead entry stays in its vector until the next settleChanges; the walks
    // skip it without touching its target.
    m_bHasDeadEntries = true;
    forgetIfEmpty(target);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused) {
    if (!target || !selector) return;
    TargetEntries& entries = m_targets[target];
    for (TimerEntry* timer : entries.timers) {
        if (timer->timer.getSelector() == selector) {
            // Repeat, delay and paused are ignored here, and the time gathered so far is kept. A
            // shorter interval can therefore make the timer due at the next update.
            timer->timer.setInterval(interval);
            return;
        }
    }
    auto entry = std::make_unique<TimerEntry>(TimerEntry{CCTimer(target, selector, interval, repeat, delay), paused});
    entries.timers.push_back(entry.get());
    (m_bUpdating ? m_pendingTimers : m_timers).push_back(std::move(entry));
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.0f, paused);
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    for (TimerEntry* timer : found->second.timers) {
        if (timer->timer.getSelector() == selector) {
            retireTimer(found->second, timer);
            // retireTimer has just erased from the vector being walked, so the loop must not go
            // on.
            break;
        }
    }
    forgetIfEmpty(target);
}

// The timer must be listed in entries, because the result of find is erased unchecked. Callers
// follow up with forgetIfEmpty, as the target may have nothing left.
void CCScheduler::retireTimer(TargetEntries& entries, TimerEntry* timer) {
    timer->dead = true;
    m_bHasDeadEntries = true;
    entries.timers.erase(std::find(entries.timers.begin(), entries.timers.end(), timer));
}

void CCScheduler::forgetIfEmpty(const CCObject* target) {
    auto found = m_targets.find(target);
    if (found != m_targets.end() && !found->second.update && found->second.timers.empty()) {
        m_targets.erase(found);
    }
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    if (found->second.update) found->second.update->dead = true;
    for (TimerEntry* timer : found->second.timers) timer->dead = true;
    m_bHasDeadEntries = true;
    m_targets.erase(found);
}

void CCScheduler::unscheduleAll() {
    for (auto& [target, entries] : m_targets) {
        if (entries.update) entries.update->dead = true;
        for (TimerEntry* timer : entries.timers) timer->dead = true;
    }
    // m_targets listed pending entries as well as active ones, so both kinds are now marked dead.
    m_targets.clear();
    m_bHasDeadEntries = true;
    // During an update the walk still needs its entries in place, so update settles them at its
    // end.
    if (!m_bUpdating) settleChanges();
}

void CCScheduler::pauseTarget(CCObject* target) { setPaused(target, true); }

void CCScheduler::resumeTarget(CCObject* target) { setPaused(target, false); }

// Affects only entries that exist now; later ones take the paused argument of their own scheduling
// call. A paused timer gathers no time.
void CCScheduler::setPaused(CCObject* target, bool paused) {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return;
    if (found->second.update) found->second.update->paused = paused;
    for (TimerEntry* timer : found->second.timers) timer->paused = paused;
}

bool CCScheduler::isTargetPaused(CCObject* target) const {
    auto found = m_targets.find(target);
    if (found == m_targets.end()) return false;
    // The per-frame entry decides when there is one, otherwise the first timer does. Entries of
    // one target can differ if they were scheduled with different paused flags.
    if (found->second.update) return found->second.update->paused;
    return !found->second.timers.empty() && found->second.timers.front()->paused;
}

} // namespace cocos2d
