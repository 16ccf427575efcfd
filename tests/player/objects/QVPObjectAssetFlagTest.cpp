/*
 * Checks the triangle strip that a flag draws, as captured by a recording backend. A flag is built
 * from its model, attached to the layer and given a body, then updated and drawn one frame at a
 * time. The tests compare the strip with the formula for a flat band, and two successive strips
 * with each other.
 */
#include "EffectFixture.h"

#include "player/objects/QVPObjectAssetFlag.h"

#include "model/objects/QVModelObjectFlag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kFrame = 1.0f / 60;

class QVPObjectAssetFlagTest : public EffectFixture {
protected:
    QVPObjectAssetFlag* flag(float waveHeight, float speed) {
        model = QVModelObjectFlag::create();
        model->setPosition(CCPoint(400, 300));
        model->attribute<QVAttributeFloat>("Wave Height")->setValue(waveHeight);
        model->attribute<QVAttributeFloat>("Speed")->setValue(speed);
        model->attribute<QVAttributeFloat>("Start Width")->setValue(30);
        model->attribute<QVAttributeFloat>("End Width")->setValue(10);
        model->attribute<QVAttributeFloat>("Length")->setValue(200);
        QVPObjectAssetFlag* made = QVPObjectAssetFlag::create(model);
        made->setWorldLayer(layer);
        layer->addChild(made);
        made->createPhysicsBody(world, true);
        return made;
    }

    // The band after one more update.
    std::vector<CCPoint> band(QVPObjectAssetFlag& made) {
        // An empty result stands for any number of draws other than one, so callers check the size
        // before they index.
        made.update(kFrame);
        const std::vector<RecordingDrawingBackend::ArrayDraw>& draws = drawsOf(made);
        return draws.size() == 1 ? draws[0].vertices : std::vector<CCPoint>();
    }

    std::shared_ptr<QVModelObjectFlag> model;
};

TEST_F(QVPObjectAssetFlagTest, WithoutAWaveTheBandIsFlatAndTapers) {
    QVPObjectAssetFlag* made = flag(0, 100);
    const std::vector<CCPoint> vertices = band(*made);
    ASSERT_EQ(vertices.size(), 40u);
    const RecordingDrawingBackend::ArrayDraw& draw = backend.arrayDraws()[0];
    EXPECT_EQ(draw.primitive, CCDrawingBackend::Primitive::TriangleStrip);
    for (int k = 0; k < 20; ++k) {
        const float t = k / 20.0f;
        // The widths count from the middle line to each edge. At k = 10, t is 0.5, so x is 100 and
        // the edges lie at 5 + 15 = 20 and at -20. The last pair has t = 0.95 and ends the band at
        // 190, short of the length of 200.
        const float halfWidth = 10 * t + 30 * (1 - t);
        EXPECT_FLOAT_EQ(vertices[2 * k].x, 200 * t);
        EXPECT_FLOAT_EQ(vertices[2 * k + 1].x, 200 * t);
        EXPECT_FLOAT_EQ(vertices[2 * k].y, halfWidth);
        EXPECT_FLOAT_EQ(vertices[2 * k + 1].y, -halfWidth);
        EXPECT_EQ(draw.texCoords[2 * k], CCPoint(t, 0));
        EXPECT_EQ(draw.texCoords[2 * k + 1], CCPoint(t, 1));
    }
    EXPECT_FLOAT_EQ(vertices.back().x, 0.95f * 200);
}

TEST_F(QVPObjectAssetFlagTest, TheWaveScrollsWithSpeedAndThePoleStaysStill) {
    struct Case {
        float speed;
        bool moves;
    };
    // At 1e30 the phase is so large a float that the wave stays flat: it only has to stay finite.
    for (const Case& c : {Case{0, false}, Case{100, true}, Case{1e30f, false}}) {
        QVPObjectAssetFlag* made = flag(100, c.speed);
        const std::vector<CCPoint> first = band(*made);
        // The two strips are one frame apart, so they differ when the phase moves the wave. The
        // first pair, at the pole, keeps the start width of 30 at each speed.
        const std::vector<CCPoint> second = band(*made);
        ASSERT_EQ(second.size(), 40u);
        EXPECT_EQ(first != second, c.moves) << c.speed;
        EXPECT_EQ(second[0], CCPoint(0, 30)) << c.speed;
        EXPECT_EQ(second[1], CCPoint(0, -30)) << c.speed;
        for (const CCPoint& v : second) EXPECT_TRUE(std::isfinite(v.y)) << c.speed;
    }
}

} // namespace
