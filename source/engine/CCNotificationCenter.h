#pragma once

#include "CCObject.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {

// Delivers named notifications to observers. Observers and their filter
// objects are not retained: an observer removes itself before it dies.
// Observers may be added or removed while a notification is being posted: one
// removed is not called again in that post, one added is first called by the
// next post. Main thread only.
class CCNotificationCenter {
public:
    static CCNotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    CCNotificationCenter() = default;
    CCNotificationCenter(const CCNotificationCenter&) = delete;
    CCNotificationCenter& operator=(const CCNotificationCenter&) = delete;
    ~CCNotificationCenter();

    // The selector gets the posted object, or `object` when the post has none.
    // A non-null `object` also limits the observer to posts with that object
    // or with none. A target observes a name once; adding again is ignored.
    void addObserver(CCObject* target, SEL_CallFuncO selector, const std::string& name, CCObject* object);
    void removeObserver(CCObject* target, const std::string& name);
    // Returns how many observers the target had.
    int removeAllObservers(CCObject* target);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, CCObject* object);

private:
    struct Observer {
        CCObject* target;
        SEL_CallFuncO selector;
        std::string name;
        CCObject* object;
        bool active;
    };

    template <class Match> int removeObservers(Match matches);

    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace cocos2d
