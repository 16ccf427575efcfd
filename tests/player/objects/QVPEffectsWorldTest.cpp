/*
 * Runs light, trail and flag effects in a live world with a recording drawing backend. One test
 * follows a light from its model through the shadow a platform casts to its removal; the other
 * builds the three effects as images of an animation and checks that they are tied to the world's
 * camera layer. Models of the level are added before enter(), since the world's objects are made
 * from them.
 */
#include "player/objects/QVPObjectAssetFlag.h"
#include "player/objects/QVPObjectAssetLight.h"
#include "player/objects/QVPObjectAssetTrail.h"

#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectTrail.h"
#include "model/store/QVModelController.h"
#include "player/QVPSettingsController.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/engine/RecordingDrawingBackend.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cocos2d;

namespace {

// A running world whose start section holds a tall platform; the device is not slow.
class QVPEffectsWorldTest : public ModelTest {
protected:
    // The platform is 40 wide around x = 700, so its left edge is at 680. A light at x = 400 on
    // the same height faces it squarely.
    QVPEffectsWorldTest() { harness.addPlatform(start, CCPoint(700, 300), CCSize(40, 200)); }

    std::shared_ptr<QVModelObjectLight> addLight(const CCPoint& position) {
        const auto light = QVModelController::shared().createModel<QVModelObjectLight>();
        light->setPosition(position);
        light->attribute<QVAttributeFloat>("Radius")->setValue(25);
        light->attribute<QVAttributeBool>("Cast Shadow")->setValue(true);
        start->addChild(light, true);
        return light;
    }

    // A failed entry is passed on and leaves the setting alone, so tests have to assert the result
    // before they touch the world.
    bool enter() {
        if (!harness.enter()) return false;
        QVPSettingsController::shared()->setSlowDevice(false);
        return true;
    }

    // The order of these members matters: the backend is there before the harness and outlives it,
    // and the start section is made by the harness, so it must come after it.
    RecordingDrawingBackend backend;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPEffectsWorldTest, PlatformsCastShadowsOfALightAndALightAtItsEndLeavesTheWorld) {
    const std::shared_ptr<QVModelObjectLight> model = addLight(CCPoint(400, 300));
    ASSERT_TRUE(enter());
    harness.tick(2);
    auto* light = dynamic_cast<QVPObjectAssetLight*>(harness.objectFor(model));
    ASSERT_NE(light, nullptr);
    // The platform's near edge is 280 points from the light.
    int onNearEdge = 0;
    // Vertices are relative to the light, so the edge lies at 680 - 400 = 280. Vertex 0 is left
    // out of the count.
    for (int i = 1; i < light->getVertexCount(); ++i) {
        const CCPoint v = light->getVertex(i);
        if (std::fabs(v.x - 280) < 0.5f && std::fabs(v.y) < 100) ++onNearEdge;
    }
    EXPECT_EQ(onNearEdge, 2);

    light->setState(QVPObject::kStateDestroyed);
    // The light lets go of its model at once, before any tick; the ticks that follow give the
    // world time to remove the object.
    EXPECT_EQ(light->getModel(), nullptr);
    harness.tick(3);
    EXPECT_EQ(harness.objectFor(model), nullptr);
    EXPECT_NE(harness.world(), nullptr) << "the world runs on";
}

TEST_F(QVPEffectsWorldTest, AnimationsMakeLightTrailAndFlagChildrenInTheRunningWorld) {
    ASSERT_TRUE(enter());
    const auto animation = QVModelAnimation::create();
    animation->addChild(QVModelObjectLight::create(), true);
    animation->addChild(QVModelObjectTrail::create(), true);
    animation->addChild(QVModelObjectFlag::create(), true);
    // The images keep the order in which the models were added, so indexes 0, 1 and 2 are light,
    // trail and flag.
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
    EXPECT_NE(dynamic_cast<QVPObjectAssetLight*>(node->getImageAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<QVPObjectAssetTrail*>(node->getImageAt(1)), nullptr);
    EXPECT_NE(dynamic_cast<QVPObjectAssetFlag*>(node->getImageAt(2)), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<QVPObject*>(node->getImageAt(i))->getWorldLayer(), harness.camera()) << i;
    // The light was given the world: it builds its fan where the animation stands.
    harness.camera()->addChild(node);
    node->setPosition(CCPoint(400, 300));
    // The node is updated by hand, as the harness is not ticked in this test.
    node->update(1.0f / 60);
    EXPECT_GT(static_cast<QVPObjectAssetLight*>(node->getImageAt(0))->getVertexCount(), 1);
    // The node is taken out of the camera before the harness is torn down.
    node->removeFromParentAndCleanup(true);
}

} // namespace
