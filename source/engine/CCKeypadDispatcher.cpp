/*
 * Delivers key events while letting callbacks register, unregister or fire further events. During
 * an event a removal only marks its entry and an addition waits in a second list; the outermost
 * dispatch applies both once its depth count is back to zero. An entry holds one reference on a
 * delegate that is an engine object, dropped after the entry has left the lists.
 */
#include "CCKeypadDispatcher.h"

#include "CCKeypadDelegate.h"

#include <algorithm>

namespace cocos2d {

namespace {
template <class Entries> void releaseEntries(const Entries& entries) {
    for (const auto& entry : entries) {
        if (entry.object) entry.object->release();
    }
}
} // namespace

CCKeypadDispatcher::~CCKeypadDispatcher() {
    // Released delegates may call back into the dispatcher; it must look empty by then.
    auto entries = std::move(m_entries);
    auto pending = std::move(m_pendingAdds);
    m_entries.clear();
    m_pendingAdds.clear();
    releaseEntries(entries);
    releaseEntries(pending);
}

CCKeypadDispatcher::Entry* CCKeypadDispatcher::find(CCKeypadDelegate* delegate) {
    for (auto* list : {&m_entries, &m_pendingAdds}) {
        for (Entry& entry : *list) {
            // A marked entry counts as gone, so a delegate removed and added again during one
            // event gets a fresh waiting entry.
            if (entry.delegate == delegate && !entry.removed) return &entry;
        }
    }
    return nullptr;
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate || find(delegate)) return;
    // The cast gives null for a delegate that is no engine object; the dispatcher does not keep it
    // alive, so it must be removed before it dies.
    Entry entry{delegate, dynamic_cast<CCObject*>(delegate), false};
    if (entry.object) entry.object->retain();
    (m_nDispatchDepth > 0 ? m_pendingAdds : m_entries).push_back(entry);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    Entry* entry = find(delegate);
    if (!entry) return;
    entry->removed = true;
    if (m_nDispatchDepth == 0) settleChanges();
}

void CCKeypadDispatcher::settleChanges() {
    std::vector<Entry> dropped;
    auto removed = [](const Entry& entry) { return entry.removed; };
    for (auto* list : {&m_entries, &m_pendingAdds}) {
        std::copy_if(list->begin(), list->end(), std::back_inserter(dropped), removed);
        list->erase(std::remove_if(list->begin(), list->end(), removed), list->end());
    }
    m_entries.insert(m_entries.end(), m_pendingAdds.begin(), m_pendingAdds.end());
    m_pendingAdds.clear();
    // Comes last: a release may destroy a delegate that calls back here, and both lists are
    // consistent by now.
    releaseEntries(dropped);
}

template <class Call> bool CCKeypadDispatcher::dispatch(Call call) {
    // Keeps the dispatcher alive if a callback drops the last other reference to it.
    retain();
    ++m_nDispatchDepth;
    bool delivered = false;
    // Entries are only marked while locked, so indexes stay valid.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].removed) continue;
        call(m_entries[i].delegate);
        delivered = true;
    }
    // With one event nested in another the depth goes 1, 2, 1, 0; only the return to 0 settles, so
    // the outer loop's indexes still hold.
    if (--m_nDispatchDepth == 0) settleChanges();
    release();
    return delivered;
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
    if (type != kTypeBackClicked) return false;
    return dispatch([](CCKeypadDelegate* delegate) { delegate->keyBackClicked(); });
}

bool CCKeypadDispatcher::dispatchKeyDown(int keyCode) {
    return dispatch([keyCode](CCKeypadDelegate* delegate) { delegate->onKeyDown(keyCode); });
}

bool CCKeypadDispatcher::dispatchKeyUp(int keyCode) {
    return dispatch([keyCode](CCKeypadDelegate* delegate) { delegate->onKeyUp(keyCode); });
}

} // namespace cocos2d
