#pragma once

#include "play/DemoPlayer.h"

#include "player/QVPSettingsController.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

// The demo played from its menu into its world, with the slow-device flag
// off so that every effect draws in full.
class DemoWorldPlayer : public DemoPlayer {
public:
    // The world layer being shown; null outside a world.
    static QVPScreenScene* runningWorld() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return scene ? dynamic_cast<QVPScreenScene*>(scene->getChildByTag(0)) : nullptr;
    }

    // The first node of that kind below the node, depth first.
    template <class Node> static Node* firstBelow(cocos2d::CCNode* node) {
        cocos2d::CCArray* children = node ? node->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* child = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i));
            if (auto* found = dynamic_cast<Node*>(child)) return found;
            if (Node* found = firstBelow<Node>(child)) return found;
        }
        return nullptr;
    }

protected:
    // Loads, opens the world from the menu with the keys and plays that many frames in it.
    void entersTheWorld(int frames) {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
        QVPSettingsController::shared()->setSlowDevice(false);
        for (int press = 0; press < 6 && highlightedButton() != "Play"; ++press) tapKey(SDL_SCANCODE_UP);
        ASSERT_EQ(highlightedButton(), "Play");
        tapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(runUntil([&] { return runningWorld() != nullptr; })) << shownScreen();
        for (int i = 0; i < frames; ++i) frame();
    }

    void closesTheWindow() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_TRUE(runUntil([&] { return windowClosing(); })) << "the window stays open";
    }
};
