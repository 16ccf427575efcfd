/*
 * Checks delivery by the notification center: matching by name and object, order, and changes made
 * by handlers during a post. Listeners append label and object to a shared string, then run an
 * optional action that can add or remove observers or purge the center. The center is shared by
 * the process, so it is purged after each test.
 */
#include "CCNotificationCenter.h"

#include "CCPoolManager.h"
#include "CCString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace cocos2d;

namespace {

// Records what it received and runs an optional action inside the handler.
class Listener : public CCObject {
public:
    explicit Listener(std::string* log, const char* label) : m_log(log), m_label(label) {}
    void onNotification(CCObject* object) {
        // The cast gives null for a missing object, so such a post is logged as the bare label,
        // for example "a;".
        const CCString* text = dynamic_cast<CCString*>(object);
        *m_log += m_label + (text ? "(" + text->m_sString + ")" : std::string()) + ";";
        if (action) action();
    }
    void observe(const std::string& name, CCObject* object = nullptr) {
        // A null object accepts posts with whatever object; otherwise the object acts as a filter.
        CCNotificationCenter::sharedNotificationCenter()->addObserver(
            this, callfuncO_selector(Listener::onNotification), name, object);
    }
    std::function<void()> action;

private:
    std::string* m_log;
    std::string m_label;
};

class CCNotificationCenterTest : public testing::Test {
protected:
    void TearDown() override {
        CCNotificationCenter::purgeNotificationCenter();
        CCPoolManager::sharedPoolManager()->finalize();
    }
    CCNotificationCenter* center() { return CCNotificationCenter::sharedNotificationCenter(); }
    std::string log;
};

} // namespace

TEST_F(CCNotificationCenterTest, DeliversByNameAndObjectInOrderOfAdding) {
    CCString* product = CCString::create("coins");
    CCString* other = CCString::create("gems");
    Listener a(&log, "a"), b(&log, "b"), filtered(&log, "f");
    a.observe("inAppPurchase_complete");
    // A repeated registration is ignored, so a appears once per post.
    a.observe("inAppPurchase_complete");
    b.observe("inAppPurchase_complete");
    filtered.observe("inAppPurchase_complete", product);
    b.observe("other");

    center()->postNotification("inAppPurchase_complete", product);
    center()->postNotification("inAppPurchase_complete", other);
    center()->postNotification("inAppPurchase_complete");
    center()->postNotification("unknown");
    // The filtered listener skips gems but does receive the post without an object, and is then
    // handed its own registered object, hence the last "f(coins)".
    EXPECT_EQ(log, "a(coins);b(coins);f(coins);a(gems);b(gems);a;b;f(coins);");

    // b was registered under two names, and both are counted.
    EXPECT_EQ(center()->removeAllObservers(&b), 2);
    center()->removeObserver(&a, "inAppPurchase_complete");
    log.clear();
    center()->postNotification("inAppPurchase_complete", product);
    center()->postNotification("other");
    EXPECT_EQ(log, "f(coins);");
}

TEST_F(CCNotificationCenterTest, ObserversRemovedDuringAPostAreNotCalledAndAddedOnesWaitForTheNext) {
    Listener first(&log, "1"), second(&log, "2"), third(&log, "3"), late(&log, "late");
    first.observe("tick");
    second.observe("tick");
    third.observe("tick");
    first.action = [&] {
        // second is dropped before its turn and is skipped, while late has to wait although it is
        // added during the post.
        center()->removeObserver(&second, "tick");
        late.observe("tick");
    };
    second.action = [&] { FAIL() << "a removed observer was called"; };
    // third removes itself after logging, so it still shows in the first post and is missing from
    // the second.
    third.action = [&] { center()->removeAllObservers(&third); };

    center()->postNotification("tick");
    EXPECT_EQ(log, "1;3;");
    // Otherwise the second post would run the removal and registration again.
    first.action = nullptr;
    log.clear();
    center()->postNotification("tick");
    EXPECT_EQ(log, "1;late;");
}

TEST_F(CCNotificationCenterTest, PurgeDuringAPostStopsTheRest) {
    Listener first(&log, "1"), second(&log, "2");
    first.observe("tick");
    second.observe("tick");
    // The center goes away while it is still delivering, so the loop must end without reaching
    // second.
    first.action = [] { CCNotificationCenter::purgeNotificationCenter(); };
    center()->postNotification("tick");
    EXPECT_EQ(log, "1;");
    log.clear();
    // Asks for the center anew after the purge; the earlier registrations are gone, so nothing is
    // logged.
    center()->postNotification("tick");
    EXPECT_EQ(log, "");
}
