#include "player/objects/QVPObjectAssetLight.h"

#include "player/QVPSettingsController.h"

#include "model/objects/QVModelObjectLight.h"

#include "CCMatrixStack.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

constexpr float kPointsPerUnit = 20.0f;
constexpr float kPhysicsScale = QVPObjectAsset::kPhysicsScale;
// The half side of the box that finds the obstacles around the centre.
constexpr float kCentreProbe = 0.05f;
// How far a target is pushed off its fixture's corner, physics units.
constexpr float kTargetOffset = 0.005f;
// A hit this much beyond its target lies past the corner: the corner is kept too.
constexpr float kPastTarget = 0.05f;
// Texture coordinates per point of the fan, divided by the radius.
constexpr float kTexCoordScale = 0.03f;

b2Vec2 unitOrSelf(const b2Vec2& v) {
    const float length = v.Length();
    return length < b2_epsilon ? v : (1.0f / length) * v;
}

bool isFinite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

} // namespace

QVPObjectAssetLight::QVPObjectAssetLight(std::shared_ptr<QVModelObjectLight> model)
    : QVPObjectAsset(std::move(model)), mShader(QVPEffectShader::effectTexture(nullptr, "/fx/lightMap.png")) {
    setTypeFlags(kTypeEffect);
    setCollisionType(kNoCollision);
    setLinearMovement(true);
}

QVPObjectAssetLight* QVPObjectAssetLight::create(std::shared_ptr<QVModelObjectLight> model) {
    auto* light = new QVPObjectAssetLight(std::move(model));
    light->autorelease();
    return light;
}

std::shared_ptr<QVModelObjectLight> QVPObjectAssetLight::lightModel() const {
    return std::static_pointer_cast<QVModelObjectLight>(getModel());
}

CCPoint QVPObjectAssetLight::getVertex(int index) const {
    return CCPoint(mVertices[2 * index], mVertices[2 * index + 1]);
}

void QVPObjectAssetLight::createPhysicsBody(b2World& world, bool) { mWorld = &world; }

void QVPObjectAssetLight::setState(int state) {
    storeState(state);
    if (state == kStateDestroyed) dropModel();
}

CCRect QVPObjectAssetLight::boundingRect() {
    const std::shared_ptr<QVModelObjectLight> model = lightModel();
    if (!model) return CCRectZero;
    const float half = model->getRadius() * kPointsPerUnit;
    const CCPoint position = getPositionInWorldLayer();
    return CCRect(position.x - half, position.y - half, 2 * half, 2 * half);
}

// Fan building.

void QVPObjectAssetLight::update(float dt) {
    if (!lightModel()) return;
    QVPObject::update(dt);
    mVertexCount = 0;
    // The state may have ended the light meanwhile.
    const std::shared_ptr<QVModelObjectLight> model = lightModel();
    if (model && mWorld && isVisible()) buildFan(*model);
}

// Nothing for a radius or a centre that is not finite; only the centre when
// it lies inside an obstacle.
void QVPObjectAssetLight::buildFan(const QVModelObjectLight& model) {
    const float radius = model.getRadius();
    const CCPoint position = getPositionInWorldLayer();
    mCentre.Set(position.x * kPhysicsScale, position.y * kPhysicsScale);
    if (!std::isfinite(radius) || !isFinite(mCentre)) return;
    appendVertex(b2Vec2_zero);
    mLightBox.lowerBound = mCentre - b2Vec2(radius, radius);
    mLightBox.upperBound = mCentre + b2Vec2(radius, radius);
    mTargetCount = 0;
    for (const b2Vec2& corner : {b2Vec2(-radius, -radius), b2Vec2(-radius, radius), b2Vec2(radius, radius),
                                 b2Vec2(radius, -radius)})
        addTarget(corner, b2Vec2_zero);
    if (!castsShadows(model)) {
        for (int i = 0; i < mTargetCount; ++i) appendVertex(mTargets[i]);
        return;
    }
    if (!startsOutsideObstacles()) return;
    addObstacleTargets();
    castRays(radius);
}

bool QVPObjectAssetLight::castsShadows(const QVModelObjectLight& model) const {
    return model.isCastShadow() && !QVPSettingsController::shared()->isSlowDevice();
}

bool QVPObjectAssetLight::startsOutsideObstacles() {
    mQuery.clear();
    b2AABB probe;
    probe.lowerBound = mCentre - b2Vec2(kCentreProbe, kCentreProbe);
    probe.upperBound = mCentre + b2Vec2(kCentreProbe, kCentreProbe);
    mWorld->QueryAABB(&mQuery, probe);
    for (int i = 0; i < mQuery.count(); ++i)
        if (mQuery.at(i)->TestPoint(mCentre)) return false;
    return true;
}

void QVPObjectAssetLight::addObstacleTargets() {
    mQuery.clear();
    mWorld->QueryAABB(&mQuery, mLightBox);
    for (int i = 0; i < mQuery.count(); ++i) {
        b2Fixture& fixture = *mQuery.at(i);
        const b2Shape& shape = *fixture.GetShape();
        const b2Transform& transform = fixture.GetBody()->GetTransform();
        if (shape.GetType() == b2Shape::e_polygon) addPolygonTargets(shape, transform);
        if (shape.GetType() == b2Shape::e_circle) addCircleTargets(shape, transform);
    }
}

// Each corner, pushed outwards between the normals of its edge and the next.
void QVPObjectAssetLight::addPolygonTargets(const b2Shape& shape, const b2Transform& transform) {
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    for (int j = 0; j < polygon.m_count; ++j) {
        const b2Vec2 between = polygon.m_normals[j] - polygon.m_normals[(j + 1) % polygon.m_count];
        const b2Vec2 offset = b2Mul(transform.q, kTargetOffset * unitOrSelf(between));
        addTarget(b2Mul(transform, polygon.m_vertices[j]) + offset - mCentre, offset);
    }
}

// The two tangent points seen from the centre, each pushed off the circle.
void QVPObjectAssetLight::addCircleTargets(const b2Shape& shape, const b2Transform& transform) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    const b2Vec2 circleCentre = b2Mul(transform, circle.m_p);
    const b2Vec2 toCentre = mCentre - circleCentre;
    const float distance = toCentre.Length();
    if (!(distance > circle.m_radius)) return;
    const float base = std::atan2(toCentre.y, toCentre.x);
    const float spread = std::acos(circle.m_radius / distance);
    const b2Vec2 first(std::cos(base + spread), std::sin(base + spread));
    const b2Vec2 second(std::cos(base - spread), std::sin(base - spread));
    const b2Vec2 offset = kTargetOffset * second;
    addTarget(circleCentre + circle.m_radius * second + offset - mCentre, offset);
    addTarget(circleCentre + circle.m_radius * first - offset - mCentre, -offset);
}

void QVPObjectAssetLight::addTarget(const b2Vec2& target, const b2Vec2& offset) {
    assert(mTargetCount < kMaxTargets);
    if (mTargetCount >= kMaxTargets) return;
    mTargets[mTargetCount] = target;
    mTargetOffsets[mTargetCount] = offset;
    ++mTargetCount;
}

// Box2D asserts on a ray of no length or with an end that is not finite:
// such a ray is taken as one that hits nothing.
void QVPObjectAssetLight::castRays(float radius) {
    for (int i = 0; i < mTargetCount; ++i) {
        const b2Vec2& target = mTargets[i];
        const b2Vec2 reach = radius * unitOrSelf(target);
        const b2Vec2 end = mCentre + reach;
        mRay.clear();
        if (reach.Length() >= b2_epsilon && isFinite(end)) mWorld->RayCast(&mRay, mCentre, end);
        if (!mRay.hasHit()) {
            appendVertex(target);
            appendVertex(reach + mTargetOffsets[i]);
            continue;
        }
        const b2Vec2 hit = mRay.getPoint() - mCentre;
        if (hit.Length() > target.Length() + kPastTarget) appendVertex(target - mTargetOffsets[i]);
        appendVertex(hit);
    }
}

// A point relative to the centre in physics units becomes a fan vertex in
// points; one entry stays free for the vertex that closes the fan.
void QVPObjectAssetLight::appendVertex(const b2Vec2& relative) {
    assert(mVertexCount < kMaxVertices - 1);
    if (mVertexCount >= kMaxVertices - 1) return;
    mVertices[2 * mVertexCount] = relative.x * kPointsPerUnit;
    mVertices[2 * mVertexCount + 1] = relative.y * kPointsPerUnit;
    ++mVertexCount;
}

// Drawing.

void QVPObjectAssetLight::draw() {
    const std::shared_ptr<QVModelObjectLight> model = lightModel();
    if (!model || mVertexCount < 2 || !mShader.canDraw()) return;
    kmGLPushMatrix();
    // The fan keeps the world's axes: the light's own rotation and scale, and its parents', do not apply.
    QVPEffectShader::drawInSceneAxes(*this, convertToWorldSpace(CCPointZero));
    sortFan();
    fillTexCoords(model->getRadius());
    mShader.draw(CCDrawingBackend::Primitive::TriangleFan, mVertices.data(), mTexCoords.data(),
                 unsigned(mVertexCount + 1), tint(*model));
    kmGLPopMatrix();
}

// By angle, descending; the angles are computed once, and ties keep their
// order so that every run draws alike. The first vertex closes the fan.
void QVPObjectAssetLight::sortFan() {
    const int count = mVertexCount - 1;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 vertex(mVertices[2 * (i + 1)], mVertices[2 * (i + 1) + 1]);
        mFanOrder[i] = {std::atan2(vertex.y, vertex.x), uint16_t(i), vertex};
    }
    std::sort(mFanOrder.begin(), mFanOrder.begin() + count, [](const FanEntry& a, const FanEntry& b) {
        return a.angle > b.angle || (a.angle == b.angle && a.index < b.index);
    });
    for (int i = 0; i < count; ++i) {
        mVertices[2 * (i + 1)] = mFanOrder[i].vertex.x;
        mVertices[2 * (i + 1) + 1] = mFanOrder[i].vertex.y;
    }
    mVertices[2 * mVertexCount] = mVertices[2];
    mVertices[2 * mVertexCount + 1] = mVertices[3];
}

void QVPObjectAssetLight::fillTexCoords(float radius) {
    mTexCoords[0] = mTexCoords[1] = 0.5f;
    for (int i = 2; i < 2 * (mVertexCount + 1); ++i) mTexCoords[i] = mVertices[i] * kTexCoordScale / radius + 0.5f;
}

// The model's colour premultiplied by its alpha and the opacity factor.
ccColor4F QVPObjectAssetLight::tint(const QVModelObjectLight& model) const {
    const ccColor4F& colour = model.getColor();
    const float alpha = colour.a / 255.0f * getOpacityFactor();
    return ccColor4F{colour.r / 255.0f * alpha, colour.g / 255.0f * alpha, colour.b / 255.0f * alpha, alpha};
}
