/*
 * Scrolls the world layer each update and then corrects its position so the target stays inside
 * the object frame. The frame is kept in window points and converted into this node's space from
 * the current position, so each step depends on the position the step before it left. What the
 * target sticks out by is split per edge: a blocking edge turns its part into a push on the
 * characters, a deadly edge kills them, and the rest moves the view. The visibility tests and the
 * debug drawing read the same position but change nothing.
 */
#include "player/world/QVPGameFieldCamera.h"

#include "model/game/QVModelScreenScene.h"
#include "player/QVAdController.h"
#include "player/QVPInputController.h"
#include "player/world/GLESDebugDraw.h"
#include "player/world/QVPGameplaySettings.h"

#include "CCDirector.h"
#include "CCMatrixStack.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

constexpr float kDegreesToRadians = 0.01745329f;
// Physics units per scene point.
constexpr float kPhysicsScale = 0.05f;
// How far a box may reach past the frame and still count as visible.
constexpr float kVisibilityMargin = 10.0f;
// Without a banner the frame reaches 40 points further down.
constexpr float kNoBannerMargin = -40.0f;

// Turns counter-clockwise for positive radians: (1, 0) by a quarter turn becomes (0, 1).
CCPoint rotated(const CCPoint& point, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return CCPoint(point.x * c - point.y * s, point.x * s + point.y * c);
}

// A point already inside comes back unchanged, so subtracting the result from the point gives zero
// exactly when nothing sticks out.
CCPoint clampedInto(const CCPoint& point, const CCRect& rect) {
    return CCPoint(std::max(std::min(point.x, rect.getMaxX()), rect.getMinX()),
                   std::max(std::min(point.y, rect.getMaxY()), rect.getMinY()));
}

float bannerMargin() { return QVAdController::shared()->isBannerShowing() ? 0.0f : kNoBannerMargin; }

} // namespace

QVPGameFieldCamera::QVPGameFieldCamera() : mGameplaySettings(&QVPGameplaySettings::shared()) {}

// The one reference from new goes to the autorelease pool, so a caller that keeps the camera must
// retain it or add it to a parent.
QVPGameFieldCamera* QVPGameFieldCamera::create() {
    auto* camera = new QVPGameFieldCamera();
    camera->init();
    camera->autorelease();
    return camera;
}

void QVPGameFieldCamera::setSceneModel(std::shared_ptr<QVBaseModelScreenScene> model) {
    mSceneModel = std::move(model);
    // A null model leaves the frame, the move delta and the target as they were.
    if (!mSceneModel) return;
    resetFrame();
    mMoveDelta = CCPointZero;
    mTarget = CCPointZero;
}

void QVPGameFieldCamera::resetFrame() {
    if (!mSceneModel) return;
    const CCRect& fraction = mSceneModel->getObjectFrameRect();
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    // The model's rect is in fractions of the window: an x of 0.25 in a window 480 wide puts the
    // left edge at 120.
    mFrameRect = CCRect(fraction.origin.x * window.width, fraction.origin.y * window.height,
                        fraction.size.width * window.width, fraction.size.height * window.height);
}

void QVPGameFieldCamera::setTarget(const CCPoint& target) {
    // A NaN would pass through the clamp into the node's position, and since each update starts
    // from the last position it would stay there.
    if ((target.x == 0 && target.y == 0) || !std::isfinite(target.x) || !std::isfinite(target.y)) return;
    mTarget = target;
}

QVPInputController* QVPGameFieldCamera::getInputController() const {
    return mInputController ? mInputController : QVPInputController::shared();
}

void QVPGameFieldCamera::update(float dt) {
    const CCPoint start = getPosition();
    const float angle = mGameplaySettings->getGameplayAngleDirection() * kDegreesToRadians;
    const CCPoint direction(std::cos(-angle), std::sin(-angle));
    // The speed counts points per sixtieth of a second: at speed 3 a step of 1/60 s scrolls 3
    // points, one of 1/30 s scrolls 6.
    setPosition(start - direction * (mGameplaySettings->getGameSpeedCurrent() * dt * 60.0f));

    // Must follow the scroll, because the frame is computed from the position just set.
    const CCRect frame = visibleFrame(bannerMargin());
    CCPoint excess = mTarget - clampedInto(mTarget, frame);
    // Without a model no edge blocks or kills, and the view follows the whole excess.
    if (mSceneModel) excess = applyEdges(excess, *getInputController());

    // The edges have judged the excess along the plain axes by now; just the remainder is turned.
    if (mSceneModel && mSceneModel->isAlignCameraBorders()) excess = rotated(excess, -angle);
    // Moving the node by minus the excess moves the frame towards the target. With smoothing 0.25
    // an excess of 40 is corrected by 10 now, the rest over later updates.
    setPosition(getPosition() - excess * mSmoothing);
    mMoveDelta = start - getPosition();
}

// The frame in this node's space: the window moves against the node.
CCRect QVPGameFieldCamera::visibleFrame(float margin) const {
    const CCPoint& position = getPosition();
    const CCPoint offset = CCDirector::sharedDirector()->contentOffset();
    // The margin shifts the bottom and is taken off the height again, so the top edge stays put:
    // at -40 the bottom drops by 40 and the height grows by 40.
    return CCRect(mFrameRect.origin.x - position.x - offset.x, mFrameRect.origin.y - position.y + margin - offset.y,
                  mFrameRect.size.width, mFrameRect.size.height - margin);
}

CCPoint QVPGameFieldCamera::applyEdges(CCPoint excess, QVPInputController& controller) const {
    struct EdgeTest {
        Edge edge;
        bool (*outside)(const CCPoint&);
        float CCPoint::*axis;
    };
    // At most one edge per axis can match, as the tests are strict and a zeroed axis passes none
    // of them.
    static const EdgeTest kEdges[] = {
        {kEdgeBottom, [](const CCPoint& d) { return d.y < 0; }, &CCPoint::y},
        {kEdgeRight, [](const CCPoint& d) { return d.x > 0; }, &CCPoint::x},
        {kEdgeTop, [](const CCPoint& d) { return d.y > 0; }, &CCPoint::y},
        {kEdgeLeft, [](const CCPoint& d) { return d.x < 0; }, &CCPoint::x},
    };
    CCPoint push;
    for (const EdgeTest& test : kEdges) {
        if (!test.outside(excess)) continue;
        const QVObjectFrameEdgeState state = mSceneModel->getObjectFrameState(test.edge);
        if (state == QVObjectFrameEdgeStateBlocking) {
            // An excess of 30 past a blocking right edge becomes a push of -30: the characters go
            // back and the view stays.
            push.*test.axis -= excess.*test.axis;
            excess.*test.axis = 0;
        } else if (state == QVObjectFrameEdgeStateDeadly) {
            controller.killAllCharacters();
            // Zeroing both axes stops the view and makes the remaining edge tests fail, so the
            // kill happens once per update. A push gathered from an earlier edge is still applied
            // below.
            excess = CCPointZero;
        }
    }
    if (push.getLength() > 0) controller.moveCharacters(push.x, push.y, false);
    return excess;
}

bool QVPGameFieldCamera::isAABBVisible(const b2Fixture& fixture) const {
    // A disabled body's fixtures have no proxy, hence no box.
    if (!fixture.GetBody()->IsEnabled()) return false;
    // Child 0 covers a whole circle, polygon or single edge; a chain shape has one child per
    // segment.
    return isAABBVisible(fixture.GetAABB(0));
}

bool QVPGameFieldCamera::isAABBVisible(const b2AABB& box) const {
    const CCPoint& position = getPosition();
    const CCRect grown(mFrameRect.origin.x - position.x - kVisibilityMargin,
                       mFrameRect.origin.y - position.y - kVisibilityMargin,
                       mFrameRect.size.width + 2 * kVisibilityMargin, mFrameRect.size.height + 2 * kVisibilityMargin);
    // The frame is scaled down to physics units: a frame from 0 to 480 with the node at 0 grows to
    // -10 to 490 and accepts boxes from -0.5 to 24.5.
    return box.lowerBound.x >= grown.getMinX() * kPhysicsScale && box.lowerBound.y >= grown.getMinY() * kPhysicsScale &&
           grown.getMaxX() * kPhysicsScale >= box.upperBound.x && grown.getMaxY() * kPhysicsScale >= box.upperBound.y;
}

void QVPGameFieldCamera::visit() {
    CCNode::visit();
    if (isVisible() && mDebugDrawWorld && GLESDebugDraw::isRequested()) drawDebugData();
}

// Body positions are in this node's space, scaled to physics units.
void QVPGameFieldCamera::drawDebugData() {
    // CCNode::visit has already restored the matrix, so the node's transform is applied again for
    // the drawing and then undone.
    kmGLPushMatrix();
    transform();
    mDebugDrawWorld->DebugDraw();
    kmGLPopMatrix();
}
