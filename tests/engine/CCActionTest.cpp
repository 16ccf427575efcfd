/*
 * Drives actions with fixed ticks and compares the node's state after each one. An action's first
 * tick only starts it at time zero, which is why the expected lists open with the starting value
 * and need one tick more than the duration suggests. The steps of 0.125 and 0.5 seconds are exact
 * in binary, so the frame borders carry no rounding.
 */
#include "CCActionManager.h"
#include "CCFadeTo.h"
#include "CCNodeRGBA.h"
#include "CCRepeat.h"
#include "CCRepeatForever.h"
#include "CCScene.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

constexpr int kFrameAnimationTag = 76;

// Shows frames by number, as a frame animation does.
class FrameNode : public CCNode {
public:
    static FrameNode* create() {
        auto* node = new FrameNode();
        node->autorelease();
        return node;
    }
    // Stays at -1 until an action has updated the node, which the last test uses to show that none
    // did.
    int frame = -1;
};

// Four frames of 0.125 s each.
class FourFrames : public CCActionInterval {
public:
    static FourFrames* create() {
        auto* action = new FourFrames();
        action->initWithDuration(0.5f);
        action->autorelease();
        return action;
    }
    void update(float progress) override {
        // At full progress the product is 4, so the minimum holds it on frame 3. The cast requires
        // that the target is a FrameNode.
        static_cast<FrameNode*>(getTarget())->frame = std::min(static_cast<int>(progress * 4), 3);
    }
};

class CCActionTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        // The engine advances a node's actions only while the node belongs to the running scene.
        director()->runWithScene(scene);
        scene->addChild(node);
    }

    std::vector<int> framesOver(int ticks) {
        std::vector<int> frames;
        for (int i = 0; i < ticks; ++i) {
            director()->tick(0.125f);
            frames.push_back(node->frame);
        }
        return frames;
    }

    CCAction* animate(CCAction* wrapper) {
        wrapper->setTag(kFrameAnimationTag);
        return node->runAction(wrapper);
    }

    CCScene* scene = CCScene::create();
    FrameNode* node = FrameNode::create();
};

} // namespace

TEST_F(CCActionTest, RepeatOnceEndsOnTheLastFrameAndLeavesTheManager) {
    animate(CCRepeat::create(FourFrames::create(), 1));
    // The ticks reach 0, 0.125, 0.25, 0.375 and 0.5 seconds. The fifth ends the action and shows
    // frame 3 again.
    EXPECT_THAT(framesOver(5), ElementsAre(0, 1, 2, 3, 3));
    EXPECT_EQ(node->getActionByTag(kFrameAnimationTag), nullptr);
}

TEST_F(CCActionTest, RepeatRunsEachRunToItsEndBeforeTheNext) {
    animate(CCRepeat::create(FourFrames::create(), 2));
    // On the border between the runs, the fifth tick already shows frame 0 of the second run. Only
    // the final run holds frame 3 for an extra tick.
    EXPECT_THAT(framesOver(9), ElementsAre(0, 1, 2, 3, 0, 1, 2, 3, 3));
    EXPECT_EQ(node->getActionByTag(kFrameAnimationTag), nullptr);
}

TEST_F(CCActionTest, RepeatForeverCyclesAndStaysWithItsTag) {
    CCAction* action = animate(CCRepeatForever::create(FourFrames::create()));
    EXPECT_THAT(framesOver(10), ElementsAre(0, 1, 2, 3, 0, 1, 2, 3, 0, 1));
    EXPECT_EQ(node->getActionByTag(kFrameAnimationTag), action);
}

TEST_F(CCActionTest, AFinishedActionRunAgainRestartsFromTheFirstFrame) {
    CCAction* action = animate(CCRepeat::create(FourFrames::create(), 1));
    // The manager lets go of a finished or stopped action, so the test needs its own reference to
    // run it again.
    action->retain();
    framesOver(6);
    node->runAction(action);
    EXPECT_THAT(framesOver(2), ElementsAre(0, 1));
    node->stopAllActions();
    EXPECT_EQ(node->getActionByTag(kFrameAnimationTag), nullptr);
    node->runAction(action);
    EXPECT_THAT(framesOver(1), ElementsAre(0));
    action->release();
}

TEST_F(CCActionTest, APausedTargetKeepsItsActionWhereItWas) {
    CCAction* action = animate(CCRepeatForever::create(FourFrames::create()));
    framesOver(2);
    CCActionManager* manager = director()->getActionManager();
    manager->pauseTarget(node);
    // Time spent paused is not made up: the node stays on frame 1 and goes on with 2 and 3.
    EXPECT_THAT(framesOver(3), ElementsAre(1, 1, 1));
    EXPECT_EQ(node->getActionByTag(kFrameAnimationTag), action);
    manager->resumeTarget(node);
    EXPECT_THAT(framesOver(2), ElementsAre(2, 3));
}

TEST_F(CCActionTest, AFadeStartsFromTheCurrentOpacity) {
    CCNodeRGBA* colored = CCNodeRGBA::create();
    scene->addChild(colored);
    colored->setOpacity(200);
    colored->runAction(CCFadeOut::create(2.0f));
    std::vector<int> opacities;
    for (int i = 0; i < 5; ++i) {
        director()->tick(0.5f);
        opacities.push_back(colored->getOpacity());
    }
    // A quarter of the 2 seconds passes per tick after the first, taking 50 off the opacity of 200
    // each time.
    EXPECT_THAT(opacities, ElementsAre(200, 150, 100, 50, 0));
    EXPECT_EQ(colored->numberOfRunningActions(), 0u);

    colored->runAction(CCFadeTo::create(1.0f, 255));
    // A tick of zero length uses up the starting step, so the next one lands exactly halfway.
    director()->tick(0.0f);
    director()->tick(0.5f);
    // Halfway from 0 to 255 is 127.5, so the result must be rounded; cutting it off would give
    // 127.
    EXPECT_EQ(colored->getOpacity(), 128);
}

TEST_F(CCActionTest, AFadeOnANodeWithoutOpacityRunsOutHarmlessly) {
    node->runAction(CCFadeOut::create(1.0f));
    // Nine ticks complete the one-second fade, the first of them only starting it, and the tenth
    // runs with no action left.
    framesOver(10);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CCActionTest, AnActionThatStopsItsTargetsActionsDuringItsStepIsSafe) {
    struct StopsAll : CCActionInterval {
        void update(float) override { getTarget()->stopAllActions(); }
    };
    auto* stopper = new StopsAll();
    stopper->initWithDuration(1.0f);
    node->runAction(stopper);
    // After this release the test holds no reference, so the action gets removed during its own
    // step while only the engine keeps it alive.
    stopper->release();
    node->runAction(CCRepeatForever::create(FourFrames::create()));
    director()->tick(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    // The frame action was added second and is stopped before its first step, so the frame was
    // never set.
    EXPECT_EQ(node->frame, -1);
}
