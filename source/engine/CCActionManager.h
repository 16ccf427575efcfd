#pragma once

#include "CCObject.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class CCAction;
class CCNode;

// Steps the running actions once a frame, target by target in the order the
// targets got their first action, and takes off the ones that are done.
// Actions are retained while they run; targets are not (a node stops its
// actions before it goes). A paused target keeps its actions where they are.
class CCActionManager : public CCObject {
public:
    CCActionManager() = default;
    CCActionManager(const CCActionManager&) = delete;
    CCActionManager& operator=(const CCActionManager&) = delete;
    ~CCActionManager() override;

    // Starts the action on the target, from the beginning; an action already
    // running on that target is started again. `paused` applies to a target
    // that has no actions yet.
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAction(CCAction* action);
    void removeActionByTag(int tag, CCObject* target);
    void removeAllActionsFromTarget(CCObject* target);
    void removeAllActions();
    CCAction* getActionByTag(int tag, CCObject* target) const;
    unsigned int numberOfRunningActionsInTarget(CCObject* target) const;

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);

    void update(float dt) override;

private:
    struct TargetActions {
        CCObject* target;
        bool paused;
        // Null slots are removed actions; they and empty entries are swept at
        // the end of each update.
        std::vector<CCAction*> actions;
    };

    TargetActions* find(const CCObject* target) const;
    void removeSlot(TargetActions& entry, size_t index);
    void stepTarget(TargetActions& entry, float dt);
    void sweep();

    std::vector<std::unique_ptr<TargetActions>> m_targets;
    std::unordered_map<const CCObject*, TargetActions*> m_byTarget;
    bool m_bNeedsSweep = false;
};

} // namespace cocos2d
