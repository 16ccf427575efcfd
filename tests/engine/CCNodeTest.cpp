/*
 * Checks the scene graph node: sorting of children, changes during a walk or a frame, updates and
 * actions tied to the running scene, and transforms. Logging nodes record their draws and updates,
 * and a counting action records its steps. Some tests call visit directly on a root without a
 * scene, while those about time put nodes into a running scene and advance the director by ticks.
 * The log then shows what ran in a frame and in which order.
 */
#include "CCActionInterval.h"
#include "CCLayer.h"
#include "CCMatrixStack.h"
#include "CCNode.h"
#include "CCScene.h"
#include "SceneGraphTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace cocos2d;
using testing::ElementsAre;

namespace {

// A node with a name that logs its draws and updates.
class LoggedNode : public CCNode {
public:
    static LoggedNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new LoggedNode();
        node->m_name = name;
        node->m_log = log;
        node->autorelease();
        return node;
    }
    void draw() override { m_log->push_back(m_name); }
    void update(float) override { m_log->push_back("update " + m_name); }
    // Claims a z order it does not have; sorting must not ask it.
    int getZOrder() const override { return 1000; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// Counts its steps; never done.
class CountingAction : public CCActionInterval {
public:
    static CountingAction* create() {
        auto* action = new CountingAction();
        // 100 seconds against ticks of 0.1, so the action is still running whenever a test looks
        // at it.
        action->initWithDuration(100.0f);
        action->autorelease();
        return action;
    }
    void update(float) override { ++steps; }
    int steps = 0;
};

std::vector<std::string> childNames(CCNode* parent) {
    std::vector<std::string> names;
    for (unsigned int i = 0; i < parent->getChildrenCount(); ++i) {
        // The cast holds just for parents whose children are all LoggedNodes.
        names.push_back(static_cast<LoggedNode*>(parent->getChildren()->objectAtIndex(i))->name());
    }
    return names;
}

class CCNodeTest : public SceneGraphTest {
protected:
    LoggedNode* child(const std::string& name, int z) {
        LoggedNode* node = LoggedNode::create(name, &log);
        root->addChild(node, z);
        return node;
    }

    std::vector<std::string> log;
    // An autoreleased node outside any scene; tests sort and draw it by calling visit themselves.
    LoggedNode* root = LoggedNode::create("root", &log);
};

} // namespace

TEST_F(CCNodeTest, ChildrenKeepArrivalOrderUntilVisitedThenSortByZThenArrival) {
    child("a", 0);
    child("b", -1);
    child("c", 0);
    child("d", 1);
    child("e", -1);
    // Adding does not sort, so the z orders have no effect yet.
    EXPECT_THAT(childNames(root), ElementsAre("a", "b", "c", "d", "e"));

    root->visit();
    EXPECT_THAT(childNames(root), ElementsAre("b", "e", "a", "c", "d"));
    // Children with a negative z are drawn before their parent, the others after it.
    EXPECT_THAT(log, ElementsAre("b", "e", "root", "a", "c", "d"));
}

TEST_F(CCNodeTest, AZOrderChangeMovesTheChildBehindItsNewEqualsEvenWithTheSameValue) {
    LoggedNode* a = child("a", 0);
    child("b", 0);
    LoggedNode* c = child("c", 0);
    root->visit();

    // Setting the value it already has still counts as a new arrival, so a goes behind b and c,
    // which share its z of 0.
    a->setZOrder(0);
    root->visit();
    EXPECT_THAT(childNames(root), ElementsAre("b", "c", "a"));

    root->reorderChild(c, -2);
    root->visit();
    EXPECT_THAT(childNames(root), ElementsAre("c", "b", "a"));
    EXPECT_EQ(c->getZOrder(), 1000); // the overridden getter, not what sorting used
}

TEST_F(CCNodeTest, ManyShuffledZOrdersSortIntoZThenArrivalOrder) {
    std::vector<LoggedNode*> nodes;
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    unsigned int seed = 7;
    // The shifted value is never negative, so the remainder is 0 to 8 and z lies between -4 and 4.
    // Sixty nodes on nine values guarantee ties, which the order of arrival must settle.
    auto nextZ = [&seed] { return static_cast<int>((seed = seed * 214013u + 2531011u) >> 16) % 9 - 4; };
    for (int i = 0; i < 60; ++i) nodes.push_back(child(std::to_string(i), nextZ()));
    root->visit();
    // Changes every third node after a first sort, so the second sort starts from a list that is
    // partly in order.
    for (int i = 0; i < 60; i += 3) nodes[i]->setZOrder(nextZ());
    root->visit();
    for (unsigned int i = 1; i < root->getChildrenCount(); ++i) {
        auto* before = static_cast<CCNode*>(root->getChildren()->objectAtIndex(i - 1));
        auto* after = static_cast<CCNode*>(root->getChildren()->objectAtIndex(i));
        const bool ordered = before->getOrderOfArrival() < after->getOrderOfArrival();
        // The qualified call goes past the override, which would return 1000 for every node and
        // hide wrong orders.
        const int zBefore = static_cast<LoggedNode*>(before)->CCNode::getZOrder();
        const int zAfter = static_cast<LoggedNode*>(after)->CCNode::getZOrder();
        EXPECT_TRUE(zBefore < zAfter || (zBefore == zAfter && ordered)) << "at " << i;
    }
    EXPECT_EQ(root->getChildrenCount(), 60u);
}

TEST_F(CCNodeTest, ChildrenMayBeAddedAndRemovedWhileWalkedByIndex) {
    child("a", 0);
    child("b", 0);
    LoggedNode* c = child("c", 0);
    std::vector<std::string> walked;
    // Count and array are read again on each turn. At "a" the count falls from 3 to 2 and returns
    // to 3, so the walk meets the new node in place of c.
    for (unsigned int i = 0; i < root->getChildrenCount(); ++i) {
        auto* node = static_cast<LoggedNode*>(root->getChildren()->objectAtIndex(i));
        walked.push_back(node->name());
        if (node->name() == "a") {
            root->removeChild(c, true);
            child("spawn", -5);
        }
    }
    // The newcomer waits at the end until the next visit sorts it.
    EXPECT_THAT(walked, ElementsAre("a", "b", "spawn"));
    root->visit();
    // The z of -5 takes effect with the visit and moves the newcomer to the front.
    EXPECT_THAT(childNames(root), ElementsAre("spawn", "a", "b"));
}

TEST_F(CCNodeTest, ANodeRemovingItselfInItsUpdateWhileOthersSpawnIsSafe) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    // Only the parent holds these, so removal frees them in the middle of the frame.
    struct SelfRemoving : CCNode {
        void update(float) override { removeFromParentAndCleanup(true); }
    };
    struct Spawning : CCNode {
        void update(float) override { getParent()->addChild(CCNode::create()); }
    };
    // The spawner stands between two nodes that remove themselves, so the list of updates shrinks
    // on both sides of it while children are being added.
    for (CCNode* node : {static_cast<CCNode*>(new SelfRemoving()), static_cast<CCNode*>(new Spawning()),
                         static_cast<CCNode*>(new SelfRemoving())}) {
        scene->addChild(node);
        node->scheduleUpdate();
        // Gives back the reference from new, which leaves the scene as the holder.
        node->release();
    }
    director()->tick(0.1f);
    // Three nodes, less two removed, plus one spawned, make 2. The spawned node is a plain CCNode
    // and adds nothing itself, so the next tick gives 3.
    EXPECT_EQ(scene->getChildrenCount(), 2u); // the spawner and its first spawn
    director()->tick(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 3u);
}

TEST_F(CCNodeTest, UpdatesAndActionsRunOnlyWhileTheNodeIsInTheRunningScene) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    LoggedNode* node = LoggedNode::create("n", &log);
    CountingAction* action = CountingAction::create();
    // Update and action are accepted outside a scene but wait, so the first tick moves neither.
    node->scheduleUpdate();
    node->runAction(action);
    director()->tick(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(action->steps, 0);

    // Entering the running scene starts both without scheduling them again.
    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    director()->tick(0.1f);
    // Within a tick the update comes before the draw.
    EXPECT_THAT(log, ElementsAre("update n", "n"));
    EXPECT_EQ(action->steps, 1);
}

TEST_F(CCNodeTest, RemovalWithoutCleanupPausesAndKeepsUpdatesAndActions) {
    CCScene* scene = CCScene::create();
    CCNode* other = CCNode::create();
    scene->addChild(other);
    director()->runWithScene(scene);
    LoggedNode* node = LoggedNode::create("n", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    // The pointer is kept to check later that the very same action goes on, not a new one.
    auto* action = static_cast<CountingAction*>(node->runAction(CountingAction::create()));
    director()->tick(0.1f);

    // Holds the node while it has no parent; the reference is given back once other has taken it.
    node->retain();
    // Passing false pauses the update and the action instead of dropping them, so the tick without
    // a parent adds no step.
    node->removeFromParentAndCleanup(false);
    director()->tick(0.1f);
    EXPECT_FALSE(node->isRunning());
    EXPECT_EQ(action->steps, 1);

    other->addChild(node);
    node->release();
    director()->tick(0.1f);
    EXPECT_EQ(action->steps, 2);
    // The action was never given a tag, so it is found under the invalid one.
    EXPECT_EQ(node->getActionByTag(kCCActionTagInvalid), action);
    // Three ticks, but the node was in the scene for two of them.
    EXPECT_EQ(std::count(log.begin(), log.end(), "update n"), 2);
}

TEST_F(CCNodeTest, RemovalWithCleanupStopsActionsAndUnschedulesEverything) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    LoggedNode* node = LoggedNode::create("n", &log);
    LoggedNode* grandchild = LoggedNode::create("g", &log);
    node->addChild(grandchild);
    scene->addChild(node);
    node->scheduleUpdate();
    grandchild->scheduleUpdate();
    // The grandchild has an update and an action of its own, so the test shows that cleanup
    // reaches below the removed node.
    grandchild->runAction(CountingAction::create());

    node->removeFromParent();
    // Back in the running scene, paused work would resume; the log has draws alone, so the work is
    // gone.
    scene->addChild(node);
    log.clear();
    director()->tick(0.1f);
    EXPECT_THAT(log, ElementsAre("n", "g"));
    EXPECT_EQ(grandchild->numberOfRunningActions(), 0u);
}

TEST_F(CCNodeTest, UnscheduleAllSelectorsAlsoDropsThePerFrameUpdate) {
    CCScene* scene = CCScene::create();
    director()->runWithScene(scene);
    LoggedNode* node = LoggedNode::create("n", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    // The per-frame update is registered by scheduleUpdate and not as a selector, yet it must go
    // too; the draw remains.
    node->unscheduleAllSelectors();
    director()->tick(0.1f);
    EXPECT_THAT(log, ElementsAre("n"));
}

TEST_F(CCNodeTest, TransformsPivotOnTheAnchorRotateClockwiseAndApplyTheAdditionalTransformLast) {
    struct Case {
        float rotation, scaleX, scaleY;
        CCPoint local, world;
    };
    // A 100 x 50 node, anchor in the middle, at (200, 100).
    const Case cases[] = {
        {0, 1, 1, {50, 25}, {200, 100}},   {0, 1, 1, {100, 50}, {250, 125}},
        {90, 1, 1, {100, 50}, {225, 50}},  {0, 2, 2, {100, 50}, {300, 150}},
        {0, -1, 1, {100, 50}, {150, 125}}, {180, 1, -1, {100, 50}, {150, 125}},
    };
    for (const Case& c : cases) {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(100, 50));
        node->setAnchorPoint(CCPoint(0.5f, 0.5f));
        node->setPosition(200, 100);
        node->setRotation(c.rotation);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        const CCPoint world = node->convertToWorldSpace(c.local);
        EXPECT_TRUE(world.fuzzyEquals(c.world, 1e-3f)) << c.rotation << " " << world.x << "," << world.y;
        // Converting back must undo rotation and scale, negative scales included.
        EXPECT_TRUE(node->convertToNodeSpace(world).fuzzyEquals(c.local, 1e-3f));
    }

    CCNode* parent = CCNode::create();
    parent->setPosition(10, 20);
    CCNode* node = CCNode::create();
    parent->addChild(node);
    node->setContentSize(CCSize(100, 50));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(200, 100);
    node->setRotation(90);
    // The box is in the parent's coordinates, so the parent's (10, 20) is absent. Turned by 90
    // degrees, 100 x 50 becomes 50 x 100 around (200, 100).
    EXPECT_TRUE(node->boundingBox().equals(CCRect(175, 50, 50, 100)));
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 10, 0));
    // The middle goes to (200, 100), the extra shift makes it (210, 100), and the parent adds (10,
    // 20). Applied before the rotation, the shift would point down instead and give (210, 110).
    EXPECT_TRUE(node->convertToWorldSpace(CCPoint(50, 25)).fuzzyEquals(CCPoint(220, 120), 1e-3f));
}

TEST_F(CCNodeTest, LayersAndScenesFillTheWindowAndArePlacedByTheirCorner) {
    CCLayer* layer = CCLayer::create();
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(1136, 640)));
    layer->setPosition(10, 20);
    // The local origin lands on the position itself; an anchor in the middle would move it by half
    // the window.
    EXPECT_TRUE(layer->convertToWorldSpace(CCPointZero).equals(CCPoint(10, 20)));
    EXPECT_TRUE(CCScene::create()->convertToWorldSpace(CCPointZero).equals(CCPointZero));
}

TEST_F(CCNodeTest, ANodeDrawsWithTheModelViewMatrixOfItsWorldTransform) {
    struct Probe : CCNode {
        // Copies the matrix in the middle of the visit, because it is taken off the stack again
        // afterwards.
        void draw() override { kmGLGetMatrix(KM_GL_MODELVIEW, &seen); }
        kmMat4 seen;
    };
    CCNode* parent = CCNode::create();
    parent->setPosition(30, 40);
    parent->setScale(2);
    auto* probe = new Probe();
    probe->autorelease();
    probe->setPosition(5, 6);
    probe->setRotation(30);
    parent->addChild(probe);
    kmMat4 before;
    kmGLGetMatrix(KM_GL_MODELVIEW, &before);

    parent->visit();
    CCAffineTransform drawn;
    GLToCGAffine(probe->seen.mat, &drawn);
    // Computed from the nodes alone, independently of the matrix stack, so drawing and coordinate
    // conversion are checked against each other.
    const CCAffineTransform world = probe->nodeToWorldTransform();
    for (auto [got, want] : {std::pair{drawn.a, world.a}, {drawn.b, world.b}, {drawn.c, world.c},
                             {drawn.d, world.d}, {drawn.tx, world.tx}, {drawn.ty, world.ty}}) {
        EXPECT_NEAR(got, want, 1e-4);
    }
    kmMat4 after;
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    // A visit must leave the stack as it found it, or the error would pass on to whatever is drawn
    // next.
    EXPECT_TRUE(kmMat4AreEqual(&before, &after));
}
