/*
 * Checks how key events travel from the dispatcher to its layers: the order of delivery, what
 * happens when registrations change in the middle of an event, and how a layer's presence in the
 * running scene decides whether it is reached. Layers append what they receive to one log owned by
 * the fixture, which the tests compare after a run of dispatches.
 */
#include "CCKeypadDelegate.h"
#include "CCKeypadDispatcher.h"
#include "CCLayer.h"
#include "CCScene.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

class KeyLayer : public CCLayer {
public:
    static KeyLayer* create(const std::string& name, std::vector<std::string>* log) {
        auto* layer = new KeyLayer();
        layer->init();
        layer->m_name = name;
        layer->m_log = log;
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override {
        // Logged before the callback, and no member is touched after it, since onBack may remove
        // this layer from the dispatcher that holds it.
        m_log->push_back(m_name + " back");
        if (onBack) onBack();
    }
    void onKeyDown(int key) override { m_log->push_back(m_name + " down " + std::to_string(key)); }
    void onKeyUp(int key) override { m_log->push_back(m_name + " up " + std::to_string(key)); }
    std::function<void()> onBack;

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class CCKeypadDispatcherTest : public SceneGraphTest {
protected:
    CCKeypadDispatcher* keypad() { return director()->getKeypadDispatcher(); }
    std::vector<std::string> log;
};

} // namespace

TEST_F(CCKeypadDispatcherTest, EveryDelegateGetsEachEventInRegistrationOrder) {
    KeyLayer* first = KeyLayer::create("first", &log);
    KeyLayer* second = KeyLayer::create("second", &log);
    keypad()->addDelegate(first);
    keypad()->addDelegate(second);
    // Adding the same delegate again changes nothing: first keeps its place and still gets one
    // call per event.
    keypad()->addDelegate(first);
    EXPECT_TRUE(keypad()->dispatchKeypadMSG(kTypeBackClicked));
    keypad()->dispatchKeyDown(kCCKeyCodeDpadUp);
    keypad()->dispatchKeyUp(kCCKeyCodeButtonA);
    EXPECT_THAT(log, ElementsAre("first back", "second back", "first down 19", "second down 19", "first up 96",
                                 "second up 96"));
    // One removal is enough for first although it was added twice; with no delegate left, the
    // dispatch returns false.
    keypad()->removeDelegate(first);
    keypad()->removeDelegate(second);
    EXPECT_FALSE(keypad()->dispatchKeypadMSG(kTypeBackClicked));
}

TEST_F(CCKeypadDispatcherTest, DelegatesRemovedDuringAnEventGetNothingMore) {
    KeyLayer* first = KeyLayer::create("first", &log);
    KeyLayer* second = KeyLayer::create("second", &log);
    keypad()->addDelegate(first);
    keypad()->addDelegate(second);
    CCPoolManager::sharedPoolManager()->finalize(); // only the dispatcher holds them now
    // second is removed before its turn, so it misses even the event in progress, and the next
    // dispatch finds neither layer.
    first->onBack = [&] {
        keypad()->removeDelegate(second);
        keypad()->removeDelegate(first);
    };
    keypad()->dispatchKeypadMSG(kTypeBackClicked);
    keypad()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_THAT(log, ElementsAre("first back"));
}

TEST_F(CCKeypadDispatcherTest, ALayerGetsKeysWhileItRunsWithTheKeypadEnabled) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    KeyLayer* layer = KeyLayer::create("layer", &log);
    // Enabling the keypad outside the scene is remembered but delivers nothing yet, so of the
    // three dispatches just the middle one is logged.
    layer->setKeypadEnabled(true);
    keypad()->dispatchKeypadMSG(kTypeBackClicked);
    scene->addChild(layer);
    keypad()->dispatchKeypadMSG(kTypeBackClicked);
    layer->removeFromParent();
    keypad()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_THAT(log, ElementsAre("layer back"));
}
