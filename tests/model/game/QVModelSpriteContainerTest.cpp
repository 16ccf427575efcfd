/*
 * Checks a container whose sprite children act as animation frames: picking a frame by time or
 * index, building a sprite that plays the frames, and keeping the frame list in step with the
 * children. Most tests make frames, load them into an atlas when real sprite frames are needed,
 * and wrap them with a chosen animation speed. Sprites from the container carry a reference for
 * the caller, so the tests release each one. The remaining tests cover change notices, clones and
 * the two stored forms.
 */
#include "model/game/QVModelSpriteContainer.h"
#include "model/game/QVModelSound.h"

#include "MediaModelTest.h"
#include "support/PackRecord.h"
#include "support/model/KeyTable.h"
#include "support/model/RecordingListener.h"
#include "support/model/TestModels.h"

#include "model/QVAttributeSprite.h"
#include "model/QVKeyDictionary.h"

#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCRepeat.h"
#include "CCRepeatForever.h"
#include "CCSprite.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Sprites = std::vector<std::shared_ptr<QVModelSprite>>;

// The tests compare captured standard error with these texts exactly, line break included, so a
// message logged twice fails as well.
constexpr const char* kNoSpritesLog = "QVBaseModelSpriteContainer::getSprite - no sprites are contained\n";
constexpr const char* kNoFrameLog =
    "QVBaseModelSpriteContainer::getSprite - a sprite model does not contain a sprite\n";

class QVModelSpriteContainerTest : public MediaModelTest {
protected:
    // The frames keep the order of the list, which is the order the animation plays them in.
    static std::shared_ptr<QVModelSpriteContainer> containerOf(const Sprites& frames, float speed = 1) {
        const auto container = QVModelSpriteContainer::create();
        container->attribute<QVAttributeFloat>("Animation Speed")->setValue(speed);
        for (const auto& frame : frames) {
            container->addChild(frame);
        }
        return container;
    }

    // The frame animation a sprite runs, or null.
    static cocos2d::CCAnimation* animationOf(cocos2d::CCSprite* sprite) {
        // The action is looked up by the container's tag. A sprite without one gives a null
        // action, both casts then yield null, and the result is null, which stands for a still
        // sprite. The inner action is cast without a check, so only a frame animation may use this
        // tag.
        cocos2d::CCAction* action = sprite->getActionByTag(QVBaseModelSpriteContainer::kFrameAnimationTag);
        if (auto* once = dynamic_cast<cocos2d::CCRepeat*>(action)) {
            return static_cast<cocos2d::CCAnimate*>(once->getInnerAction())->getAnimation();
        }
        if (auto* forever = dynamic_cast<cocos2d::CCRepeatForever*>(action)) {
            return static_cast<cocos2d::CCAnimate*>(forever->getInnerAction())->getAnimation();
        }
        return nullptr;
    }

    // Which frame the sprite shows after each tick.
    std::vector<int> framesOver(cocos2d::CCSprite* sprite, const Sprites& frames, int ticks, float seconds) {
        // Actions are paused on a node outside a running scene, so the sprite has to join the
        // scene before the ticks can move its animation.
        scene->addChild(sprite);
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            director()->tick(seconds);
            // The value -1 remains when the sprite shows none of the given frames, so an
            // unexpected picture is not mistaken for frame 0.
            int index = -1;
            for (size_t f = 0; f < frames.size(); ++f) {
                if (sprite->isFrameDisplayed(frames[f]->spriteFrame())) {
                    index = static_cast<int>(f);
                }
            }
            shown.push_back(index);
        }
        return shown;
    }

    // Hands back the caller's reference that getSprite gives.
    static void releaseSprite(cocos2d::CCSprite* sprite) {
        ASSERT_NE(sprite, nullptr);
        sprite->release();
    }
};

// The index is time × 30 × speed, rounded down and wrapped at the number of frames. At speed 1,
// 0.11 s gives 3.3 and so frame 3, and 0.134 s gives 4.02, which wraps to 0; at speed 2, 0.034 s
// gives 2.04 and so frame 2. Negative, NaN, infinite or huge times and a negative speed all fall
// back to frame 0.
TEST_F(QVModelSpriteContainerTest, TheFrameShownAtATimeRunsAtThirtyFramesASecondTimesTheSpeed) {
    const Sprites frames = sprites(4);
    struct Case {
        float speed;
        float time;
        int frame;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    for (const Case& c : {Case{1, 0, 0}, Case{1, 0.034f, 1}, Case{1, 0.11f, 3}, Case{1, 0.134f, 0},
                          Case{2, 0.034f, 2}, Case{1, -0.05f, 0}, Case{1, std::nanf(""), 0},
                          Case{1, infinity, 0}, Case{1, 1e30f, 0}, Case{-1, 0.1f, 0}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " time " << c.time);
        const auto container = containerOf(frames, c.speed);
        EXPECT_EQ(container->frameSizeAt(c.time), frames[c.frame]->getSize());
        EXPECT_EQ(container->frameSourceSizeAt(c.time), frames[c.frame]->getSourceSize());
    }
    // Without frames the size is zero and no frame is looked up.
    EXPECT_EQ(QVModelSpriteContainer::create()->frameSizeAt(0.5f), cocos2d::CCSize(0, 0));
    EXPECT_EQ(QVModelSpriteContainer::create()->frameSourceSizeAt(0.5f), cocos2d::CCSize(0, 0));
}

// The two lookups treat an index past the end differently. With four frames, sprite frame 5 wraps
// to 5 mod 4 = 1, while texture 4 is null.
TEST_F(QVModelSpriteContainerTest, SpriteFramesCountRoundTheFramesAndTexturesStopAtTheLast) {
    const Sprites frames = sprites(4);
    loadAtlas(frames);
    // Only the last frame gets an image file of its own, as it is the only one whose texture is
    // read.
    folder.writePng(frames[3]->imagePath(), 2, 2, cocos2d::ccc4(0, 255, 0, 255));
    const auto container = containerOf(frames);

    EXPECT_EQ(container->getSpriteFrame(5), frames[1]->spriteFrame());
    EXPECT_EQ(container->getSpriteFrame(3), frames[3]->spriteFrame());
    EXPECT_EQ(container->textureAt(3), frames[3]->texture());
    // Without this check the comparison above would also pass if both sides were null.
    EXPECT_NE(container->textureAt(3), nullptr);
    EXPECT_EQ(container->textureAt(4), nullptr);
}

// Each of the two sprite calls logs under its own method name, so the captures are kept apart. The
// texture lookup is only checked for its null result.
TEST_F(QVModelSpriteContainerTest, AnEmptyContainerGivesNothingAndSaysSo) {
    const auto empty = QVModelSpriteContainer::create();
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty->getSprite(1, true), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoSpritesLog);
    testing::internal::CaptureStderr();
    EXPECT_EQ(empty->getSpriteFrame(0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "QVBaseModelSpriteContainer::getSpriteFrame - no sprites are contained\n");
    EXPECT_EQ(empty->textureAt(0), nullptr);
}

TEST_F(QVModelSpriteContainerTest, AOneFrameContainerGivesAStillSpriteThatTheCallerHolds) {
    const Sprites frames = sprites(1);
    loadAtlas(frames);
    // The container is held only by a temporary pointer here, and the sprite is used after that
    // pointer is gone, so the sprite must stand on its own reference.
    cocos2d::CCSprite* sprite = containerOf(frames)->getSprite(1, true);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->retainCount(), 2u) << "the autorelease pool's and the caller's";
    EXPECT_EQ(sprite->getAnchorPoint(), cocos2d::CCPoint(0.5f, 0.5f));
    // One frame gives nothing to animate, so no action is started even though looping was asked
    // for.
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    releaseSprite(sprite);
}

TEST_F(QVModelSpriteContainerTest, AFrameAnimationRunsOnceOrForEverUnderTag76) {
    const Sprites frames = sprites(3);
    loadAtlas(frames);
    const auto container = containerOf(frames);

    cocos2d::CCSprite* once = container->getSprite(0.5f, false);
    ASSERT_NE(once, nullptr);
    // The tag is written as a number here, while the helper uses the container's constant, so
    // changing the constant fails this test.
    ASSERT_TRUE(dynamic_cast<cocos2d::CCRepeat*>(once->getActionByTag(76)));
    EXPECT_THAT(animationOf(once)->getFrames(),
                ElementsAre(frames[0]->spriteFrame(), frames[1]->spriteFrame(), frames[2]->spriteFrame()));
    // A frame every 1/15 s: ticks of 0.09 s land on frames 1.35, 2.7 and 4.05.
    EXPECT_EQ(framesOver(once, frames, 4, 0.09f), (std::vector<int>{0, 1, 2, 2}));
    releaseSprite(once);

    cocos2d::CCSprite* forever = container->getSprite(0.5f, true);
    ASSERT_NE(forever, nullptr);
    ASSERT_TRUE(dynamic_cast<cocos2d::CCRepeatForever*>(forever->getActionByTag(76)));
    // At 4.05 the loop has begun again: 4.05 − 3 = 1.05, which is frame 1.
    EXPECT_EQ(framesOver(forever, frames, 4, 0.09f), (std::vector<int>{0, 1, 2, 1}));
    releaseSprite(forever);
}

// The delay is 1/30 s divided by the speed factor and by the animation speed, so factor 3 and
// speed 2 give 1/180 s. When either is zero, negative or NaN no usable delay exists, and the
// sprite comes back without an action but not as null.
TEST_F(QVModelSpriteContainerTest, TheFrameDelayFollowsSpeedFactorAndAnimationSpeedAndNoSpeedIsStill) {
    const Sprites frames = sprites(2);
    loadAtlas(frames);
    struct Case {
        float factor;
        float speed;
        float delay; // 0: a still sprite
    };
    for (const Case& c :
         {Case{1, 1, static_cast<float>(1.0 / 30)}, Case{2, 1, static_cast<float>(1.0 / 60)},
          Case{1, 0.5f, static_cast<float>(1.0 / 15)}, Case{3, 2, static_cast<float>(1.0 / 30 / 3 / 2)},
          Case{0, 1, 0}, Case{1, 0, 0}, Case{-1, 1, 0}, Case{1, std::nanf(""), 0}}) {
        SCOPED_TRACE(testing::Message() << "factor " << c.factor << " speed " << c.speed);
        cocos2d::CCSprite* sprite = containerOf(frames, c.speed)->getSprite(c.factor, true);
        ASSERT_NE(sprite, nullptr);
        if (c.delay == 0) {
            EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        } else {
            ASSERT_NE(animationOf(sprite), nullptr);
            // This comparison is exact, so the expected values are worked out in double and
            // narrowed to float only at the end. Changing the order or precision of the divisions
            // could break it by a rounding step.
            EXPECT_EQ(animationOf(sprite)->getDelayPerUnit(), c.delay);
        }
        releaseSprite(sprite);
    }
}

// Only frames 0 and 2 are in the cache. A missing first frame gives no sprite at all, even when a
// later one is present; a missing later frame is left out of the animation. Each call here meets
// one missing frame and logs one line.
TEST_F(QVModelSpriteContainerTest, FramesMissingFromTheCacheAreReportedAndSkipped) {
    const Sprites frames = sprites(3);
    loadAtlas({frames[0], frames[2]});

    testing::internal::CaptureStderr();
    EXPECT_EQ(containerOf({frames[1], frames[0]})->getSprite(1, true), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoFrameLog);

    testing::internal::CaptureStderr();
    cocos2d::CCSprite* skipping = containerOf(frames)->getSprite(1, true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNoFrameLog);
    ASSERT_NE(skipping, nullptr);
    EXPECT_THAT(animationOf(skipping)->getFrames(),
                ElementsAre(frames[0]->spriteFrame(), frames[2]->spriteFrame()));
    releaseSprite(skipping);

    testing::internal::CaptureStderr();
    cocos2d::CCSprite* still = containerOf({frames[0], frames[1]})->getSprite(1, true);
    // The text is dropped; reading it ends the capture, which would otherwise stay open into the
    // next test.
    testing::internal::GetCapturedStderr();
    ASSERT_NE(still, nullptr);
    // Of two frames only one is left, so the sprite is still, like that of a one-frame container.
    EXPECT_EQ(still->numberOfRunningActions(), 0u);
    releaseSprite(still);
}

// A child that is no sprite is not listed, and adding a frame that is already a child neither
// repeats nor moves it. Removing one child or clearing them all updates the list too.
TEST_F(QVModelSpriteContainerTest, TheFramesAreTheSpriteChildrenInTheirOrder) {
    const Sprites frames = sprites(3);
    const auto container = containerOf(frames);
    container->addChild(QVModelSound::create());
    container->addChild(frames[1]);
    EXPECT_THAT(container->frames(), ElementsAre(frames[0], frames[1], frames[2]));

    container->removeChild(frames[1]);
    EXPECT_THAT(container->frames(), ElementsAre(frames[0], frames[2]));
    container->clearChildren();
    EXPECT_THAT(container->frames(), IsEmpty());
}

TEST_F(QVModelSpriteContainerTest, ExcludedFromAtlasNotifiesOnlyWhenItChanges) {
    const auto container = QVModelSpriteContainer::create();
    RecordingListener listener;
    container->addListener(&listener);
    // The flag is false from the start, so setting it to false is no change and sends no notice.
    container->setExcludedFromAtlas(false);
    EXPECT_THAT(listener.notices, IsEmpty());
    container->setExcludedFromAtlas(true);
    EXPECT_TRUE(container->attribute<QVAttributeBool>("Excluded From Atlas")->value());
    EXPECT_EQ(listener.notices.size(), 1u);
    // The listener is a local declared after the container and so is destroyed first; it must be
    // unregistered before that.
    container->removeListener(&listener);
}

// The flag reaches the container at two moments: when a container is linked to an attribute whose
// flag is already set, and when the flag changes while the link exists.
TEST_F(QVModelSpriteContainerTest, ASpriteLinkPassesItsExcludedFromAtlasFlagOn) {
    const auto owner = TestModelPlain::create();
    auto* image = new QVAttributeSprite("Image", owner.get());
    image->setExcludedFromAtlas(true);
    const auto container = QVModelSpriteContainer::create();
    image->setModel(container);
    EXPECT_EQ(image->value(), container);
    EXPECT_TRUE(container->attribute<QVAttributeBool>("Excluded From Atlas")->value());
    image->setExcludedFromAtlas(false);
    EXPECT_FALSE(container->attribute<QVAttributeBool>("Excluded From Atlas")->value());
}

// A shallow clone lists the very same frame objects as its source, while a deep clone has copies.
// In the deep case the frame list must point at the clone's own children, since a list copied from
// the source would still name the old frames.
TEST_F(QVModelSpriteContainerTest, ClonesCopyTheValuesAndListTheirOwnChildren) {
    const Sprites frames = sprites(2);
    const auto source = containerOf(frames, 2);
    source->attribute<QVAttributeFloat>("Duration")->setValue(1.5f);

    const auto shallow = std::static_pointer_cast<QVModelSpriteContainer>(source->clone(false, false));
    EXPECT_THAT(shallow->frames(), ElementsAre(frames[0], frames[1]));
    EXPECT_EQ(shallow->attribute<QVAttributeFloat>("Animation Speed")->value(), 2);
    EXPECT_EQ(shallow->attribute<QVAttributeFloat>("Duration")->value(), 1.5f);
    EXPECT_EQ(shallow->getOffset(), cocos2d::CCPoint(0, 0));

    const auto deep = std::static_pointer_cast<QVModelSpriteContainer>(source->clone(true, false));
    ASSERT_EQ(deep->frames().size(), 2u);
    EXPECT_EQ(deep->frames(),
              (QVModelSpriteContainer::Frames{castModel<QVModelSprite>(deep->children()[0]),
                                              castModel<QVModelSprite>(deep->children()[1])}));
    EXPECT_NE(deep->frames()[0], frames[0]);
    EXPECT_EQ(deep->frames()[1]->getSize(), frames[1]->getSize());
    // Cloning must leave the source's list as it was.
    EXPECT_THAT(source->frames(), ElementsAre(frames[0], frames[1]));
}

TEST_F(QVModelSpriteContainerTest, PackAndDictionaryFormsRebuildTheFramesFromTheChildren) {
    const Sprites frames = sprites(2);
    const auto source = containerOf(frames, 2);
    // The sound sits between the two frames, so rebuilding must sort the children by kind: three
    // children come back, but only two of them are frames.
    source->insertChild(QVModelSound::create(), 1);
    controller.addModel(source, QVModelController::kAppend);
    // The keys have to be installed before anything is packed, as the packed form refers to names
    // through the key dictionary.
    installKeysOf({source.get()});

    const auto packed = QVModelSpriteContainer::create();
    unpackBytes(*packed, packedBytes(*source));
    // Values and connections are read in two steps, and the children come with the second. The
    // frames compared below are the original objects, so the connections refer to the children and
    // do not copy them.
    unpackConnectionBytes(*packed, packedConnectionBytes(*source));

    const auto loaded = QVModelSpriteContainer::create();
    loaded->loadFromDictionary(source->saveToDictionary());
    loaded->loadConnectionsFromDictionary(source->saveConnectionsToDictionary());

    for (const auto& copy : {packed, loaded}) {
        EXPECT_EQ(copy->id(), source->id());
        EXPECT_EQ(copy->attribute<QVAttributeFloat>("Animation Speed")->value(), 2);
        EXPECT_EQ(copy->children().size(), 3u);
        EXPECT_THAT(copy->frames(), ElementsAre(frames[0], frames[1]));
    }
    // The key dictionary is static, so keys left here would carry over into later tests.
    QVKeyDictionary::clear();
}

} // namespace
