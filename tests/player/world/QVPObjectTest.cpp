/*
 * Checks what a world object does by itself and within a node tree: its type flags, when a
 * requested state takes effect, whether it counts as on screen, and its bounds, order and
 * distance. Some tests use a bare object without a layer to pin down the fallback results. Others
 * attach it to the fixture's layer, since visibility and distance are measured there. Requested
 * states and hiding take effect in update, so tests call that before looking at the result.
 */
#include "WorldObjectFixture.h"

#include "player/world/QVPAnimationObject.h"

#include "model/objects/QVModelObject.h"

#include "CCDirector.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

class QVPObjectTest : public WorldObjectFixture {
protected:
    // The pool owns the object, so a test may drop the pointer without releasing it. It has no
    // parent, world layer or body until the test gives it one.
    static QVPObject* plainObject() {
        auto* object = new QVPObject(QVModelObject::create());
        object->autorelease();
        return object;
    }
};

TEST_F(QVPObjectTest, TypeFlagsAreReplacedWhole) {
    QVPObject* object = plainObject();
    object->setTypeFlags(QVPObject::kTypeUnit | QVPObject::kTypeSpawnedCopy);
    EXPECT_TRUE(object->hasTypeFlag(QVPObject::kTypeUnit));
    object->setTypeFlags(QVPObject::kTypePowerup);
    EXPECT_EQ(object->getTypeFlags(), uint32_t(QVPObject::kTypePowerup));
    EXPECT_FALSE(object->hasTypeFlag(QVPObject::kTypeUnit));
}

TEST_F(QVPObjectTest, ARequestedStateIsEnteredAtTheNextUpdateAndTheLastRequestWins) {
    QVPObject* object = plainObject();
    object->requestState(QVPObject::kStateJumping);
    // The second request replaces the first; they are not queued, so the jump is never entered.
    object->requestState(QVPObject::kStateDying);
    EXPECT_EQ(object->getState(), QVPObject::kStateIdle);
    object->update(1.0f / 60);
    EXPECT_EQ(object->getState(), QVPObject::kStateDying);
    EXPECT_EQ(object->getPendingState(), QVPObject::kNoPendingState);
    // Set directly, the state holds through the next update because no request is pending that
    // could replace it.
    object->setState(QVPObject::kStateMoving);
    object->update(1.0f / 60);
    EXPECT_EQ(object->getState(), QVPObject::kStateMoving);
}

TEST_F(QVPObjectTest, AChildAskedForStateFiveIsRemovedByItsParentsNextUpdate) {
    QVPObject* parent = plainObject();
    layer->addChild(parent);
    QVPObject* child = plainObject();
    QVPObject* sibling = plainObject();
    parent->addChild(child);
    parent->addChild(sibling);
    // The parent's update lets go of the child, and this reference keeps it readable for the
    // checks that follow.
    child->retain();
    child->requestState(QVPObject::kStateDestroyed);
    EXPECT_EQ(child->getParent(), parent);
    // The child is not updated directly. Its parent enters the requested state for it and removes
    // it in the same pass, without losing the sibling.
    parent->update(1.0f / 60);
    EXPECT_EQ(child->getState(), QVPObject::kStateDestroyed);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(sibling->getParent(), parent);
    child->release();
}

TEST_F(QVPObjectTest, WithoutAWorldLayerAnObjectIsAlwaysOnScreen) {
    QVPObject* object = plainObject();
    object->setPosition(CCPoint(1e6f, 1e6f));
    EXPECT_TRUE(object->isOnScreen());
}

TEST_F(QVPObjectTest, OnScreenIsTheWindowWidenedByTheDeletionThresholds) {
    QVPObject* object = plainObject();
    object->setWorldLayer(layer);
    layer->addChild(object);
    // Moving the layer left by 1000 puts the world's x of 1000 at the left edge of the window.
    layer->setPosition(CCPoint(-1000, 0));
    struct Case {
        CCPoint position;
        float back;
        bool onScreen;
    };
    // The window spans x 1000 to 2136 in the world layer; the object is a 100-point square.
    const Case cases[] = {{{1500, 320}, 0, true},   {{2185, 320}, 0, true},  {{2187, 320}, 0, false},
                          {{949, 320}, 0, false},   {{949, 320}, 10, true},  {{1500, -49}, 0, true},
                          {{1500, -51}, 0, false}};
    // Half the square is 50 points. At x 2185 its left side is at 2135, still inside 2136, while
    // at 2187 it is at 2137 and outside. At x 949 its right side is at 999, short of 1000, until a
    // back threshold of 10 moves that edge to 990. At y -49 the top reaches 1, at -51 just -1.
    for (const Case& c : cases) {
        QVPGameplaySettings::shared().setBackDeletionThreshold(c.back);
        object->setPosition(c.position);
        EXPECT_EQ(object->isOnScreen(), c.onScreen) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(QVPObjectTest, TheLastVisibleChildWithAPositiveTagKeepsAnObjectOnScreen) {
    QVPObject* object = plainObject();
    object->setWorldLayer(layer);
    layer->addChild(object);
    // Far to the left of the window, so the object's own square cannot make it count as on screen.
    object->setPosition(CCPoint(-5000, 0));
    CCNode* untagged = CCNode::create();
    untagged->setTag(0);
    object->addChild(untagged);
    EXPECT_FALSE(object->isOnScreen());
    CCNode* first = CCNode::create();
    first->setTag(3);
    CCNode* last = CCNode::create();
    last->setTag(7);
    object->addChild(first);
    object->addChild(last);
    EXPECT_TRUE(object->isOnScreen());
    // The first child is still visible and has a positive tag, but it does not take over from the
    // last one.
    last->setVisible(false);
    EXPECT_FALSE(object->isOnScreen());
    // The update hides an object that is off screen.
    object->update(1.0f / 60);
    EXPECT_FALSE(object->isVisible());
}

TEST_F(QVPObjectTest, TheBoundingSquareAddsTheParentsPositionOutsideTheWorldLayer) {
    QVPObject* object = plainObject();
    object->setWorldLayer(layer);
    object->setPosition(CCPoint(10, 20));
    layer->addChild(object);
    // The square has sides of 100 centred on the position: 10 - 50 is -40 and 20 - 50 is -30.
    // Under the holder, its x of 100 is added and gives 60.
    EXPECT_TRUE(object->boundingRect().equals(CCRect(-40, -30, 100, 100)));
    CCNode* holder = CCNode::create();
    holder->setPosition(CCPoint(100, 0));
    object->removeFromParentAndCleanup(false);
    holder->addChild(object);
    EXPECT_TRUE(object->boundingRect().equals(CCRect(60, -30, 100, 100)));
}

TEST_F(QVPObjectTest, TheWorldZOrderIsThatOfTheAncestorInTheWorldLayer) {
    QVPObject* top = plainObject();
    layer->addChild(top, 7);
    QVPObject* inner = plainObject();
    top->addChild(inner, 3);
    QVPAnimationObject* animation = QVPAnimationObject::create(nullptr, nullptr, false);
    // A node of another class sits in the chain, and the search for the ancestor has to pass
    // through it. The local orders 3 and 1 further down play no part.
    inner->addChild(animation);
    QVPObject* deepest = plainObject();
    animation->addChild(deepest, 1);
    EXPECT_EQ(top->getWorldZOrder(), 7);
    EXPECT_EQ(inner->getWorldZOrder(), 7);
    EXPECT_EQ(deepest->getWorldZOrder(), 7);
    EXPECT_EQ(plainObject()->getWorldZOrder(), 0);
}

TEST_F(QVPObjectTest, AnObjectWithoutABodyHasTheZeroBox) {
    const b2AABB box = plainObject()->getBodyAABB();
    EXPECT_EQ(box.lowerBound, b2Vec2(0, 0));
    EXPECT_EQ(box.upperBound, b2Vec2(0, 0));
}

TEST_F(QVPObjectTest, ADisabledBodyHasTheZeroBox) {
    TestAsset* object = placeWithBody(CCPoint(100, 100));
    ASSERT_NE(object->getBody(), nullptr);
    // Checked first so that the zero box below is known to come from disabling the body.
    EXPECT_NEAR(object->getBodyAABB().upperBound.x, 6.0f, 0.1f);
    object->getBody()->SetEnabled(false);
    EXPECT_EQ(object->getBodyAABB().upperBound, b2Vec2(0, 0));
}

TEST_F(QVPObjectTest, ThePlayDirectionDistanceIsSignedByTheSideOfTheCharacters) {
    QVPObject* object = plainObject();
    object->setWorldLayer(layer);
    layer->addChild(object);
    object->setPosition(CCPoint(300, 50));
    // The height of 50 does not count: the straight-line distance would be about 304.1, far
    // outside the tolerance.
    EXPECT_NEAR(object->getPlayDirectionDistance(), 300.0f, 0.01f);
    object->setPosition(CCPoint(-300, 50));
    EXPECT_NEAR(object->getPlayDirectionDistance(), -300.0f, 0.01f);
}

} // namespace
