/*
 * Checks an image object that shows its model's picture through a sprite child and keeps position,
 * opacity and rotation in step with the model. Two clocks drive it: its own update advances the
 * autohide delay and the transition curves, while the engine's frames advance the actions on the
 * sprite, such as the frame animation. Tests that depend on time therefore step both together, and
 * tests of plain values call update alone. The last tests crop the design area to check sticking
 * to the edges.
 */
#include "player/screens/QVPObjectImage.h"

#include "CCFadeTo.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "DisplayFixture.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/QVPModelHolding.h"

#include <cmath>
#include <limits>

namespace {

// The frame animation is found among the sprite's actions by this tag, which tells it apart from
// other actions such as a fade.
constexpr int kFrameAnimationTag = QVBaseModelSpriteContainer::kFrameAnimationTag;

class QVPObjectImageTest : public DisplayFixture {
protected:
    std::shared_ptr<QVModelObjectImage> imageModel(int frameCount) const {
        const auto model = QVModelObjectImage::create();
        model->setImage(container(frameCount));
        // With sticking off, a position set on the model is the one the image takes; the edge
        // tests turn it on again.
        model->setStickToEdge(false);
        return model;
    }

    // The image of the model, in the running scene.
    QVPObjectImage* place(const std::shared_ptr<QVModelObjectImage>& model) const {
        QVPObjectImage* image = QVPObjectImage::create(model, 1.0f, true);
        scene->addChild(image);
        return image;
    }

    // The image must have a child, so this is not for a model without an image. The result is null
    // if the first child is not a sprite.
    static cocos2d::CCSprite* spriteOf(QVPObjectImage* image) {
        return dynamic_cast<cocos2d::CCSprite*>(image->getChildren()->objectAtIndex(0));
    }

    bool shows(QVPObjectImage* image, int frame) const {
        return spriteOf(image)->isFrameDisplayed(frames[frame]->spriteFrame());
    }

    // Frames of the screen's update and the engine's actions for that long.
    void run(QVPObjectImage* image, float seconds) const {
        // Rounding matters because the quotient of two floats may fall just below a whole number,
        // and cutting it off would lose a step.
        for (int i = 0; i < std::lround(seconds / kFrameTime); ++i) {
            image->update(kFrameTime);
            frame();
        }
    }
};

TEST_F(QVPObjectImageTest, ShowsItsImageAsItsOnlyChildAndHoldsItsModel) {
    const auto model = imageModel(1);
    model->setPosition(cocos2d::CCPoint(30, 40));
    QVPObjectImage* image = place(model);
    // A new sprite is also held by the autorelease pool. The frame empties the pool, so that the
    // retain count below is the image's reference alone.
    frame();

    ASSERT_EQ(image->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(image, 0));
    EXPECT_EQ(image->getPosition(), cocos2d::CCPoint(30, 40));
    EXPECT_EQ(image->getContentSize(), model->getSize(0));
    auto* holder = dynamic_cast<QVPModelHolding*>(image->getUserObject());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getHeldModel(), model);
    EXPECT_EQ(spriteOf(image)->retainCount(), 1u) << "only the image holds its sprite";
}

// An image without a sprite still has to accept restart, a frame index and updates. A null model,
// in contrast, gives no node at all.
TEST_F(QVPObjectImageTest, AModelWithoutAnImageGivesAnEmptyNodeAndNoModelGivesNone) {
    const auto model = QVModelObjectImage::create();
    QVPObjectImage* image = place(model);
    EXPECT_EQ(image->getChildrenCount(), 0u);
    image->restart();
    image->setFrameIndex(3);
    image->update(1);
    EXPECT_EQ(QVPObjectImage::create(nullptr, 1, true), nullptr);
}

TEST_F(QVPObjectImageTest, OneFrameRunsNoFrameAnimationSoStopLeavesItAloneAndRestartOnlyResetsTheOpacity) {
    QVPObjectImage* image = place(imageModel(1));
    cocos2d::CCSprite* sprite = spriteOf(image);
    EXPECT_EQ(sprite->getActionByTag(kFrameAnimationTag), nullptr);
    // This fade stands for an action that is not the frame animation. It must survive both the
    // stop and the restart, and being ten seconds long it cannot end by itself during the test.
    sprite->runAction(cocos2d::CCFadeTo::create(10, 255));
    image->stopAnimation();
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);

    sprite->setOpacity(10);
    image->restart();
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

TEST_F(QVPObjectImageTest, SeveralFramesAnimateAndStopAndRestartTheirAnimation) {
    QVPObjectImage* image = place(imageModel(5));
    cocos2d::CCSprite* sprite = spriteOf(image);
    ASSERT_NE(sprite->getActionByTag(kFrameAnimationTag), nullptr);
    run(image, 2.0f / 30);
    EXPECT_FALSE(shows(image, 0));

    image->stopAnimation();
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    image->restart();
    EXPECT_NE(sprite->getActionByTag(kFrameAnimationTag), nullptr) << "a stopped animation runs again";

    // The animation has to leave its first frame before the restart, or seeing that frame
    // afterwards would prove nothing.
    run(image, 2.0f / 30);
    image->restart();
    frame();
    EXPECT_TRUE(shows(image, 0)) << "a running animation starts again from its first frame";
    // A restart replaces the running animation; a second one added on top would make the count 2.
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
}

// The index wraps by its remainder: 7 with five frames shows frame 2. The largest 32-bit unsigned
// value, 4294967295, is divisible by 5 and shows frame 0, which it would not if it were first
// turned into a signed -1.
TEST_F(QVPObjectImageTest, ShowsTheFrameOfAnIndexCountedRoundTheFrames) {
    QVPObjectImage* image = place(imageModel(5));
    // A running animation would change the frame by itself and hide the effect of the index.
    image->stopAnimation();
    const struct {
        unsigned index;
        int shown;
    } cases[] = {{0, 0}, {4, 4}, {7, 2}, {std::numeric_limits<unsigned>::max(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        image->setFrameIndex(c.index);
        EXPECT_TRUE(shows(image, c.shown));
    }
}

TEST_F(QVPObjectImageTest, PauseResumeAndStopReachEverySpriteChild) {
    QVPObjectImage* image = place(imageModel(5));
    auto* second = cocos2d::CCSprite::createWithSpriteFrame(frames[1]->spriteFrame());
    image->addChild(second);
    second->runAction(cocos2d::CCFadeTo::create(10, 255));
    // With the tagged action present, stopping clears the untagged fade as well, and the count
    // below drops from 2 to 0. A sprite without the tagged action keeps its fade, as the one-frame
    // test shows.
    second->runAction(cocos2d::CCFadeTo::create(10, 255))->setTag(kFrameAnimationTag);

    image->pauseAnimation();
    run(image, 0.5f);
    EXPECT_TRUE(shows(image, 0)) << "paused";
    image->resumeAnimation();
    run(image, 2.0f / 30);
    EXPECT_FALSE(shows(image, 0)) << "resumed";
    image->stopAnimation();
    EXPECT_EQ(spriteOf(image)->numberOfRunningActions(), 0u);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);
}

// The delay of 3 seconds counts from the restart at 2 seconds, so 2.9 seconds later the image is
// still opaque although 4.9 have passed since its creation. Another 0.2 seconds carry it past the
// delay and start the fade.
TEST_F(QVPObjectImageTest, AutohideFadesOverTwoSecondsOnceItsDelayHasPassedSinceCreationOrRestart) {
    const auto model = imageModel(1);
    model->attribute<QVAttributeFloat>("Autohide")->setValue(3);
    QVPObjectImage* image = place(model);
    cocos2d::CCSprite* sprite = spriteOf(image);

    run(image, 2);
    image->restart();
    run(image, 2.9f);
    EXPECT_FALSE(image->isFadedOut()) << "the restart put the delay off";
    EXPECT_EQ(sprite->getOpacity(), 255);
    run(image, 0.2f);
    EXPECT_TRUE(image->isFadedOut());
    run(image, 1);
    // About half of the two-second fade has passed, so the opacity is near half of 255; the wide
    // bounds allow for the part of a step in which the fade began.
    EXPECT_GT(sprite->getOpacity(), 100);
    EXPECT_LT(sprite->getOpacity(), 155);
    run(image, 1.1f);
    EXPECT_EQ(sprite->getOpacity(), 0);

    // A restart puts off a delay that is still running, but does not undo a fade that has already
    // happened.
    image->restart();
    run(image, 1);
    EXPECT_EQ(sprite->getOpacity(), 0) << "once faded the image stays faded";
}

TEST_F(QVPObjectImageTest, NoPositiveAutohideNeverFades) {
    // NaN is neither positive nor negative, and it must count as no autohide just like 0 and -1.
    for (float autohide : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(autohide);
        const auto model = imageModel(1);
        model->attribute<QVAttributeFloat>("Autohide")->setValue(autohide);
        QVPObjectImage* image = place(model);
        run(image, 4);
        EXPECT_FALSE(image->isFadedOut());
        EXPECT_EQ(spriteOf(image)->getOpacity(), 255);
    }
}

TEST_F(QVPObjectImageTest, TheOpacityFactorMultipliesTheModelsOpacityClampedToOpaque) {
    const struct {
        float opacity;
        float factor;
        unsigned char shown;
    } cases[] = {{1, 0.5f, 127}, {0.8f, 2, 255}, {0.5f, 1, 127}, {1, -1, 0}, {std::nanf(""), 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        const auto model = imageModel(1);
        model->attribute<QVAttributeFloat>("Opacity")->setValue(c.opacity);
        QVPObjectImage* image = place(model);
        image->setOpacityFactor(c.factor);
        // An update of no length applies the factor without advancing any time.
        image->update(0);
        EXPECT_EQ(spriteOf(image)->getOpacity(), c.shown);
    }
}

TEST_F(QVPObjectImageTest, FollowsTheCurvesOfItsTransitionState) {
    const auto model = imageModel(1);
    animate(model->attribute<QVAttributeFloat>("Rotation"), 1, 90);
    animate(model->attribute<QVAttributeFloat>("Opacity"), 1, -0.5f);
    QVPObjectImage* image = place(model);
    image->setTransitionState(1);
    image->update(0.5f);
    image->update(1.0f);
    EXPECT_FLOAT_EQ(image->getRotation(), 90);
    // The curve takes 0.5 off the full opacity, which leaves 127 of 255.
    EXPECT_EQ(spriteOf(image)->getOpacity(), 127);
    image->restart();
    // The restart sets the time of the curves back to zero, and the update of no length shows
    // their values there.
    image->update(0);
    EXPECT_FLOAT_EQ(image->getRotation(), 0) << "the curves start again";
}

class QVPObjectImageEdgeTest : public QVPObjectImageTest {
protected:
    void SetUp() override {
        QVPObjectImageTest::SetUp();
        // The crop comes after the base has set up the display. It makes a stuck position differ
        // from the one in the model.
        cropDesignArea();
    }
};

// The expected position comes from the model, so this checks that the image asks for the right
// one, both when created and when updated, and not how the model works it out. An edge name that
// does not exist is treated the same way.
TEST_F(QVPObjectImageEdgeTest, SticksToItsEdgesAtCreationAndInUpdatesUnlessTold) {
    const struct {
        bool stick;
        const char* edges;
    } cases[] = {{true, "kStickToBottomEdge"}, {true, "kStickToAutoEdge"}, {true, "kNoSuchEdge"}, {false, "kStickToTopEdge"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edges);
        const auto model = imageModel(1);
        model->setPosition(cocos2d::CCPoint(100, 100));
        model->attribute<QVAttributeStringList>("Edge(s) To Stick")->setValue(c.edges);
        model->setStickToEdge(c.stick);
        const cocos2d::CCPoint expected =
            c.stick ? model->getPositionStuckToEdge(c.edges, 0, 0) : model->getPosition(0, 0);
        QVPObjectImage* image = place(model);
        EXPECT_EQ(image->getPosition(), expected);
        // Moving the image away first shows that the update itself puts it back.
        image->setPosition(cocos2d::CCPointZero);
        image->update(0);
        EXPECT_EQ(image->getPosition(), expected);
    }
    const auto model = imageModel(1);
    model->setPosition(cocos2d::CCPoint(100, 100));
    model->attribute<QVAttributeStringList>("Edge(s) To Stick")->setValue("kStickToBottomEdge");
    // If the stuck position equalled the plain one, the cases above could not tell sticking from
    // not sticking.
    EXPECT_NE(model->getPositionStuckToEdge("kStickToBottomEdge", 0, 0), cocos2d::CCPoint(100, 100))
        << "the window crops the design area";
}

} // namespace
