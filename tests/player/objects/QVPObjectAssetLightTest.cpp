/*
 * Checks the triangle fan with which a light draws itself, including the parts cut away as shadow.
 * A light is built from its model, updated, and drawn into a recording backend; the tests read the
 * recorded vertices, or the targets and vertex count that the update left in the light. Targets
 * are the points it sends rays to: the corners of its own square and the corners or tangent points
 * of obstacles. A ray that hits an obstacle ends there, which makes the shadow. Targets are in
 * physics units and drawn vertices in points, 20 to the unit.
 */
#include "EffectFixture.h"

#include "player/objects/QVPObjectAssetLight.h"

#include "model/objects/QVModelObjectLight.h"

#include "CCDrawingBackend.h"
#include "CCTexture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The light stands at (400, 300) points: (20, 15) in physics units.
const CCPoint kLightPosition(400, 300);
const b2Vec2 kCentre(20, 15);

class QVPObjectAssetLightTest : public EffectFixture {
protected:
    // A light of that radius (physics units) in the world layer, given the world unless told.
    QVPObjectAssetLight* light(float radius, bool castShadow, bool withWorld = true,
                               const CCPoint& position = kLightPosition) {
        model = QVModelObjectLight::create();
        model->setPosition(position);
        model->attribute<QVAttributeFloat>("Radius")->setValue(radius);
        model->attribute<QVAttributeBool>("Cast Shadow")->setValue(castShadow);
        model->attribute<QVAttributeColor>("Color")->setValue(ccc4f(255, 128, 0, 128));
        QVPObjectAssetLight* made = QVPObjectAssetLight::create(model);
        made->setWorldLayer(layer);
        layer->addChild(made);
        if (withWorld) made->createPhysicsBody(world, true);
        return made;
    }

    // The fan of one update and draw; empty when nothing was drawn.
    std::vector<CCPoint> fan(QVPObjectAssetLight& made) {
        made.update(1.0f / 60);
        const std::vector<RecordingDrawingBackend::ArrayDraw>& draws = drawsOf(made);
        if (draws.empty()) return {};
        EXPECT_EQ(draws.size(), 1u);
        return draws[0].vertices;
    }

    static bool near(const CCPoint& a, const CCPoint& b, float tolerance = 0.2f) {
        return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
    }

    std::shared_ptr<QVModelObjectLight> model;
};

TEST_F(QVPObjectAssetLightTest, WithoutShadowsTheLightIsATintedSquare) {
    struct Case {
        const char* what;
        bool castShadow;
        bool slowDevice;
    };
    const Case cases[] = {{"no shadows", false, false}, {"slow device", true, true}};
    // The box is 3 units away, within the radius of 5, so it would cut the fan if shadows were
    // computed. The plain square in the second row shows that a slow device gets no shadows even
    // when the model asks for them.
    addBox(kCentre + b2Vec2(3, 0), b2Vec2(1, 1), obstacle);
    for (const Case& c : cases) {
        QVPSettingsController::shared()->setSlowDevice(c.slowDevice);
        QVPObjectAssetLight* made = light(5, c.castShadow);
        made->setOpacityFactor(0.5f);
        made->update(1.0f / 60);
        ASSERT_EQ(drawsOf(*made).size(), 1u) << c.what;
        const RecordingDrawingBackend::ArrayDraw& draw = backend.arrayDraws()[0];
        EXPECT_EQ(draw.primitive, CCDrawingBackend::Primitive::TriangleFan);
        const std::vector<CCPoint> square = {{0, 0}, {-100, 100}, {100, 100}, {100, -100}, {-100, -100}, {-100, 100}};
        EXPECT_EQ(draw.vertices, square) << c.what;
        // The coordinates run 0.1 past the texture on each side: 100 points map to 0.6 of it, so
        // -100 gives 0.5 - 0.6 = -0.1 and 100 gives 1.1.
        const std::vector<CCPoint> coordinates = {{0.5f, 0.5f}, {-0.1f, 1.1f}, {1.1f, 1.1f},
                                                  {1.1f, -0.1f}, {-0.1f, -0.1f}, {-0.1f, 1.1f}};
        ASSERT_EQ(draw.texCoords.size(), coordinates.size());
        for (size_t i = 0; i < coordinates.size(); ++i)
            EXPECT_TRUE(near(draw.texCoords[i], coordinates[i], 1e-5f)) << c.what << " " << i;
        const float alpha = 128.0f / 255 * 0.5f;
        const std::vector<float> colour = draw.uniforms.at("u_color");
        ASSERT_EQ(colour.size(), 4u);
        // The colour is premultiplied, to match the blend of ONE and ONE_MINUS_SRC_ALPHA. Alpha is
        // about 0.502 * 0.5 = 0.251; red is full and so equals alpha, and green is 0.502 * 0.251,
        // about 0.126.
        const float expected[4] = {alpha, 128.0f / 255 * alpha, 0, alpha};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(colour[i], expected[i], 1e-6) << c.what;
        EXPECT_EQ(draw.texture, made->getTexture()->getName());
        EXPECT_EQ(draw.blend.src, CC_GL_ONE);
        EXPECT_EQ(draw.blend.dst, CC_GL_ONE_MINUS_SRC_ALPHA);
    }
}

TEST_F(QVPObjectAssetLightTest, TheFanKeepsTheWorldsAxesAtTheLightsPosition) {
    QVPObjectAssetLight* made = light(5, false);
    made->setRotation(30);
    made->setScale(2);
    // Under a turned parent, as the animations of turning objects hold lights.
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(700, 0));
    parent->setRotation(-90);
    layer->addChild(parent);
    // Removal drops the reference the old parent held, so without this retain the light could be
    // freed before the new parent takes it.
    made->retain();
    made->removeFromParentAndCleanup(false);
    parent->addChild(made);
    made->release();
    made->update(1.0f / 60);
    // Drawing starts at the scene so that the turned parent's transform takes part. The expected
    // matrix is column-major with the position in elements 12 and 13: no trace of the light's turn
    // and scale or of the parent's turn may show in it.
    ASSERT_EQ(drawsOf(*scene).size(), 1u);
    const std::vector<float> modelView = backend.arrayDraws()[0].uniforms.at("CC_MVMatrix");
    const CCPoint at = made->convertToWorldSpace(CCPointZero);
    const float translation[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, at.x, at.y, 0, 1};
    ASSERT_EQ(modelView.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(modelView[i], translation[i], 1e-3f) << i;
}

TEST_F(QVPObjectAssetLightTest, ABoxBesideTheLightCastsAShadowOnItsNearEdge) {
    // The box spans x 4 to 6 and y -1 to 1 from the light: its near edge is 80 points away.
    addBox(kCentre + b2Vec2(5, 0), b2Vec2(1, 1), obstacle);
    const std::vector<CCPoint> vertices = fan(*light(10, true));
    ASSERT_GE(vertices.size(), 3u);
    int behind = 0;
    for (const CCPoint& v : vertices) {
        // Inside the box's shadow, seen from the light, nothing lies beyond the near edge.
        if (v.x > 0 && std::fabs(v.y) < v.x * 0.25f - 0.5f) {
            // The near corners are at (80, 20) and (80, -20), on the lines y = x / 4 and y = -x /
            // 4, and the margin of 0.5 keeps vertices there out of the count. A ray to the far
            // corner (120, 20) meets the near edge at y = 80 / 6, about 13.3, and is counted.
            EXPECT_NEAR(v.x, 80, 0.2f) << v.x << ", " << v.y;
            ++behind;
        }
    }
    EXPECT_EQ(behind, 2) << "the rays to the far corners stop at the near edge";
    const float pastCorner = std::atan2(20.0f, 80.0f);
    int reaching = 0;
    for (const CCPoint& v : vertices)
        if (std::fabs(std::fabs(v.getAngle()) - pastCorner) < 0.01f && std::fabs(v.getLength() - 200) < 0.5f) ++reaching;
    EXPECT_EQ(reaching, 2) << "the rays past the near corners run on to the radius";
    // Vertex 0 is the centre and has no angle to compare, and the last vertex repeats the first of
    // the ring, so both are left out.
    for (size_t i = 2; i + 1 < vertices.size(); ++i)
        EXPECT_GE(vertices[i - 1].getAngle(), vertices[i].getAngle()) << "sorted by angle, descending";
    EXPECT_EQ(vertices.back(), vertices[1]) << "the first vertex closes the fan";
}

TEST_F(QVPObjectAssetLightTest, ACircleGivesTwoTangentTargets) {
    const b2Vec2 circleCentre = kCentre + b2Vec2(5, 0);
    addCircle(circleCentre, 1, obstacle);
    QVPObjectAssetLight* made = light(10, true);
    made->update(1.0f / 60);
    // Four targets are the corners of the light's square and the circle adds two. With radius 1 at
    // distance 5 the tangent points are near (4.8, 0.98) and (4.8, -0.98), seen from the light.
    ASSERT_EQ(made->getTargetCount(), 6);
    for (int i : {4, 5}) {
        const b2Vec2 target = made->getTarget(i);
        // Targets are relative to the light, so its centre is added first. At a tangent point the
        // circle's radius is perpendicular to the ray, which makes the dot product 0.
        const b2Vec2 fromCircle = kCentre + target - circleCentre;
        EXPECT_NEAR(fromCircle.Length(), 1.0025f, 0.0025f) << "just off the circle " << i;
        EXPECT_NEAR(b2Dot(fromCircle, target) / target.Length(), 0, 0.01f) << "tangent seen from the light " << i;
    }
    EXPECT_LT(made->getTarget(4).y * made->getTarget(5).y, 0) << "one on each side";
}

TEST_F(QVPObjectAssetLightTest, ObstaclesAroundTheCentreAndSensors) {
    struct Case {
        const char* what;
        b2Vec2 boxCentre;
        bool sensor;
        int vertices;
    };
    // With the centre inside a box, sensor or not, the centre vertex is the one vertex left and no
    // draw follows. Beside the light, a sensor gives targets but stops no ray, hence 17 vertices
    // against 15 for the solid box.
    const Case cases[] = {
        {"centre inside an obstacle", kCentre, false, 1},
        {"centre inside a sensor", kCentre, true, 1},
        // Four light corners and four box corners, every ray missing: two vertices each.
        {"sensor beside", kCentre + b2Vec2(5, 0), true, 1 + 2 * 8},
        // The far corners' rays stop at the near edge: one vertex each.
        {"obstacle beside", kCentre + b2Vec2(5, 0), false, 1 + 2 * 6 + 2},
    };
    for (const Case& c : cases) {
        b2Body* box = addBox(c.boxCentre, b2Vec2(1, 1), obstacle, c.sensor);
        QVPObjectAssetLight* made = light(10, true);
        made->update(1.0f / 60);
        EXPECT_EQ(made->getVertexCount(), c.vertices) << c.what;
        EXPECT_EQ(drawsOf(*made).size(), c.vertices > 1 ? 1u : 0u) << c.what;
        // Removed so that the next row meets its own box alone.
        world.DestroyBody(box);
    }
}

TEST_F(QVPObjectAssetLightTest, OnlyTheFirst80ObstaclesCount) {
    // The grid runs from -8.8 to 5.6 in steps of 1.6, inside the light's reach of 10, and its box
    // centres stay 0.8 or more from either axis, so no box covers the light's centre. Of the 100
    // boxes 80 count with four corners each, which with the light's own four makes 324 targets.
    for (int i = 0; i < 100; ++i)
        addBox(kCentre + b2Vec2(-8.8f + (i % 10) * 1.6f, -8.8f + (i / 10) * 1.6f), b2Vec2(0.2f, 0.2f), obstacle);
    LightObstacle open(false);
    addBox(kCentre + b2Vec2(0, 9), b2Vec2(0.2f, 0.2f), open);
    QVPObjectAssetLight* made = light(10, true);
    made->update(1.0f / 60);
    EXPECT_EQ(made->getTargetCount(), 4 + 80 * 4);
}

TEST_F(QVPObjectAssetLightTest, NothingIsDrawnHiddenWithoutAWorldOrAtTheEnd) {
    struct Case {
        const char* what;
        bool withWorld;
        CCPoint position;
        bool ended;
    };
    const Case cases[] = {
        {"hidden", true, CCPoint(-5000, -5000), false},
        {"without a world", false, kLightPosition, false},
        {"state 5", true, kLightPosition, true},
    };
    for (const Case& c : cases) {
        QVPObjectAssetLight* made = light(1, false, c.withWorld, c.position);
        // The layer still holds the light after this, so it can be updated once more, now without
        // a model.
        if (c.ended) made->setState(QVPObject::kStateDestroyed);
        EXPECT_TRUE(fan(*made).empty()) << c.what;
        EXPECT_LE(made->getVertexCount(), 1) << c.what;
        if (c.ended) {
            EXPECT_EQ(made->getModel(), nullptr);
            EXPECT_TRUE(made->boundingRect().equals(CCRectZero));
        }
    }
}

TEST_F(QVPObjectAssetLightTest, OddRadiiAndPositionsDoNotAbort) {
    struct Case {
        const char* what;
        float radius;
        CCPoint position;
        bool draws;
    };
    const Case cases[] = {
        {"radius 0", 0, kLightPosition, true},         {"radius -5", -5, kLightPosition, true},
        {"radius NaN", kNaN, kLightPosition, false},   {"radius 1e30", 1e30f, kLightPosition, true},
        {"position NaN", 5, CCPoint(kNaN, 300), false},
    };
    addBox(kCentre + b2Vec2(3, 0), b2Vec2(1, 1), obstacle);
    addCircle(kCentre + b2Vec2(-3, 0), 1, obstacle);
    for (const Case& c : cases) {
        for (bool castShadow : {false, true}) {
            const std::vector<CCPoint> vertices = fan(*light(c.radius, castShadow, true, c.position));
            EXPECT_EQ(!vertices.empty(), c.draws) << c.what;
            // NaN differs from 0 as well, so the row with radius 0 is the one that reaches all_of.
            const bool noArea = c.radius != 0 || std::all_of(vertices.begin(), vertices.end(), [](const CCPoint& v) {
                                    return v.equals(CCPointZero);
                                });
            EXPECT_TRUE(noArea) << "radius 0 gives a fan of no area";
        }
    }
}

} // namespace
