/*
 * Builds meters from models with optional background and progress sprites and reads back the bar's
 * texture rectangle and frame offset. A value is shown by cutting the progress frame, not by
 * scaling the sprite. bindValue sets value and maximum together, while valueChanged gives a new
 * target that a plain meter shows at once and an animated one approaches in its updates. The last
 * fixture crops the design area to check the placement at an edge.
 */
#include "player/screens/QVPObjectMeter.h"

#include "CCScene.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "DisplayFixture.h"
#include "model/objects/QVModelObjectMeter.h"

#include <cmath>

namespace {

// The atlas frames are 10 wide.
constexpr float kFrameWidth = 10;

class QVPObjectMeterTest : public DisplayFixture {
protected:
    // An attribute left without a sprite model gives the meter no child for it, which the tests
    // use to build partial meters.
    std::shared_ptr<QVModelObjectMeter> meterModel(bool background = true, bool progress = true) const {
        const auto model = QVModelObjectMeter::create();
        if (background) model->attribute<QVAttributeSprite>("Background Sprite")->setModel(container(1));
        if (progress) model->attribute<QVAttributeSprite>("Progress Sprite")->setModel(container(1));
        return model;
    }

    static std::shared_ptr<QVModelObjectMeter> animated(std::shared_ptr<QVModelObjectMeter> model, float speed) {
        model->attribute<QVAttributeBool>("Animated")->setValue(true);
        model->attribute<QVAttributeFloat>("Animation Speed")->setValue(speed);
        return model;
    }

    QVPObjectMeter* place(const std::shared_ptr<QVModelObjectMeter>& model) const {
        QVPObjectMeter* meter = QVPObjectMeter::create(model);
        scene->addChild(meter);
        return meter;
    }

    // The cut shows in two values that belong together: the width left of the frame and the offset
    // that keeps its left end in place.
    static float barWidth(QVPObjectMeter* meter) { return meter->getProgressSprite()->getTextureRect().size.width; }
    static float barOffset(QVPObjectMeter* meter) { return meter->getProgressSprite()->displayFrame()->getOffset().x; }
};

TEST_F(QVPObjectMeterTest, StretchesTheBackgroundThenTheProgressSpriteOverItsArea) {
    const auto model = meterModel();
    model->setPosition(cocos2d::CCPoint(50, 60));
    model->setScale(cocos2d::CCPoint(2, 1));
    QVPObjectMeter* meter = place(model);
    frame();

    EXPECT_EQ(meter->getPosition(), cocos2d::CCPoint(50, 60));
    EXPECT_FLOAT_EQ(meter->getScaleX(), 2);
    ASSERT_EQ(meter->getChildrenCount(), 2u);
    // The progress sprite must come second, because later children are drawn over earlier ones.
    EXPECT_EQ(meter->getChildren()->objectAtIndex(1), meter->getProgressSprite());
    for (unsigned i = 0; i < 2; ++i) {
        auto* sprite = static_cast<cocos2d::CCSprite*>(meter->getChildren()->objectAtIndex(i));
        // The sprites are stretched to the meter's own content size, so the meter's scale of 2 is
        // not counted here.
        EXPECT_FLOAT_EQ(sprite->getContentSize().width * sprite->getScaleX(), meter->getContentSize().width);
        EXPECT_FLOAT_EQ(sprite->getContentSize().height * sprite->getScaleY(), meter->getContentSize().height);
        EXPECT_EQ(sprite->retainCount(), 1u) << "only the meter holds its sprites";
    }
    EXPECT_FLOAT_EQ(meter->getShownValue(), 1);
    EXPECT_FLOAT_EQ(meter->getMaximum(), 1);
}

TEST_F(QVPObjectMeterTest, NarrowsTheBarFromItsRightEndToTheShareOfTheMaximum) {
    // The offset is half the width cut away, to the left: 5 of 10 keeps 5 of the frame's 10, and
    // cutting 5 moves its centre by -2.5. A value above the maximum raises it, so 12 of 10 becomes
    // 12 of 12. A negative value gives an empty bar, and 0 of 0 must do so too without a division
    // by zero.
    const struct {
        float value;
        float maximum;
        float shownMaximum;
        float width;
        float offset;
    } cases[] = {
        {5, 10, 10, kFrameWidth / 2, -kFrameWidth / 4},
        {0, 10, 10, 0, -kFrameWidth / 2},
        {12, 10, 12, kFrameWidth, 0},
        {-3, 10, 10, 0, -kFrameWidth / 2},
        {1, 0, 1, kFrameWidth, 0},
        {0, 0, 0, 0, -kFrameWidth / 2},
    };
    for (bool background : {true, false}) {
        QVPObjectMeter* meter = place(meterModel(background));
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum << (background ? "" : " alone"));
            meter->bindValue(c.value, c.maximum);
            EXPECT_FLOAT_EQ(meter->getMaximum(), c.shownMaximum);
            EXPECT_FLOAT_EQ(barWidth(meter), c.width);
            EXPECT_FLOAT_EQ(barOffset(meter), c.offset);
            // The untrimmed size must stay, since the sprite's stretch over the meter is worked
            // out from it.
            EXPECT_FLOAT_EQ(meter->getProgressSprite()->getContentSize().width, kFrameWidth);
        }
    }
}

TEST_F(QVPObjectMeterTest, APlainMeterFollowsEveryNewValueAtOnceAndAValueAboveTheMaximumRaisesIt) {
    QVPObjectMeter* meter = place(meterModel());
    meter->bindValue(10, 10);
    meter->valueChanged(5);
    EXPECT_FLOAT_EQ(barWidth(meter), kFrameWidth / 2);
    meter->valueChanged(20);
    EXPECT_FLOAT_EQ(meter->getMaximum(), 20);
    EXPECT_FLOAT_EQ(barWidth(meter), kFrameWidth);
    meter->valueChanged(10);
    EXPECT_FLOAT_EQ(barWidth(meter), kFrameWidth / 2) << "the raised maximum stays";
    // Values that are not finite are ignored and leave both the shown value and the maximum as
    // they were.
    for (float bad : {std::nanf(""), INFINITY}) meter->valueChanged(bad);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 10);
    EXPECT_FLOAT_EQ(meter->getMaximum(), 20);
}

TEST_F(QVPObjectMeterTest, AnAnimatedMeterStepsItsSpeedsShareOfTheMaximumPerUpdateWhateverTheFrameTime) {
    QVPObjectMeter* meter = place(animated(meterModel(), 10));
    meter->bindValue(10, 10);
    meter->valueChanged(0);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 10) << "the update moves the bar";
    // Speed 10 means 10 percent of the maximum per update, here 1. Three updates lead from 10 to
    // 7, although their times differ widely and one is zero.
    for (float dt : {0.001f, 5.0f, 0.0f}) meter->update(dt);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 7);
    EXPECT_FLOAT_EQ(barWidth(meter), kFrameWidth * 0.7f);
    // Seven updates would do, and the rest check that the bar does not run past its target.
    for (int i = 0; i < 20; ++i) meter->update(kFrameTime);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 0) << "stops on the target";

    meter->valueChanged(2.5f);
    meter->update(kFrameTime);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 1);
    // The bar climbs from 1 to 2, and the next full step would reach 3, so it is cut short at 2.5.
    meter->update(kFrameTime);
    meter->update(kFrameTime);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 2.5f);
}

TEST_F(QVPObjectMeterTest, AValueBackToTheShownOneMidAnimationStillStopsTheBarThere) {
    QVPObjectMeter* meter = place(animated(meterModel(), 10));
    meter->bindValue(10, 10);
    meter->valueChanged(2);
    meter->update(kFrameTime);
    // One update has moved the bar from 10 to 9, so this value equals the shown one but not the
    // target. If it were skipped as unchanged, the bar would go on down to 2.
    meter->valueChanged(9);
    for (int i = 0; i < 10; ++i) meter->update(kFrameTime);
    EXPECT_FLOAT_EQ(meter->getShownValue(), 9);
    meter->valueChanged(9);
    EXPECT_FLOAT_EQ(meter->getTargetValue(), 9);
}

TEST_F(QVPObjectMeterTest, AnAnimationSpeedOfZeroNegativeOrNotANumberStaysAndAHugeOneJumps) {
    // Speeds without a positive step leave the bar at 10. A step larger than the distance lands on
    // the target of 4, and the width must stay finite even for an infinite speed.
    const struct {
        float speed;
        float shown;
    } cases[] = {{0, 10}, {-5, 10}, {std::nanf(""), 10}, {1e30f, 4}, {INFINITY, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        QVPObjectMeter* meter = place(animated(meterModel(), c.speed));
        meter->bindValue(10, 10);
        meter->valueChanged(4);
        for (int i = 0; i < 3; ++i) meter->update(kFrameTime);
        EXPECT_FLOAT_EQ(meter->getShownValue(), c.shown);
        EXPECT_TRUE(std::isfinite(barWidth(meter)));
    }
}

TEST_F(QVPObjectMeterTest, WithoutAProgressSpriteNothingIsRedrawn) {
    QVPObjectMeter* meter = place(meterModel(true, false));
    EXPECT_EQ(meter->getProgressSprite(), nullptr);
    meter->bindValue(5, 10);
    meter->valueChanged(2);
    ASSERT_EQ(meter->getChildrenCount(), 1u);
    // The background is the sole child here and must keep its full frame, whatever values the
    // meter is given.
    EXPECT_FLOAT_EQ(static_cast<cocos2d::CCSprite*>(meter->getChildren()->objectAtIndex(0))->getTextureRect().size.width,
                    kFrameWidth);
    EXPECT_EQ(place(meterModel(false, false))->getChildrenCount(), 0u);
    EXPECT_EQ(QVPObjectMeter::create(nullptr), nullptr);
}

class QVPObjectMeterEdgeTest : public QVPObjectMeterTest {
protected:
    void SetUp() override {
        QVPObjectMeterTest::SetUp();
        cropDesignArea();
    }
};

TEST_F(QVPObjectMeterEdgeTest, SticksToItsEdgesInUpdates) {
    const auto model = meterModel();
    model->setPosition(cocos2d::CCPoint(100, 100));
    model->attribute<QVAttributeBool>("Stick To Edge")->setValue(true);
    model->attribute<QVAttributeStringList>("Edge(s) To Stick")->setValue("kStickToBottomEdge");
    QVPObjectMeter* meter = place(model);
    // Creation uses the model's plain position, and the edge takes effect with the first update.
    EXPECT_EQ(meter->getPosition(), cocos2d::CCPoint(100, 100));
    meter->update(kFrameTime);
    EXPECT_EQ(meter->getPosition(), model->getPositionStuckToEdge("kStickToBottomEdge", 0, 0));
    // Without this the check above would also pass if the edge position happened to equal the
    // plain one.
    EXPECT_NE(meter->getPosition(), cocos2d::CCPoint(100, 100));
}

} // namespace
