/*
 * Checks four free helpers of the world code: the closest point on a line, the offset of the
 * visible area, a sprite of one colour and one-dimensional noise. The geometry and noise tests are
 * pure calculation, while the offset and sprite tests mostly use a scene graph fixture with a
 * view. Offsets are compared with the director's own answer and with values worked out by hand.
 */
#include "player/world/QVPWorldUtilities.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "engine/SceneGraphTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

// The line runs through a and b, p is the point to project and expected its foot. The tolerance is
// set per case because float rounding grows with long lines such as the one of 20000 points.
struct LineCase {
    CCPoint a, b, p, expected;
    float tolerance;
};

TEST(ClosestPointOnLineTest, GivesTheFootOfThePerpendicular) {
    const LineCase cases[] = {
        {{0, 0}, {10, 10}, {3, 3}, {3, 3}, 1e-4f},          // already on the line
        {{-4, 7}, {12, -1}, {4, 3}, {4, 3}, 1e-4f},         // on a slanted line
        {{0, 2}, {10, 2}, {5, 9}, {5, 2}, 1e-4f},           // horizontal
        {{5, -10000}, {5, 10000}, {-300, 42}, {5, 42}, 1e-3f}, // vertical, as a vertical play direction builds it
        {{5, 0}, {5, 1}, {8, 0.5f}, {5, 0.5f}, 1e-4f},      // a short vertical segment
        {{0, 0}, {2, 4}, {5, 0}, {1, 2}, 1e-4f},
    };
    // In the last case p projects onto (2, 4) with 5 * 2 + 0 * 4 = 10 over a squared length of 20,
    // so the foot lies halfway, at (1, 2).
    for (const LineCase& c : cases) {
        const CCPoint q = closestPointOnLine(c.a, c.b, c.p);
        EXPECT_NEAR(q.x, c.expected.x, c.tolerance) << c.p.x << ", " << c.p.y;
        EXPECT_NEAR(q.y, c.expected.y, c.tolerance) << c.p.x << ", " << c.p.y;
    }
}

class ContentOffsetTest : public SceneGraphTest {};

// The camera reads the director's offset, culling and visibility this one:
// both must name the same place for every fit and frame.
TEST_F(ContentOffsetTest, AgreesWithTheDirectorForEveryPolicy) {
    const ResolutionPolicy policies[] = {kResolutionExactFit,     kResolutionNoBorder,    kResolutionShowAll,
                                         kResolutionFixedHeight, kResolutionFixedWidth, kResolutionUnKnown};
    const CCSize frames[] = {{1136, 640}, {960, 640}, {1024, 768}, {640, 1136}, {2000, 600}, {1920, 1080}};
    for (ResolutionPolicy policy : policies) {
        for (const CCSize& frame : frames) {
            // The frame size comes first, because setDesignResolutionSize works out the scale from
            // the frame that is set at that moment.
            view.setFrameSize(frame.width, frame.height);
            view.setDesignResolutionSize(960, 640, policy);
            const CCPoint ours = getContentOffset();
            const CCPoint director = CCDirector::sharedDirector()->contentOffset();
            SCOPED_TRACE(testing::Message() << "policy " << policy << ", frame " << frame.width << " x " << frame.height);
            EXPECT_NEAR(ours.x, director.x, 1e-3f);
            EXPECT_NEAR(ours.y, director.y, 1e-3f);
            // Only the no-border fit lets the design area overflow the frame; for the others the
            // offset must be exactly zero.
            if (policy != kResolutionNoBorder) {
                EXPECT_EQ(ours, CCPointZero);
            }
        }
    }
}

TEST_F(ContentOffsetTest, CropsOnlyTheAxisThatOverflows) {
    // Frame and design area have the same shape, so nothing overflows.
    view.setFrameSize(960, 640);
    view.setDesignResolutionSize(960, 640, kResolutionNoBorder);
    EXPECT_EQ(getContentOffset(), CCPointZero);

    view.setFrameSize(1136, 640); // wider: the design area's top and bottom are cropped
    view.setDesignResolutionSize(960, 640, kResolutionNoBorder);
    const CCPoint wide = getContentOffset();
    EXPECT_FLOAT_EQ(wide.x, 0);
    // The larger scale wins, 1136 / 960 = 1.183. That leaves 540.8 of the 640 design points
    // visible, and half the difference is about -49.6.
    EXPECT_NEAR(wide.y, (640 / (1136.0f / 960) - 640) * 0.5f, 1e-3f);
    EXPECT_LT(wide.y, 0);

    view.setFrameSize(1024, 768); // narrower: the sides are cropped
    view.setDesignResolutionSize(960, 640, kResolutionNoBorder);
    const CCPoint narrow = getContentOffset();
    // Here the height sets the scale, 768 / 640 = 1.2, so 853.3 of 960 points are visible and the
    // offset is about -53.3.
    EXPECT_NEAR(narrow.x, (1024 / 1.2f - 960) * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(narrow.y, 0);
}

TEST(ContentOffsetWithoutViewTest, IsZero) {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* previous = director->getOpenGLView();
    // The director is shared by the whole process, so its view has to be put back. The check is an
    // EXPECT, not an ASSERT, so that a failure still reaches the line restoring it.
    director->setOpenGLView(nullptr);
    EXPECT_EQ(getContentOffset(), CCPointZero);
    director->setOpenGLView(previous);
}

class SolidColorSpriteTest : public SceneGraphTest {};

TEST_F(SolidColorSpriteTest, StretchesOnePixelOverItsSize) {
    CCSprite* sprite = createSolidColorSprite(CCSize(30, 12), ccColor4B{10, 20, 30, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->retainCount(), 1u); // autoreleased
    EXPECT_EQ(sprite->getContentSize(), CCSize(30, 12));
    EXPECT_EQ(sprite->getTextureRect(), CCRect(0, 0, 30, 12));
    const CCTexture2D* texture = sprite->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 1u);
    EXPECT_EQ(texture->getPixelsHigh(), 1u);
    // The single pixel claims the full size as its content size, so a texture rectangle of 30 x 12
    // covers exactly that pixel.
    EXPECT_EQ(texture->getContentSize(), CCSize(30, 12));
    // The colour bytes stay as given even with alpha 0; multiplying them by alpha would have
    // turned them into zeros.
    EXPECT_EQ(texture->getPixels(), (std::vector<unsigned char>{10, 20, 30, 0}));
    EXPECT_EQ(texture->retainCount(), 1u); // held by the sprite only
}

TEST(Noise1DTest, IsZeroAtEveryInteger) {
    // Includes negative numbers, multiples of 256 and their neighbours, and 3e9, which is past the
    // signed 32-bit range.
    for (double x : {0.0, 1.0, -1.0, 17.0, 255.0, 256.0, 1000.0, -4095.0, -4096.0, 1e6, 3e9})
        EXPECT_EQ(noise1D(x), 0.0) << x;
}

TEST(Noise1DTest, IsContinuousAndRepeatable) {
    // Stands in for the value at -100, where the walk begins; both are integers, so both give 0.
    double previous = noise1D(0.0);
    double largest = 0;
    // Steps of 0.025 from just above -100 to 156 cover one whole period of 256.
    for (int step = 1; step <= 40 * 256; ++step) {
        const double x = step / 40.0 - 100.0; // through integers, from below zero
        const double value = noise1D(x);
        EXPECT_LT(std::fabs(value - previous), 0.2) << x;
        EXPECT_LE(std::fabs(value), 1.0) << x;
        EXPECT_EQ(value, noise1D(x));
        // Guards against a function that returns 0 everywhere, which would pass the other checks.
        largest = std::max(largest, std::fabs(value));
        previous = value;
    }
    EXPECT_GT(largest, 0.01); // not flat
}

TEST(Noise1DTest, RepeatsEvery256AtAnySize) {
    // These fractions are exact in binary and stay exact after a large period is added, which is
    // why the results can be compared for equality.
    for (double fraction : {0.25, 0.5, 0.875}) {
        const double reference = noise1D(fraction);
        // 3·10^9 + 4096 lies past 32-bit integers; 3·10^9 is a multiple of 256.
        for (double period : {256.0, 256.0 * 1000, 256.0 * 8e6, 3e9})
            EXPECT_EQ(noise1D(fraction + period), reference) << fraction << " + " << period;
    }
}

TEST(Noise1DTest, NonFiniteInputGivesZero) {
    for (double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(noise1D(x), 0.0);
    // Finite but far beyond any 64-bit integer; the result only has to be finite.
    EXPECT_TRUE(std::isfinite(noise1D(1e300)));
    EXPECT_TRUE(std::isfinite(noise1D(-1e300)));
}

} // namespace
