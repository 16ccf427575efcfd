#pragma once

#include "CCObject.h"

#include <vector>

namespace cocos2d {

class CCKeypadDelegate;

enum ccKeypadMSGType {
    kTypeBackClicked = 1,
};

// Hands keypad events to every registered delegate, in registration order.
// A delegate that is an engine object is retained while registered. Delegates
// added or removed during an event take effect after it: a removed one gets
// nothing more, an added one waits for the next event.
class CCKeypadDispatcher : public CCObject {
public:
    CCKeypadDispatcher() = default;
    CCKeypadDispatcher(const CCKeypadDispatcher&) = delete;
    CCKeypadDispatcher& operator=(const CCKeypadDispatcher&) = delete;
    ~CCKeypadDispatcher() override;

    // A delegate already registered is not added again.
    void addDelegate(CCKeypadDelegate* delegate);
    void removeDelegate(CCKeypadDelegate* delegate);

    // Each answers whether any delegate got the event.
    bool dispatchKeypadMSG(ccKeypadMSGType type);
    bool dispatchKeyDown(int keyCode);
    bool dispatchKeyUp(int keyCode);

private:
    struct Entry {
        CCKeypadDelegate* delegate;
        CCObject* object;
        bool removed;
    };

    template <class Call> bool dispatch(Call call);
    Entry* find(CCKeypadDelegate* delegate);
    void settleChanges();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_pendingAdds;
    int m_nDispatchDepth = 0;
};

} // namespace cocos2d
