#include "FramePixel.h"
#include "gui/DesignWindowTest.h"
#include "player/world/GLESDebugDraw.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/DebugDrawnWorld.h"

#include "CCDirector.h"
#include "CCScene.h"
#include "CCShaderCache.h"

#include <GL/glew.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

using namespace cocos2d;

namespace {


// Runs its drawing inside the frame, where the scene's matrices are set.
class DrawingNode : public CCNode {
public:
    static DrawingNode* create(std::function<void()> drawing) {
        auto* node = new DrawingNode();
        node->m_drawing = std::move(drawing);
        node->autorelease();
        return node;
    }
    void draw() override { m_drawing(); }

private:
    std::function<void()> m_drawing;
};

// One point is one pixel, so one physics unit is 20 pixels.
class GLESDebugDrawWindowTest : public DesignWindowTest {
protected:
    void TearDown() override {
        ::unsetenv("QV_DEBUG_DRAW");
        DesignWindowTest::TearDown();
    }

    // Draws one frame and reads the pixel at (x, y) from the bottom left.
    static Rgb drawnPixel(int x, int y) {
        director()->tick(0);
        return framePixel(x, y);
    }

};

// Channels may differ by rounding.
testing::AssertionResult near(const Rgb& actual, const Rgb& expected) { return nearColour(actual, expected, 2); }

TEST_F(GLESDebugDrawWindowTest, ASolidPolygonIsFilledInHalfItsColourAndOutlinedInTheWholeColour) {
    GLESDebugDraw debugDraw;
    // Corners on pixel centres (40.5 to 160.5 points), so the outline covers whole pixels.
    const b2Vec2 square[4] = {{2.025f, 2.025f}, {8.025f, 2.025f}, {8.025f, 8.025f}, {2.025f, 8.025f}};
    m_scene->addChild(DrawingNode::create([&] { debugDraw.DrawSolidPolygon(square, 4, b2Color(0.8f, 0.4f, 1.0f)); }));
    EXPECT_TRUE(near(drawnPixel(100, 100), {102, 51, 128})) << "the fill";
    EXPECT_TRUE(near(framePixel(100, 40), {204, 102, 255})) << "the bottom side";
    EXPECT_TRUE(near(framePixel(40, 100), {204, 102, 255})) << "the left side";
    EXPECT_TRUE(near(framePixel(20, 20), {0, 0, 0})) << "outside";
}

TEST_F(GLESDebugDrawWindowTest, KeepsDrawingAfterTheShaderCacheIsPurged) {
    GLESDebugDraw debugDraw;
    CCShaderCache::purgeSharedShaderCache();
    const b2Vec2 square[4] = {{2.025f, 2.025f}, {8.025f, 2.025f}, {8.025f, 8.025f}, {2.025f, 8.025f}};
    m_scene->addChild(DrawingNode::create([&] { debugDraw.DrawSolidPolygon(square, 4, b2Color(1, 1, 1)); }));
    EXPECT_TRUE(near(drawnPixel(100, 100), {128, 128, 128}));
}

TEST_F(GLESDebugDrawWindowTest, ASolidCircleShowsItsAxis) {
    GLESDebugDraw debugDraw;
    m_scene->addChild(DrawingNode::create(
        [&] { debugDraw.DrawSolidCircle(b2Vec2(5.025f, 5.025f), 3, b2Vec2(1, 0), b2Color(0, 1, 0)); }));
    EXPECT_TRUE(near(drawnPixel(100, 120), {0, 128, 0})) << "the fill";
    EXPECT_TRUE(near(framePixel(140, 100), {0, 255, 0})) << "the axis";
}

// A static body's shape in Box2D's colour for static bodies (0.5, 0.9, 0.5).
TEST_F(GLESDebugDrawWindowTest, TheWorldLayerDrawsItsWorldOnlyWhenTheSwitchIsSet) {
    DebugDrawnWorld drawn(b2Vec2(3, 3));

    QVPGameFieldCamera* camera = QVPGameFieldCamera::create();
    camera->setDebugDrawWorld(&drawn.world);
    camera->setPosition(CCPoint(100, 0)); // the shapes move with the layer
    m_scene->addChild(camera);
    EXPECT_TRUE(near(drawnPixel(160, 60), {0, 0, 0})) << "without the switch";

    ::setenv("QV_DEBUG_DRAW", "1", 1);
    EXPECT_TRUE(near(drawnPixel(160, 60), {64, 115, 64}));
    EXPECT_TRUE(near(framePixel(60, 60), {0, 0, 0})) << "where the body would be without the layer's position";
    ::setenv("QV_DEBUG_DRAW", "0", 1);
    EXPECT_TRUE(near(drawnPixel(160, 60), {0, 0, 0}));
}

} // namespace
