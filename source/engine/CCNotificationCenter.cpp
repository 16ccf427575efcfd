/*
 * Keeps a list of shared observer records and matches posts against it by name and, where both
 * sides give one, by object. A post walks its own copy of the matching records, while removal
 * clears a flag inside the shared record, so a copy already taken still learns of it.
 */
#include "CCNotificationCenter.h"

#include <algorithm>

namespace cocos2d {

namespace {
CCNotificationCenter* sharedCenter = nullptr;
} // namespace

CCNotificationCenter* CCNotificationCenter::sharedNotificationCenter() {
    if (!sharedCenter) sharedCenter = new CCNotificationCenter();
    return sharedCenter;
}

void CCNotificationCenter::purgeNotificationCenter() {
    delete sharedCenter;
    sharedCenter = nullptr;
}

CCNotificationCenter::~CCNotificationCenter() {
    // A post in progress must not call the rest.
    for (auto& observer : m_observers)
        observer->active = false;
}

void CCNotificationCenter::addObserver(CCObject* target, SEL_CallFuncO selector, const std::string& name,
                                       CCObject* object) {
    auto same = [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; };
    // A second add for the same target and name is dropped even if its selector or object differs.
    if (!target || !selector || std::any_of(m_observers.begin(), m_observers.end(), same)) return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, selector, name, object, true}));
}

void CCNotificationCenter::removeObserver(CCObject* target, const std::string& name) {
    removeObservers([&](const Observer& o) { return o.target == target && o.name == name; });
}

int CCNotificationCenter::removeAllObservers(CCObject* target) {
    return removeObservers([&](const Observer& o) { return o.target == target; });
}

// The stable partition keeps the remaining observers in the order they were added, which is the
// order of delivery. Flags are cleared before the erase, because a post under way may still hold
// the records.
template <class Match> int CCNotificationCenter::removeObservers(Match matches) {
    auto removed = std::stable_partition(m_observers.begin(), m_observers.end(),
                                         [&](const std::shared_ptr<Observer>& o) { return !matches(*o); });
    for (auto it = removed; it != m_observers.end(); ++it)
        (*it)->active = false;
    int count = static_cast<int>(m_observers.end() - removed);
    m_observers.erase(removed, m_observers.end());
    return count;
}

void CCNotificationCenter::postNotification(const std::string& name) {
    postNotification(name, nullptr);
}

void CCNotificationCenter::postNotification(const std::string& name, CCObject* object) {
    // Handlers may change the list, or purge the centre: walk a copy.
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& o : m_observers) {
        if (o->name == name && (!object || !o->object || o->object == object)) receivers.push_back(o);
    }
    for (const auto& o : receivers) {
        // Only locals and arguments are used from here on, so the loop can finish even after a
        // handler has deleted the centre.
        if (o->active) (o->target->*o->selector)(object ? object : o->object);
    }
}

} // namespace cocos2d
