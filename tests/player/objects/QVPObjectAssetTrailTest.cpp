/*
 * Builds a trail, moves its node, runs updates and checks both the list of points and the triangle
 * strip that the drawing backend records. A new position reaches the head at the end of one update
 * and the gap behind it is filled by the next, so a test that needs a filled gap updates twice
 * after the move. Vertices, texture coordinates and uniforms are read from the backend after
 * drawsOf has confirmed how many draws there were.
 */
#include "EffectFixture.h"

#include "player/objects/QVPObjectAssetTrail.h"

#include "model/objects/QVModelObjectTrail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const CCPoint kStart(400, 300);

class QVPObjectAssetTrailTest : public EffectFixture {
protected:
    // A trail of that "Length" at the start, in the world layer (or under the parent), with its points set.
    QVPObjectAssetTrail* trail(float length = 300, CCNode* parent = nullptr) {
        model = QVModelObjectTrail::create();
        model->setPosition(kStart);
        model->attribute<QVAttributeFloat>("Length")->setValue(length);
        QVPObjectAssetTrail* made = QVPObjectAssetTrail::create(model);
        made->setWorldLayer(layer);
        (parent ? parent : layer)->addChild(made);
        made->createPhysicsBody(world, true);
        return made;
    }

    // Returns copies, so a list taken before an update can be compared with one taken after it.
    // Index 0 is the head.
    static std::vector<CCPoint> points(const QVPObjectAssetTrail& made) {
        std::vector<CCPoint> result;
        for (int i = 0; i < made.getPointCount(); ++i) result.push_back(made.getPoint(i));
        return result;
    }

    // Belongs to the trail built last, as each call of trail() replaces it. Tests set further
    // attributes through it once the trail exists, and later updates use the new values.
    std::shared_ptr<QVModelObjectTrail> model;
};

TEST_F(QVPObjectAssetTrailTest, ATrailAtRestDrawsAStripOfTwoVertices) {
    QVPObjectAssetTrail* made = trail();
    made->update(kFrame);
    EXPECT_EQ(made->getPointCount(), 2);
    ASSERT_EQ(drawsOf(*made).size(), 1u);
    const RecordingDrawingBackend::ArrayDraw& draw = backend.arrayDraws()[0];
    EXPECT_EQ(draw.primitive, CCDrawingBackend::Primitive::TriangleStrip);
    // The last point gets no pair of vertices, so two points give 2 * 2 - 2 = 2 vertices.
    EXPECT_EQ(draw.vertices.size(), 2u);
    EXPECT_EQ(draw.texture, made->getTexture()->getName());
    EXPECT_EQ(draw.uniforms.at("u_color"), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(QVPObjectAssetTrailTest, AJumpFillsItsGapWithAtMost31Points) {
    QVPObjectAssetTrail* made = trail();
    made->update(kFrame);
    // The head moves at the end of an update; the next one fills the gap.
    made->setPosition(kStart + CCPoint(1e6f, 0));
    made->update(kFrame);
    made->update(kFrame);
    // At a length of 300 the spacing is 300 / 40 = 7.5, so a gap of a million would ask for over
    // 130000 points. The cap of 31 applies instead, on top of the two points of a trail at rest.
    EXPECT_EQ(made->getPointCount(), 2 + 31);
    const std::vector<CCPoint> filled = points(*made);
    for (size_t i = 2; i + 1 < filled.size(); ++i)
        EXPECT_GT(filled[i - 1].x, filled[i].x) << "in order from the head back along the gap";
    // The jump back brings a second batch of points, enough to reach the limit of the whole list.
    made->setPosition(kStart);
    made->update(kFrame);
    made->update(kFrame);
    EXPECT_EQ(made->getPointCount(), QVPObjectAssetTrail::kMostPoints) << "the oldest points fall off";
}

TEST_F(QVPObjectAssetTrailTest, ALengthOfNoUseFillsNoGaps) {
    // The spacing is a fraction of the length and the texture shift divides by the spacing, so a
    // length of zero or NaN could otherwise spread into the texture coordinates.
    for (float length : {0.0f, -1.0f, kNaN}) {
        QVPObjectAssetTrail* made = trail(length);
        made->update(kFrame);
        made->setPosition(kStart + CCPoint(500, 0));
        made->update(kFrame);
        made->update(kFrame);
        EXPECT_EQ(made->getPointCount(), 2) << length;
        ASSERT_EQ(drawsOf(*made).size(), 1u);
        for (const CCPoint& coordinate : backend.arrayDraws()[0].texCoords)
            EXPECT_TRUE(std::isfinite(coordinate.x)) << "the shift stays finite for " << length;
    }
}

TEST_F(QVPObjectAssetTrailTest, EveryPointButTheHeadDriftsEachUpdate) {
    // A length of 4000 spaces the points 100 apart, so the jump of 800 leaves a handful of points
    // to follow and stays below the cap.
    QVPObjectAssetTrail* made = trail(4000);
    model->attribute<QVAttributeFloat>("Wave Height")->setValue(500);
    made->setRotation(90);
    made->update(kFrame);
    made->setPosition(kStart + CCPoint(0, 800));
    made->update(kFrame);
    made->update(kFrame);
    ASSERT_GT(made->getPointCount(), 3);
    // At a rotation of 90 up is -x and the side +y.
    const CCPoint rise(-50 * 0.0166f, 0);
    const std::vector<CCPoint> before = points(*made);
    made->update(kFrame);
    const std::vector<CCPoint> after = points(*made);
    ASSERT_EQ(after.size(), before.size());
    // The node has not moved since the last update, so the head must be exactly where it was.
    EXPECT_EQ(after[0], before[0]);
    for (size_t i = 1; i < after.size(); ++i) {
        const CCPoint expected = before[i] + CCPoint(0, made->getWave(int(i))) + rise;
        EXPECT_NEAR(after[i].x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(after[i].y, expected.y, 1e-3f) << i;
    }
}

TEST_F(QVPObjectAssetTrailTest, TheStripTapersAlongThePointsWithShiftedTextureCoordinates) {
    QVPObjectAssetTrail* made = trail();
    model->attribute<QVAttributeFloat>("Start Width")->setValue(20);
    model->attribute<QVAttributeFloat>("End Width")->setValue(4);
    made->update(kFrame);
    made->setPosition(kStart + CCPoint(100, 0));
    made->update(kFrame);
    made->update(kFrame);
    made->setPosition(kStart + CCPoint(103, 0));
    made->update(kFrame);
    ASSERT_EQ(drawsOf(*made).size(), 1u);
    const RecordingDrawingBackend::ArrayDraw& draw = backend.arrayDraws()[0];
    const std::vector<CCPoint> at = points(*made);
    ASSERT_EQ(draw.vertices.size(), 2 * at.size() - 2);
    const float step = 300.0f / 40;
    // If the head were 3 away from the next point, the shift would be (7.5 - 3) / 7.5 * 0.025 =
    // 0.015. The first u is then -0.015 and its half width 20 * 1.015 - 4 * 0.015 = 20.24,
    // slightly more than the start width.
    const float shift = (step - at[0].getDistance(at[1])) / step * 0.025f;
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const float u = float(i) / 39 - shift;
        EXPECT_NEAR(draw.texCoords[2 * i].x, u, 1e-6f) << i;
        EXPECT_EQ(draw.texCoords[2 * i].y, 0);
        EXPECT_EQ(draw.texCoords[2 * i + 1].y, 1);
        const float halfWidth = 20 * (1 - u) + 4 * u;
        EXPECT_NEAR(draw.vertices[2 * i].getDistance(draw.vertices[2 * i + 1]), 2 * halfWidth, 1e-3f) << i;
    }
}

TEST_F(QVPObjectAssetTrailTest, ItsPointsAreDrawnWhereTheyLieHoweverItsParentIsTurned) {
    TestAsset* parent = place(boxModel(kStart));
    parent->setRotation(90);
    parent->setScale(2);
    layer->setPosition(CCPoint(-50, 20));
    QVPObjectAssetTrail* made = trail(300, parent);
    made->setPosition(CCPointZero);
    made->update(kFrame);
    ASSERT_TRUE(made->isVisible());
    ASSERT_EQ(drawsOf(*scene).size(), 1u);
    const std::vector<float> modelView = backend.arrayDraws()[0].uniforms.at("CC_MVMatrix");
    // Column-major, with the translation in elements 12 and 13. Only the layer's offset may
    // appear: the parent's rotation and scale must cancel out, because the points are already in
    // the layer's coordinates.
    const float layerAt[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -50, 20, 0, 1};
    ASSERT_EQ(modelView.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(modelView[i], layerAt[i], 1e-3f) << i;
}

TEST_F(QVPObjectAssetTrailTest, AFollowingTrailTakesOverItsParentsEnd) {
    TestAsset* parent = place(boxModel(kStart));
    QVPObjectAssetTrail* made = trail(300, parent);
    made->setFollowingNode(true);
    // The parent drops its reference when it removes the trail, so without this one the checks
    // below could read a freed object.
    made->retain();
    parent->update(kFrame);
    parent->setState(QVPObject::kStateDestroyed);
    parent->update(kFrame);
    EXPECT_EQ(made->getState(), QVPObject::kStateDestroyed);
    EXPECT_EQ(made->getParent(), nullptr) << "the parent took it out";
    EXPECT_TRUE(drawsOf(*made).empty());
    made->release();
}

TEST_F(QVPObjectAssetTrailTest, WithoutItsTextureNothingIsDrawn) {
    // The image goes before the trail is made, so neither its creation nor its update finds a file
    // to load.
    std::filesystem::remove(folder.path() / "data/fx/trailMap.png");
    QVPObjectAssetTrail* made = trail();
    made->update(kFrame);
    EXPECT_EQ(made->getTexture(), nullptr);
    EXPECT_TRUE(drawsOf(*made).empty());
}

} // namespace
