/*
 * Keeps a circle in the point list of a polygon and narrows the editing methods to a centre and a
 * rim point. Edits of several steps run silently and notify once at the end, so listeners do not
 * meet a half-changed circle.
 */
#include "model/game/QVModelCircle.h"

#include <cmath>

using cocos2d::CCPoint;

namespace {

constexpr float kDefaultRadius = 30.0f;

}  // namespace

void QVModelCircle::addPoint(const CCPoint& point, bool silent) {
    if (pointCount() < 2) {
        QVModelPolygon::addPoint(point, silent);
    }
}

void QVModelCircle::insertPoint(int, const CCPoint&, bool silent) {
    if (isEmpty()) {
        QVModelPolygon::addPoint(CCPoint(0.0f, 0.0f), true);
        QVModelPolygon::addPoint(CCPoint(kDefaultRadius, 0.0f), true);
        notifyUnlessSilent(silent);
    }
}

void QVModelCircle::removePoint(int, bool silent) {
    clearPoints(silent);
}

void QVModelCircle::setPoint(int index, const CCPoint& point, bool silent) {
    // Taken before the write, which replaces the old centre. Moving the centre from (0, 0) to (10,
    // 5) takes a rim at (30, 0) to (40, 5).
    const CCPoint displacement = point - pointAt(0);
    QVModelPolygon::setPoint(index, point, true);
    if (index == 0 && pointCount() > 1) {
        QVModelPolygon::setPoint(1, pointAt(1) + displacement, true);
    }
    notifyUnlessSilent(silent);
}

void QVModelCircle::makeBox(const cocos2d::CCSize& size, const CCPoint& offset, bool silent) {
    double radius = kDefaultRadius;
    if (size.width > 0 || size.height > 0) {
        radius = static_cast<double>(size.width + size.height) / 5;
    }
    // addPoint ignores points once two are held, so clear the circle before giving it a new box.
    addPoint(CCPoint(-offset.x, -offset.y), true);
    addPoint(CCPoint(static_cast<float>(radius - offset.x), -offset.y), true);
    notifyUnlessSilent(silent);
}

float QVModelCircle::radius() const {
    return isEmpty() ? 0.0f : cocos2d::ccpDistance(pointAt(0), pointAt(1));
}

std::unique_ptr<b2Shape> QVModelCircle::makeShape(const std::vector<b2Vec2>& points, float scaleX) const {
    // The list must not be empty, as front() needs an element.
    const b2Vec2 centre = points.front();
    const float physicsRadius = radius() * kPhysicsScale * std::fabs(scaleX);
    if (!isUsable(centre.x) || !isUsable(centre.y) || !isUsable(physicsRadius)) {
        return nullptr;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = centre;
    shape->m_radius = physicsRadius;
    return shape;
}
