/*
 * Runs actions per target through two views of the same entries: `m_targets` owns them and fixes
 * the step order, while `m_byTarget` finds them by target. `addAction` retains an action and
 * starts it, `update` steps it, and a finished or removed action is released. Removing actions
 * never erases an entry from `m_targets` on the spot; null slots and empty entries wait for
 * `sweep`, which runs after the walk, so a step may itself add or remove actions.
 */
#include "CCActionManager.h"

#include "CCAction.h"
#include "CCNode.h"

#include <algorithm>

namespace cocos2d {

CCActionManager::~CCActionManager() { removeAllActions(); }

CCActionManager::TargetActions* CCActionManager::find(const CCObject* target) const {
    auto found = m_byTarget.find(target);
    return found == m_byTarget.end() ? nullptr : found->second;
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    if (!action || !target) return;
    TargetActions* entry = find(target);
    if (!entry) {
        // Each entry is its own heap object, so the pointer in `m_byTarget` and the reference held
        // by `stepTarget` stay valid when `m_targets` grows.
        m_targets.push_back(std::make_unique<TargetActions>(TargetActions{target, paused, {}}));
        entry = m_targets.back().get();
        m_byTarget[target] = entry;
    }
    // An action already listed keeps its single reference and is only started again.
    if (std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end()) {
        action->retain();
        entry->actions.push_back(action);
    }
    action->startWithTarget(target);
}

void CCActionManager::removeSlot(TargetActions& entry, size_t index) {
    CCAction* action = entry.actions[index];
    // The slot is emptied before the release, which may destroy the action, so no lookup meets a
    // dead pointer. The other slots keep their indexes, which a `stepTarget` loop in progress
    // relies on.
    entry.actions[index] = nullptr;
    m_bNeedsSweep = true;
    action->release();
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    TargetActions* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto found = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (found != entry->actions.end()) removeSlot(*entry, found - entry->actions.begin());
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeSlot(*entry, i);
            return;
        }
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    // With the mapping gone first, an action added to this target from here on gets a fresh entry,
    // and the loop in `removeAllActions` moves on to the next target.
    m_byTarget.erase(target);
    // The entry stays listed, empty, until the next sweep, so an update walking
    // the targets never meets a freed entry.
    std::vector<CCAction*> actions;
    actions.swap(entry->actions);
    m_bNeedsSweep = true;
    for (CCAction* action : actions) {
        if (action) action->release();
    }
}

void CCActionManager::removeAllActions() {
    while (!m_byTarget.empty()) removeAllActionsFromTarget(const_cast<CCObject*>(m_byTarget.begin()->first));
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) const {
    const TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (CCAction* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) const {
    const TargetActions* entry = find(target);
    if (!entry) return 0;
    return static_cast<unsigned int>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](CCAction* a) { return a != nullptr; }));
}

void CCActionManager::pauseTarget(CCObject* target) {
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    if (TargetActions* entry = find(target)) entry->paused = false;
}

void CCActionManager::update(float dt) {
    // Targets that get their first action during the walk are appended and
    // stepped in the same frame.
    for (size_t t = 0; t < m_targets.size(); ++t) {
        if (!m_targets[t]->paused) stepTarget(*m_targets[t], dt);
    }
    if (m_bNeedsSweep) sweep();
}

void CCActionManager::stepTarget(TargetActions& entry, float dt) {
    for (size_t i = 0; i < entry.actions.size(); ++i) {
        CCAction* action = entry.actions[i];
        if (!action) continue;
        // Held for the length of the step, so an action that removes itself is still alive for the
        // checks below.
        action->retain();
        action->step(dt);
        // The step may have removed the action, its target, or started it again elsewhere.
        if (i < entry.actions.size() && entry.actions[i] == action && action->isDone()) {
            action->stop();
            removeSlot(entry, i);
        }
        action->release();
    }
}

void CCActionManager::sweep() {
    for (auto& entry : m_targets) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    }
    auto idle = [this](const std::unique_ptr<TargetActions>& entry) {
        if (!entry->actions.empty()) return false;
        auto found = m_byTarget.find(entry->target);
        // A target that lost all its actions and then got new ones has two entries until now; the
        // mapping belongs to the newer one and must survive when the old one goes.
        if (found != m_byTarget.end() && found->second == entry.get()) m_byTarget.erase(found);
        return true;
    };
    m_targets.erase(std::remove_if(m_targets.begin(), m_targets.end(), idle), m_targets.end());
    m_bNeedsSweep = false;
}

} // namespace cocos2d
