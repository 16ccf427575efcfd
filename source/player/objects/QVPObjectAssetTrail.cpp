#include "player/objects/QVPObjectAssetTrail.h"

#include "player/world/QVPWorldUtilities.h"

#include "model/objects/QVModelObjectTrail.h"

#include "CCMatrixStack.h"
#include "CCRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace cocos2d;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;
// Points of the model's "Length" per gap step.
constexpr float kLengthSteps = 40.0f;
// The drift along the trail's up direction per update, times "Speed".
constexpr float kDriftPerSpeed = 0.0166f;
constexpr float kShiftScale = 0.025f;
constexpr float kNoiseScale = 50.0f;

// "Length" ÷ 40; 0 when that is not a number of use.
float gapStep(const QVModelObjectTrail& model) {
    const float step = model.getLength() / kLengthSteps;
    return std::isfinite(step) ? step : 0.0f;
}

} // namespace

QVPObjectAssetTrail::QVPObjectAssetTrail(std::shared_ptr<QVModelObjectTrail> model)
    : QVPObjectAssetWave(model, model->getTexture(), "/fx/trailMap.png"),
      mPhase(random0To1() * 100.0f) {}

QVPObjectAssetTrail* QVPObjectAssetTrail::create(std::shared_ptr<QVModelObjectTrail> model) {
    auto* trail = new QVPObjectAssetTrail(std::move(model));
    trail->autorelease();
    return trail;
}

std::shared_ptr<QVModelObjectTrail> QVPObjectAssetTrail::trailModel() const {
    return std::static_pointer_cast<QVModelObjectTrail>(getModel());
}

void QVPObjectAssetTrail::createPhysicsBody(b2World&, bool) { mPoints.fill(getPositionInWorldLayer()); }

void QVPObjectAssetTrail::update(float dt) {
    QVPObject::update(dt);
    if (!getWorldLayer()) return;
    const std::shared_ptr<QVModelObjectTrail> model = trailModel();
    mTime += dt * 0.5f;
    if (mPointCount == 0) {
        mPoints[1] = mPoints[0];
        mPointCount = 2;
    }
    fillGap(*model);
    drift(*model);
    mPoints[0] = headPosition();
    followParentState();
}

// A gap longer than one step is divided into equal parts, at most 32, by
// points inserted behind the head in order along the gap.
void QVPObjectAssetTrail::fillGap(const QVModelObjectTrail& model) {
    const float step = gapStep(model);
    const float gap = mPoints[0].getDistance(mPoints[1]);
    if (!(step > 0 && gap > step)) return;
    const int parts = int(std::min(gap / step, float(kMostGapParts)));
    const float wave =
        model.getWaveHeight() * float(noise1D((mPhase + mTime) * model.getWaveLength() / kNoiseScale)) / kNoiseScale;
    const CCPoint head = mPoints[0];
    const CCPoint older = mPoints[1];
    for (int k = 1; k < parts; ++k) insertPoint(k, head + (older - head) * (float(k) / float(parts)), wave);
}

// The older points move up by one; beyond kMostPoints the oldest falls off.
void QVPObjectAssetTrail::insertPoint(int index, const CCPoint& point, float wave) {
    const int last = std::min(mPointCount, kMostPoints - 1);
    for (int i = last; i > index; --i) {
        mPoints[i] = mPoints[i - 1];
        mWaves[i] = mWaves[i - 1];
    }
    mPoints[index] = point;
    mWaves[index] = wave;
    mPointCount = std::min(mPointCount + 1, kMostPoints);
}

// Every point but the head moves sideways by its wave and up by the speed,
// per update, whatever the frame time.
void QVPObjectAssetTrail::drift(const QVModelObjectTrail& model) {
    const float theta = getRotation() * kDegreesToRadians + kQuarterTurn;
    const CCPoint up(std::cos(theta), std::sin(theta));
    const CCPoint side(std::cos(theta - kQuarterTurn), std::sin(theta - kQuarterTurn));
    const CCPoint rise = up * (model.getSpeed() * kDriftPerSpeed);
    for (int i = 1; i < mPointCount; ++i) mPoints[i] = mPoints[i] + side * mWaves[i] + rise;
}

CCPoint QVPObjectAssetTrail::headPosition() {
    CCNode* parent = getParent();
    const CCPoint world = parent ? parent->convertToWorldSpace(getPosition()) : getPosition();
    return world - getWorldLayer()->getPosition();
}

void QVPObjectAssetTrail::followParentState() {
    const QVPObject* parent = dynamic_cast<const QVPObject*>(getParent());
    if (isFollowingNode() && parent && parent->getState() != getState()) setState(parent->getState());
}

void QVPObjectAssetTrail::draw() {
    if (getState() == kStateDying || getState() == kStateDestroyed || !hasTexture() || mPointCount < 2) return;
    const std::shared_ptr<QVModelObjectTrail> model = trailModel();
    kmGLPushMatrix();
    // The points are drawn where they lie in the world layer, however the trail and its parents are turned.
    CCNode* layer = getWorldLayer();
    QVPEffectShader::drawInSceneAxes(*this, layer ? layer->getPosition() : CCPointZero);
    drawStrip(mStrip.data(), mStripTexCoords.data(), buildStrip(*model));
    kmGLPopMatrix();
}

// Two vertices a point but the last, across the way to the next point, at
// the half width that runs from "Start Width" to "End Width".
unsigned int QVPObjectAssetTrail::buildStrip(const QVModelObjectTrail& model) {
    const float step = gapStep(model);
    const float gap = mPoints[0].getDistance(mPoints[1]);
    const float shift = step != 0 ? (step - gap) / step * kShiftScale : 0.0f;
    unsigned int count = 0;
    for (int i = 0; i + 1 < mPointCount; ++i) {
        const CCPoint across = (mPoints[i] - mPoints[i + 1]).normalize().rotateByAngle(CCPointZero, kQuarterTurn);
        const float u = float(i) / float(kMostPoints) - shift;
        const float halfWidth = model.getStartWidth() * (1 - u) + model.getEndWidth() * u;
        for (const float side : {1.0f, -1.0f}) {
            const CCPoint vertex = mPoints[i] + across * (halfWidth * side);
            mStrip[2 * count] = vertex.x;
            mStrip[2 * count + 1] = vertex.y;
            mStripTexCoords[2 * count] = u;
            mStripTexCoords[2 * count + 1] = side > 0 ? 0.0f : 1.0f;
            ++count;
        }
    }
    return count;
}
