/*
 * Runs a batch of touches past the targeted handlers one touch at a time, then gives the standard
 * handlers the set that remains. Each registration is a Handler held by one of three lists. While
 * m_nDispatchDepth is above zero the lists being walked keep their shape: additions go to
 * m_pendingAdds, a removal only sets a flag and a priority change only alters the number. The
 * outermost dispatch ends with settleChanges, which drops, merges and sorts; outside a dispatch
 * the same changes apply at once.
 */
#include "CCTouchDispatcher.h"

#include "CCSet.h"
#include "CCTouch.h"
#include "CCTouchDelegate.h"
#include "DebugLog.h"

#include <algorithm>

namespace cocos2d {

struct CCTouchDispatcher::Handler {
    Handler(CCTouchDelegate* d, int p, unsigned long long o, bool t, bool s)
        : delegate(d), object(dynamic_cast<CCObject*>(d)), priority(p), order(o), targeted(t), swallows(s) {
        if (object) object->retain();
    }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
    ~Handler() {
        if (object) object->release();
    }

    CCTouchDelegate* delegate;
    // Null when the delegate is not a CCObject. Nothing then keeps the delegate alive, so it has
    // to be removed here before it is destroyed.
    CCObject* object;
    int priority;
    // Registration number, unique within the dispatcher; it breaks ties between equal priorities.
    unsigned long long order;
    bool targeted;
    bool swallows;
    bool removed = false;
    // Touches this targeted delegate claimed and has not seen end.
    CCSet claimed;
};

namespace {
// std::sort is not stable, so the order number decides ties. With A at priority 0 and B and C at
// 1, registered in that order, moving A to 1 gives A, B, C.
template <class List> void sortByPriority(List& list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    });
}
} // namespace

CCTouchDispatcher::CCTouchDispatcher() = default;

CCTouchDispatcher::~CCTouchDispatcher() {
    // Released delegates may call back into the dispatcher; it must look empty by then.
    auto targeted = std::move(m_targeted);
    auto standard = std::move(m_standard);
    auto pending = std::move(m_pendingAdds);
}

void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    if (delegate) add(std::make_unique<Handler>(delegate, priority, m_uNextOrder++, false, false));
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (delegate) add(std::make_unique<Handler>(delegate, priority, m_uNextOrder++, true, swallowsTouches));
}

void CCTouchDispatcher::add(std::unique_ptr<Handler> handler) {
    // A delegate removed earlier in the same dispatch does not count as registered, so it can be
    // added again at once. A refused handler is destroyed on return, which undoes its retain.
    if (find(handler->delegate)) {
        debugLog("[CCTouchDispatcher] - delegate already registered");
        return;
    }
    if (m_nDispatchDepth > 0) {
        m_pendingAdds.push_back(std::move(handler));
    } else {
        auto& list = handler->targeted ? m_targeted : m_standard;
        insert(list, std::move(handler));
    }
}

void CCTouchDispatcher::insert(std::vector<std::unique_ptr<Handler>>& list, std::unique_ptr<Handler> handler) {
    // Goes behind all handlers of equal priority, which is right because a new handler has the
    // highest order number: adding 0 to priorities 0, 0, 5 inserts at index 2.
    auto later = std::upper_bound(list.begin(), list.end(), handler->priority,
                                  [](int priority, const auto& other) { return priority < other->priority; });
    list.insert(later, std::move(handler));
}

CCTouchDispatcher::Handler* CCTouchDispatcher::find(CCTouchDelegate* delegate) const {
    // Pending additions are searched too, so a delegate can be removed or given another priority
    // in the dispatch that added it.
    for (const auto* list : {&m_targeted, &m_standard, &m_pendingAdds}) {
        for (const auto& handler : *list) {
            if (handler->delegate == delegate && !handler->removed) return handler.get();
        }
    }
    return nullptr;
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    Handler* handler = find(delegate);
    if (!handler) return;
    handler->removed = true;
    m_bHasChanges = true;
    if (m_nDispatchDepth == 0) settleChanges();
}

void CCTouchDispatcher::removeAllDelegates() {
    for (const auto* list : {&m_targeted, &m_standard, &m_pendingAdds}) {
        for (const auto& handler : *list) handler->removed = true;
    }
    m_bHasChanges = true;
    if (m_nDispatchDepth == 0) settleChanges();
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    Handler* handler = find(delegate);
    if (!handler) return;
    handler->priority = priority;
    m_bHasChanges = true;
    if (m_nDispatchDepth == 0) settleChanges();
}

void CCTouchDispatcher::settleChanges() {
    if (!m_bHasChanges && m_pendingAdds.empty()) return;
    std::vector<std::unique_ptr<Handler>> dropped;
    auto dropRemoved = [&dropped](std::vector<std::unique_ptr<Handler>>& list) {
        // Partitioning moves the removed handlers to the tail intact, so they can be handed to
        // dropped. Destroying them here could run delegate code while a list is half changed.
        auto kept = std::stable_partition(list.begin(), list.end(), [](const auto& h) { return !h->removed; });
        std::move(kept, list.end(), std::back_inserter(dropped));
        list.erase(kept, list.end());
    };
    dropRemoved(m_targeted);
    dropRemoved(m_standard);
    dropRemoved(m_pendingAdds);
    // Handlers added and removed within one dispatch are already gone here, so they never enter a
    // live list.
    for (auto& handler : m_pendingAdds) {
        auto& list = handler->targeted ? m_targeted : m_standard;
        list.push_back(std::move(handler));
    }
    m_pendingAdds.clear();
    sortByPriority(m_targeted);
    sortByPriority(m_standard);
    m_bHasChanges = false;
    // `dropped` releases the removed delegates last, when the lists are whole.
}

void CCTouchDispatcher::touchesBegan(CCSet* touches, CCEvent* event) { dispatch(Phase::Began, touches, event); }

void CCTouchDispatcher::touchesMoved(CCSet* touches, CCEvent* event) { dispatch(Phase::Moved, touches, event); }

void CCTouchDispatcher::touchesEnded(CCSet* touches, CCEvent* event) { dispatch(Phase::Ended, touches, event); }

void CCTouchDispatcher::touchesCancelled(CCSet* touches, CCEvent* event) {
    dispatch(Phase::Cancelled, touches, event);
}

void CCTouchDispatcher::dispatch(Phase phase, CCSet* touches, CCEvent* event) {
    if (!m_bDispatchEvents || !touches || touches->count() == 0) return;
    // A callback may give up the last outside reference to the dispatcher; this one keeps it alive
    // until the final line, after which no member may be touched.
    retain();
    ++m_nDispatchDepth;
    // Swallowed touches are taken out of this copy, so the caller's set stays unchanged while
    // dispatchTargeted iterates over it.
    CCSet unswallowed(*touches);
    dispatchTargeted(phase, touches, &unswallowed, event);
    if (unswallowed.count() > 0) dispatchStandard(phase, &unswallowed, event);
    // A callback can start a nested dispatch. Only the outermost one may settle, since the outer
    // loops still walk the lists.
    if (--m_nDispatchDepth == 0) settleChanges();
    release();
}

void CCTouchDispatcher::dispatchTargeted(Phase phase, CCSet* touches, CCSet* unswallowed, CCEvent* event) {
    for (CCObject* object : *touches) {
        auto* touch = static_cast<CCTouch*>(object);
        // The list keeps its shape while locked; removed handlers are skipped.
        for (const auto& handler : m_targeted) {
            if (handler->removed) continue;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = handler->delegate->ccTouchBegan(touch, event);
                if (claimed) handler->claimed.addObject(touch);
            } else if (handler->claimed.containsObject(touch)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    handler->delegate->ccTouchMoved(touch, event);
                } else {
                    if (phase == Phase::Ended) {
                        handler->delegate->ccTouchEnded(touch, event);
                    } else {
                        handler->delegate->ccTouchCancelled(touch, event);
                    }
                    handler->claimed.removeObject(touch);
                }
            }
            // A claim without swallowing lets the touch go on to later targeted handlers and to
            // the standard ones. A swallowing handler stops it in every phase, as the claim is
            // looked up again each time.
            if (claimed && handler->swallows) {
                unswallowed->removeObject(touch);
                break;
            }
        }
    }
}

void CCTouchDispatcher::dispatchStandard(Phase phase, CCSet* touches, CCEvent* event) {
    for (const auto& handler : m_standard) {
        if (handler->removed) continue;
        switch (phase) {
        case Phase::Began: handler->delegate->ccTouchesBegan(touches, event); break;
        case Phase::Moved: handler->delegate->ccTouchesMoved(touches, event); break;
        case Phase::Ended: handler->delegate->ccTouchesEnded(touches, event); break;
        case Phase::Cancelled: handler->delegate->ccTouchesCancelled(touches, event); break;
        }
    }
}

} // namespace cocos2d
