/*
 * Draws lights, flags and trails in a real window and checks single pixels of the frame. Each test
 * places an object in a camera layer with a body in a Box2D world, updates it, lets the director
 * draw and reads the frame back. Plain texture colours, white, green and red, make it plain which
 * effect a pixel came from.
 */
#include "FramePixel.h"
#include "gui/DesignWindowTest.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetFlag.h"
#include "player/objects/QVPObjectAssetLight.h"
#include "player/objects/QVPObjectAssetTrail.h"
#include "player/world/QVPGameFieldCamera.h"
#include "support/model/RecordingController.h"
#include "support/world/LightObstacle.h"

#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectTrail.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "engine/MediaFolder.h"

#include <GL/glew.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;

// A world layer at the origin of the design window, a Box2D world and the
// effects' "/fx/" media in the data folder: a white light map, a green trail
// map and a red flag map.
class QVPLightTrailFlagWindowTest : public DesignWindowTest {
protected:
    void SetUp() override {
        DesignWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the code below would go on with a half-made fixture.
        if (HasFatalFailure()) return;
        m_layer = QVPGameFieldCamera::create();
        m_scene->addChild(m_layer);
        m_folder.writePng("data/fx/lightMap.png", 4, 4, ccc4(255, 255, 255, 255));
        m_folder.writePng("data/fx/trailMap.png", 4, 4, ccc4(0, 255, 0, 255));
        m_folder.writePng("data/fx/flagMap.png", 4, 4, ccc4(255, 0, 0, 255));
        QVPSettingsController::shared()->setSlowDevice(false);
    }
    void TearDown() override {
        // The objects go first, while the physics world, the singletons and the controller they
        // were made with still exist. The layer is null if SetUp stopped early.
        if (m_layer) m_layer->removeAllChildrenWithCleanup(true);
        DesignWindowTest::TearDown();
        QVPSettingsController::destroyInstance();
        QVPInputController::destroyInstance();
        delete &m_controller;
    }

    // The model gets its position before the object is created from it, and the object its layer
    // before its body is made. The layer holds the object, so the caller must not delete the
    // returned pointer.
    template <class Object, class Model>
    Object* place(const std::shared_ptr<Model>& model, const CCPoint& position) {
        model->setPosition(position);
        Object* object = Object::create(model);
        object->setWorldLayer(m_layer);
        m_layer->addChild(object);
        object->createPhysicsBody(m_world, true);
        return object;
    }

    // Updates the object, draws one frame and reads the pixel at (x, y) from the bottom left.
    static Rgb drawnPixel(CCNode& object, int x, int y) {
        object.update(kFrame);
        director()->tick(0);
        return framePixel(x, y);
    }
    static int brightness(const Rgb& colour) { return colour[0] + colour[1] + colour[2]; }

    // Installed while the fixture is constructed, so it is in place before SetUp runs; TearDown
    // deletes it.
    RecordingController& m_controller = *RecordingController::install();
    MediaFolder m_folder;
    QVPGameFieldCamera* m_layer = nullptr;
    b2World m_world{b2Vec2(0, 0)};
};

// Channels may differ by rounding.
testing::AssertionResult near(const Rgb& actual, const Rgb& expected) { return nearColour(actual, expected, 3); }

TEST_F(QVPLightTrailFlagWindowTest, ABoxBesideALightDarkensWhatLiesBehindItOnlyWithShadows) {
    // The light at (100, 100) lights the square 0 to 200; the box spans x 120 to 160.
    LightObstacle obstacle;
    // At 20 points to a physics unit, the centre 7 and half width 1 give 140 ± 20, the span from
    // 120 to 160.
    obstacle.addBox(m_world, b2Vec2(7, 5), b2Vec2(1, 1));
    for (const bool castShadow : {true, false}) {
        const auto model = QVModelObjectLight::create();
        model->attribute<QVAttributeFloat>("Radius")->setValue(5);
        model->attribute<QVAttributeBool>("Cast Shadow")->setValue(castShadow);
        auto* light = place<QVPObjectAssetLight>(model, CCPoint(100, 100));
        // Both probes lie 80 points from the light, at x 20 and x 180, so only the box can make
        // them differ.
        const Rgb open = drawnPixel(*light, 20, 100);
        const Rgb behind = framePixel(180, 100);
        EXPECT_TRUE(near(open, {255, 255, 255})) << "the open side is lit";
        // A lit white pixel sums to 765, so the one behind the box must stay below about 465.
        if (castShadow)
            EXPECT_LT(brightness(behind), brightness(open) - 300) << "behind the box is darker";
        else
            EXPECT_TRUE(near(behind, {255, 255, 255})) << "without shadows both are lit";
        // The light must go before the next pass, or it would still light the scene there.
        light->removeFromParentAndCleanup(true);
    }
}

// With no waves the band is straight: 200 long from x 60 to 260, and 20 wide from y 90 to 110. The
// second probe, at y 140, is 30 points clear of it.
TEST_F(QVPLightTrailFlagWindowTest, AFlagShowsItsBandInTheColourOfItsTexture) {
    const auto model = QVModelObjectFlag::create();
    model->attribute<QVAttributeFloat>("Wave Height")->setValue(0);
    model->attribute<QVAttributeFloat>("Start Width")->setValue(20);
    model->attribute<QVAttributeFloat>("End Width")->setValue(20);
    model->attribute<QVAttributeFloat>("Length")->setValue(200);
    auto* flag = place<QVPObjectAssetFlag>(model, CCPoint(60, 100));
    EXPECT_TRUE(near(drawnPixel(*flag, 160, 100), {255, 0, 0})) << "the middle of the band";
    EXPECT_TRUE(near(drawnPixel(*flag, 160, 140), {0, 0, 0})) << "beside the band";
}

TEST_F(QVPLightTrailFlagWindowTest, ATrailShowsItsColourAlongItsPath) {
    auto* trail = place<QVPObjectAssetTrail>(QVModelObjectTrail::create(), CCPoint(60, 100));
    // Updates before and after the move let the trail meet both ends, x 60 and x 260; the probe at
    // 160 is midway.
    trail->update(kFrame);
    trail->setPosition(CCPoint(260, 100));
    trail->update(kFrame);
    EXPECT_TRUE(near(drawnPixel(*trail, 160, 100), {0, 255, 0})) << "half way along its path";
    EXPECT_TRUE(near(drawnPixel(*trail, 160, 160), {0, 0, 0})) << "away from it";
}

} // namespace
