#pragma once

#include "CCObject.h"

#include <memory>
#include <vector>

namespace cocos2d {

class CCEvent;
class CCSet;
class CCTouch;
class CCTouchDelegate;

// Hands the touches of the view to the registered delegates. Targeted
// delegates are asked first, in ascending priority value and, for equal
// values, in registration order; one that claims a touch and swallows it
// keeps it from every later delegate. Standard delegates then get what is
// left. A delegate that is an engine object is retained while registered.
// Delegates added or removed while a touch is being handed out take effect
// when it has been: a removed one is asked no more, an added one waits for
// the next touch.
class CCTouchDispatcher : public CCObject {
public:
    CCTouchDispatcher();
    CCTouchDispatcher(const CCTouchDispatcher&) = delete;
    CCTouchDispatcher& operator=(const CCTouchDispatcher&) = delete;
    ~CCTouchDispatcher() override;

    // A delegate already registered is not added again.
    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    // Keeps the delegate's place among those of its new priority by registration.
    void setPriority(int priority, CCTouchDelegate* delegate);

    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void touchesBegan(CCSet* touches, CCEvent* event);
    void touchesMoved(CCSet* touches, CCEvent* event);
    void touchesEnded(CCSet* touches, CCEvent* event);
    void touchesCancelled(CCSet* touches, CCEvent* event);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler;

    void add(std::unique_ptr<Handler> handler);
    static void insert(std::vector<std::unique_ptr<Handler>>& list, std::unique_ptr<Handler> handler);
    Handler* find(CCTouchDelegate* delegate) const;
    void dispatch(Phase phase, CCSet* touches, CCEvent* event);
    void dispatchTargeted(Phase phase, CCSet* touches, CCSet* unswallowed, CCEvent* event);
    void dispatchStandard(Phase phase, CCSet* touches, CCEvent* event);
    void settleChanges();

    std::vector<std::unique_ptr<Handler>> m_targeted;
    std::vector<std::unique_ptr<Handler>> m_standard;
    std::vector<std::unique_ptr<Handler>> m_pendingAdds;
    unsigned long long m_uNextOrder = 0;
    bool m_bDispatchEvents = true;
    int m_nDispatchDepth = 0;
    // A removal or a priority change waits for the end of the dispatch.
    bool m_bHasChanges = false;
};

} // namespace cocos2d
