#pragma once

#include "player/objects/QVLightFixturesCallbacks.h"
#include "player/objects/QVPEffectShader.h"
#include "player/world/QVPObjectAsset.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <memory>

class b2Shape;
class QVModelObjectLight;

// A 2-D light: a fan around the light's position textured with
// "/fx/lightMap.png" and tinted with the model's colour. With "Cast Shadow"
// (and not on a slow device) rays cast through the world scene's Box2D world
// clip the fan at the fixtures of objects that block light, so that they
// cast shadows. It has no body of its own. All geometry lives in fixed arrays.
class QVPObjectAssetLight : public QVPObjectAsset {
public:
    static constexpr int kMaxVertices = 2048;
    static constexpr int kMaxTargets = 1024;

    explicit QVPObjectAssetLight(std::shared_ptr<QVModelObjectLight> model);
    // Autoreleased.
    static QVPObjectAssetLight* create(std::shared_ptr<QVModelObjectLight> model);
    QVPObjectAssetLight(const QVPObjectAssetLight&) = delete;
    QVPObjectAssetLight& operator=(const QVPObjectAssetLight&) = delete;

    // Rebuilds the fan.
    void update(float dt) override;
    void draw() override;
    // Keeps the world for the rays; makes no body.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    // Components are not told; state 5 drops the model for good.
    void setState(int state) override;
    cocos2d::CCRect boundingRect() override;

    // The fan as the last update left it (the draw sorts it), in points
    // relative to the light's centre; entry 0 is the centre.
    int getVertexCount() const { return mVertexCount; }
    cocos2d::CCPoint getVertex(int index) const;
    int getTargetCount() const { return mTargetCount; }
    // Ray target relative to the centre, physics units.
    const b2Vec2& getTarget(int index) const { return mTargets[index]; }
    cocos2d::CCTexture2D* getTexture() const { return mShader.getTexture(); }

private:
    struct FanEntry {
        float angle;
        uint16_t index;
        b2Vec2 vertex;
    };

    std::shared_ptr<QVModelObjectLight> lightModel() const;
    void buildFan(const QVModelObjectLight& model);
    bool castsShadows(const QVModelObjectLight& model) const;
    // False, with only the centre, when the light stands inside an obstacle.
    bool startsOutsideObstacles();
    void addObstacleTargets();
    void addPolygonTargets(const b2Shape& shape, const b2Transform& transform);
    void addCircleTargets(const b2Shape& shape, const b2Transform& transform);
    void addTarget(const b2Vec2& target, const b2Vec2& offset);
    void castRays(float radius);
    void appendVertex(const b2Vec2& relative);
    void sortFan();
    void fillTexCoords(float radius);
    cocos2d::ccColor4F tint(const QVModelObjectLight& model) const;

    QVPEffectShader mShader;
    b2World* mWorld = nullptr;
    b2AABB mLightBox{};
    b2Vec2 mCentre{0, 0};
    int mVertexCount = 0;
    int mTargetCount = 0;
    // Two floats a point.
    std::array<float, 2 * kMaxVertices> mVertices{};
    std::array<float, 2 * kMaxVertices> mTexCoords{};
    std::array<b2Vec2, kMaxTargets> mTargets{};
    std::array<b2Vec2, kMaxTargets> mTargetOffsets{};
    std::array<FanEntry, kMaxVertices> mFanOrder{};
    QVLightFixturesQueryCallback mQuery;
    QVLightFixturesRaycastCallback mRay;
};
