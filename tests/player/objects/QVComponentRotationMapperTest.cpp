/*
 * Checks how the angle of a physics body picks one frame of an eight-frame animation, and when
 * that animation is the one its owner shows. The tests with an object place it in the world, call
 * the mapper's update() by hand and read the outcome from the mapper and from the owner's current
 * animation key, where -1 stands for no entry. The conversion from angle to frame is also called
 * directly, with values no body would hold.
 */
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/objects/QVComponentRotationMapper.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/WorldObjectFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
// Box2D takes angles in radians: 45 degrees become about 0.785.
constexpr float kDegrees = 0.017453292f;

// A rolling object whose rotation mapper shows an animation of 8 frames.
class RotationMapperTest : public WorldObjectFixture {
protected:
    TestAsset* roller() {
        // This length has to give eight frames, because the expected values in the angle table
        // rest on steps of 360 / 8 = 45 degrees.
        auto frames = animation(8.0f / 30, 1);
        frames->addChild(QVModelObjectImage::create());
        auto mapper = QVModelComponentRotationMapper::create();
        mapper->attribute<QVAttributeAnimation>("Animation")->setValue(frames, true);
        auto model = boxModel(CCPoint(100, 100));
        model->getAsset()->addChild(mapper);
        TestAsset* object = place(model);
        // The mapper reads the angle from the body, so the object needs one before the first
        // update().
        object->createPhysicsBody(world, false);
        return object;
    }

    static QVComponentRotationMapper& mapperOf(QVPObject& object) {
        // The cast is unchecked: it holds only for objects from roller(), whose mapper is the
        // first component.
        return *static_cast<QVComponentRotationMapper*>(object.getComponents().at(0));
    }
};

TEST_F(RotationMapperTest, TheBodysAngleChoosesTheFrame) {
    struct Case {
        float degrees;
        int frame;
    };
    // 8 shows the first frame again: frame numbers wrap.
    const Case cases[] = {{0, 0}, {45, 1}, {359, 7}, {-45, 7}, {-360, 8}, {720, 0}};
    TestAsset* object = roller();
    ASSERT_EQ(mapperOf(*object).getAnimation()->getFrameCount(), 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        b2Body& body = *object->getBody();
        // SetTransform turns the body at once and without a world step. For 359 degrees, 359 / 45
        // is about 7.98, which has to give frame 7 and not round up to 8.
        body.SetTransform(body.GetPosition(), c.degrees * kDegrees);
        mapperOf(*object).update(kFrame);
        EXPECT_EQ(mapperOf(*object).getFrame(), c.frame);
    }
}

TEST_F(RotationMapperTest, AnAngleBeyondNumbersStillGivesAFrame) {
    // These are doubles because 1e300 does not fit a float. Converting such values straight to int
    // is undefined in C++, so the result has to be bounded before that.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double huge = 1e300;
    for (double degrees : {nan, huge, -huge, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(degrees);
        const int frame = QVComponentRotationMapper::frameOfAngle(degrees, 8);
        EXPECT_GE(frame, 0);
        EXPECT_LE(frame, 8);
    }
}

TEST_F(RotationMapperTest, ItStartsAtTheFirstUpdateWithTimePassing) {
    TestAsset* object = roller();
    QVComponentRotationMapper& mapper = mapperOf(*object);
    // A step of zero seconds must leave the mapper off, with no entry on the owner.
    mapper.update(0);
    EXPECT_FALSE(mapper.isActive());
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
    mapper.update(kFrame);
    EXPECT_TRUE(mapper.isActive());
    EXPECT_EQ(object->getCurrentAnimationKey(), QVPObjectAsset::kRotationMapperAnimation);
    EXPECT_EQ(object->getCurrentAnimationNode(), mapper.getAnimation());
    // The mapper is already active here. A second entry would outlive the single switch-off that
    // follows, and the key would not return to -1.
    mapper.setActive(true);
    mapper.setActive(false);
    EXPECT_EQ(object->getCurrentAnimationKey(), -1) << "one entry, however often it is switched on";
    EXPECT_FALSE(mapper.getAnimation()->isVisible());
}

TEST_F(RotationMapperTest, ASpawnerTemplateSwitchesItOff) {
    TestAsset* object = roller();
    object->setSpawner(true);
    mapperOf(*object).update(kFrame);
    EXPECT_FALSE(mapperOf(*object).isActive());
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
}

TEST_F(RotationMapperTest, DyingTakesTheAnimationAwayAndAResetTurnsTheOwnerBack) {
    TestAsset* object = roller();
    mapperOf(*object).update(kFrame);
    // No update() follows before the checks: the change of state itself has to switch the mapper
    // off.
    object->setState(QVPObject::kStateDying);
    EXPECT_FALSE(mapperOf(*object).isActive());
    EXPECT_EQ(object->getCurrentAnimationKey(), -1);
    // Any angle other than 0 would do, so that the reset has something to undo.
    object->setRotation(30);
    object->resetComponents();
    EXPECT_FLOAT_EQ(object->getRotation(), 0);
}

} // namespace
