/*
 * Holds an outline and a one-way vector, carries them through packs and dictionaries, and turns
 * the outline into a Box2D shape. On the way to a shape, physicsPoints scales and flips the
 * points, makeShape turns down outlines that Box2D would assert on, and shapeAt adds the inertia
 * test. Both isValidAt and createFixtureDef go through shapeAt, so they give the same verdict. The
 * helpers at the top repeat Box2D's own arithmetic and have to stay in step with it.
 */
#include "model/game/QVModelPolygon.h"

#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "model/QVSaturate.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <array>
#include <cmath>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

const char* const kPointsKey = "points";
const char* const kOneWayCollisionVectorKey = "oneWayCollisionVector";
// The square of 0.05 physics units, which is one scene point at scale 1.
constexpr float kNearDuplicateDistanceSquared = 0.0025f;
// Area grows with the square of a coordinate and inertia with its fourth power, so this limit
// leads to values around 1e24, far below the float maximum near 3.4e38.
constexpr float kMaxPhysicsCoordinate = 1e6f;
// Far above the rounding of Box2D's single-precision mass sums.
constexpr double kInertiaTolerance = 1e-5;

cocos2d::CCString* pointText(const CCPoint& point) {
    // Six decimals are written, so finer digits of a coordinate are lost in a saved dictionary.
    return cocos2d::CCString::createWithFormat("{%f,%f}", point.x, point.y);
}

// The vertices that b2PolygonShape::Set keeps: points closer than its weld
// distance to an earlier one are dropped.
std::vector<b2Vec2> weldedVertices(const std::vector<b2Vec2>& points) {
    // Half the slop, squared, because the distances below are squared too.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    std::vector<b2Vec2> kept;
    for (const b2Vec2& point : points) {
        // Only kept points count: in a row of close points the third can stay although it is near
        // the second, if the second was dropped.
        const bool unique = std::none_of(kept.begin(), kept.end(), [&](const b2Vec2& earlier) {
            return b2DistanceSquared(point, earlier) < weld;
        });
        if (unique) {
            kept.push_back(point);
        }
    }
    return kept;
}

// The gift-wrapped hull that b2PolygonShape::Set builds, step for step, or
// empty when it would not close within Box2D's vertex limit.
std::vector<b2Vec2> wrappedHull(const std::vector<b2Vec2>& points) {
    const int n = static_cast<int>(points.size());
    // The rightmost point, or the lowest of several, is certain to be a corner of the hull, so the
    // wrap can start and end there.
    int first = 0;
    for (int i = 1; i < n; ++i) {
        const float x = points[i].x;
        if (x > points[first].x || (x == points[first].x && points[i].y < points[first].y)) {
            first = i;
        }
    }
    std::vector<b2Vec2> hull;
    for (int current = first;;) {
        // Rounding can keep the wrap from ever returning to its start, and this bound ends the
        // loop. It is tested before the push, so a hull of exactly the maximum size can still
        // close.
        if (static_cast<int>(hull.size()) >= b2_maxPolygonVertices) {
            return {};
        }
        hull.push_back(points[current]);
        int next = 0;
        for (int j = 1; j < n; ++j) {
            // A candidate equal to the current point would give a zero edge to compare against, so
            // the next point replaces it untested.
            if (next == current) {
                next = j;
                continue;
            }
            const b2Vec2 r = points[next] - points[current];
            const b2Vec2 v = points[j] - points[current];
            const float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the candidate edge, so j takes over
            // and the hull runs anticlockwise. From (1, 0) with candidate (0, 0), the point (1, 1)
            // gives -1 and wins. On a straight line the farther point wins, which leaves points in
            // the middle out of the hull.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) {
                next = j;
            }
        }
        current = next;
        if (current == first) {
            return hull;
        }
    }
}

// The area as Box2D's centroid and mass computations sum it, from triangles
// fanned out of the first vertex.
float fannedArea(const std::vector<b2Vec2>& hull) {
    const b2Vec2 origin = hull[0];
    float area = 0.0f;
    for (size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2 e1 = hull[i] - origin;
        const b2Vec2 e2 = (i + 1 < hull.size() ? hull[i + 1] : hull[0]) - origin;
        // The first and last triangles have no area, as they touch the origin vertex twice. The
        // square (1, 0), (1, 1), (0, 1), (0, 0) sums to 0 + 0.5 + 0.5 + 0 = 1; an anticlockwise
        // hull gives a positive sum.
        area += 0.5f * b2Cross(e1, e2);
    }
    return area;
}

bool hasEdgesWithLength(const std::vector<b2Vec2>& hull) {
    for (size_t i = 0; i < hull.size(); ++i) {
        const b2Vec2 edge = hull[(i + 1) % hull.size()] - hull[i];
        // Written as a negated comparison so that a NaN length fails too.
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon)) {
            return false;
        }
    }
    return true;
}

// Box2D asserts, which ends the process, on points that do not wrap into a
// solid hull; these are the same tests in the same single precision.
bool isSolidForBox2D(const std::vector<b2Vec2>& points) {
    const std::vector<b2Vec2> welded = weldedVertices(points);
    if (welded.size() < 3) {
        return false;
    }
    const std::vector<b2Vec2> hull = wrappedHull(welded);
    // The size test has to come first, since fannedArea reads hull[0] and an unclosed hull is
    // empty. Three points on one line wrap to just their two ends and fail here.
    return hull.size() >= 3 && hasEdgesWithLength(hull) && fannedArea(hull) > b2_epsilon;
}

// Box2D asserts when a body's inertia about its centre of mass comes out
// non-positive in single precision, as it does for a small shape far from the
// body's origin. A shape without mass (a circle of radius 0) is harmless.
bool hasInertiaAboutItsCentre(const b2Shape& shape) {
    b2MassData mass;
    shape.ComputeMass(&mass, 1.0f);
    // ComputeMass gives the inertia about the body's origin; taking off mass times squared
    // distance leaves the part about the centre. A unit square has 1/6 of its own: 100 units away
    // the threshold is 0.1 and it passes, 200 units away it is 0.4 and it fails.
    const double offset = static_cast<double>(mass.mass) * b2Dot(mass.center, mass.center);
    return !(mass.I > 0.0f) || mass.I - offset > kInertiaTolerance * offset;
}

}  // namespace

QVModelPolygon::QVModelPolygon(const std::string& name) : QVModelClass(name) {}

QVModelPolygon::QVModelPolygon(const QVModelPolygon& source)
    : QVModelClass(source), mPoints(source.mPoints), mOneWayCollisionVector(source.mOneWayCollisionVector) {}

void QVModelPolygon::registerKeys() const {
    QVModel::registerKeys();
    QVKeyDictionary::registerKey(kPointsKey);
    QVKeyDictionary::registerKey(kOneWayCollisionVectorKey);
}

void QVModelPolygon::pack(QVPackMap& map) const {
    QVModel::pack(map);
    map.packValue(kPointsKey, mPoints);
    map.packPoint(kOneWayCollisionVectorKey, mOneWayCollisionVector);
}

void QVModelPolygon::unpack(const QVPackMap& map) {
    QVModel::unpack(map);
    map.getPoints(kPointsKey, mPoints);
    map.getPoint(kOneWayCollisionVectorKey, mOneWayCollisionVector);
    // A longer list keeps its first points. Dictionary loading makes no such cut, so physicsPoints
    // applies the limit again.
    if (mPoints.size() > static_cast<size_t>(kMaxVertices)) {
        mPoints.resize(kMaxVertices);
    }
}

// Points add to those held; array entries that are not texts are passed over.
void QVModelPolygon::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    QVModel::loadFromDictionary(dictionary);
    if (const cocos2d::CCArray* points = dictionaryArray(dictionary, kPointsKey)) {
        for (unsigned i = 0; i < points->count(); ++i) {
            if (const auto* text = dynamic_cast<const cocos2d::CCString*>(points->objectAtIndex(i))) {
                // This call is virtual, so an override of addPoint sees each loaded point.
                addPoint(text->pointValue(), true);
            }
        }
    }
    // Unlike the points, which accumulate over repeated loads, the vector is replaced.
    mOneWayCollisionVector = dictionary->valueForKey(kOneWayCollisionVectorKey)->pointValue();
}

cocos2d::CCDictionary* QVModelPolygon::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = QVModel::saveToDictionary();
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    for (const CCPoint& point : mPoints) {
        points->addObject(pointText(point));
    }
    dictionary->setObject(points, kPointsKey);
    dictionary->setObject(pointText(mOneWayCollisionVector), kOneWayCollisionVectorKey);
    return dictionary;
}

void QVModelPolygon::notifyUnlessSilent(bool silent) {
    if (!silent) {
        notifyModelChanged();
    }
}

void QVModelPolygon::addPoint(const CCPoint& point, bool silent) {
    mPoints.push_back(point);
    notifyUnlessSilent(silent);
}

void QVModelPolygon::insertPoint(int index, const CCPoint& point, bool silent) {
    if (index == pointCount()) {
        mPoints.push_back(point);
    } else if (isIndexInList(index)) {
        mPoints.insert(mPoints.begin() + index, point);
        notifyUnlessSilent(silent);
    }
}

void QVModelPolygon::removePoint(int index, bool silent) {
    if (isIndexInList(index)) {
        mPoints.erase(mPoints.begin() + index);
        notifyUnlessSilent(silent);
    }
}

void QVModelPolygon::setPoint(int index, const CCPoint& point, bool silent) {
    if (isIndexInList(index)) {
        mPoints[index] = point;
        notifyUnlessSilent(silent);
    }
}

void QVModelPolygon::clearPoints(bool silent) {
    if (!mPoints.empty()) {
        mPoints.clear();
        notifyUnlessSilent(silent);
    }
}

CCPoint QVModelPolygon::pointAt(int index) const {
    return isIndexInList(index) ? mPoints[index] : CCPoint();
}

// Every turn must go the way of the first; turns are compared as whole numbers.
bool QVModelPolygon::isConvex() const {
    const size_t count = mPoints.size();
    if (count < 3) {
        return false;
    }
    int reference = 0;
    for (size_t i = 0; i < count; ++i) {
        const CCPoint& p0 = mPoints[i];
        const CCPoint& p1 = mPoints[(i + 1) % count];
        const CCPoint& p2 = mPoints[(i + 2) % count];
        const float ex = p1.x - p0.x;
        const float ey = p1.y - p0.y;
        // The negated cross product of the edges from p0 to p1 and from p0 to p2. For (0, 0), (10,
        // 0), (10, 10) it is -100: with y up, anticlockwise turns are negative.
        const float turn = ey * p2.x - ex * p2.y + ex * p0.y - ey * p0.x;
        const int value = qvSaturate<int>(turn);
        if (i == 0) {
            // Zero appears in both tests, so once the first turn is nonzero, a later straight
            // corner makes the outline count as not convex.
            reference = value;
        } else if ((value >= 0 && reference < 0) || (value <= 0 && reference > 0)) {
            return false;
        }
    }
    return true;
}

void QVModelPolygon::makeBox(const CCSize& size, const CCPoint& offset, bool silent) {
    // One side that is not positive discards both: 50 by 0 gives a box of 120 by 80, not 50 by 80.
    // With an offset of (10, 0) that box spans x from -70 to 50.
    const bool hasSize = size.width > 0 && size.height > 0;
    const double halfWidth = (hasSize ? size.width : 120.0) / 2;
    const double halfHeight = (hasSize ? size.height : 80.0) / 2;
    const double x = offset.x;
    const double y = offset.y;
    const std::array<std::array<double, 2>, 4> corners = {{{-halfWidth - x, -halfHeight - y},
                                                           {halfWidth - x, -halfHeight - y},
                                                           {halfWidth - x, halfHeight - y},
                                                           {-halfWidth - x, halfHeight - y}}};
    for (const auto& corner : corners) {
        // The qualified name bypasses any override of addPoint. Corners are added silently so that
        // the whole box brings at most one notice.
        QVModelPolygon::addPoint(CCPoint(static_cast<float>(corner[0]), static_cast<float>(corner[1])), true);
    }
    notifyUnlessSilent(silent);
}

bool QVModelPolygon::hasNearDuplicatePoints(const std::vector<b2Vec2>& points) {
    const size_t count = std::min(points.size(), static_cast<size_t>(kMaxVertices));
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (b2DistanceSquared(points[i], points[j]) < kNearDuplicateDistanceSquared) {
                return true;
            }
        }
    }
    return false;
}

bool QVModelPolygon::isUsable(float physicsValue) {
    // NaN fails the comparison and infinity exceeds the limit, so neither needs a test of its own.
    return std::fabs(physicsValue) <= kMaxPhysicsCoordinate;
}

// Only the first eight points can reach Box2D.
std::vector<b2Vec2> QVModelPolygon::physicsPoints(float scaleX, float scaleY) const {
    const float factorX = scaleX * kPhysicsScale;
    // The minus sign flips y: at scale 2 the point (10, 20) becomes (1, -2). The flip also
    // reverses the winding, which does no harm because the hull is wrapped anew from the points.
    const float factorY = scaleY * -kPhysicsScale;
    const size_t count = std::min(mPoints.size(), static_cast<size_t>(kMaxVertices));
    std::vector<b2Vec2> points;
    for (size_t i = 0; i < count; ++i) {
        points.emplace_back(factorX * mPoints[i].x, factorY * mPoints[i].y);
    }
    return points;
}

std::unique_ptr<b2Shape> QVModelPolygon::makeShape(const std::vector<b2Vec2>& points, float) const {
    const bool usable = std::all_of(points.begin(), points.end(),
                                    [](const b2Vec2& point) { return isUsable(point.x) && isUsable(point.y); });
    // The cheap tests run first, and the coordinate test keeps NaN and infinity away from the hull
    // arithmetic behind it.
    if (points.size() < 3 || !usable || hasNearDuplicatePoints(points) || !isSolidForBox2D(points)) {
        return nullptr;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    // Set asserts on too many points; physicsPoints has already capped the count.
    shape->Set(points.data(), static_cast<int32>(points.size()));
    return shape;
}

std::unique_ptr<b2Shape> QVModelPolygon::shapeAt(float scaleX, float scaleY) const {
    // An override of makeShape can rely on receiving at least one point because of this check.
    if (mPoints.empty()) {
        return nullptr;
    }
    std::unique_ptr<b2Shape> shape = makeShape(physicsPoints(scaleX, scaleY), scaleX);
    // Without the move, the conditional would try to copy the unique_ptr, which does not compile.
    return shape != nullptr && hasInertiaAboutItsCentre(*shape) ? std::move(shape) : nullptr;
}

bool QVModelPolygon::isValidAt(float scaleX, float scaleY) const {
    // Builds a complete shape and discards it, so a check costs as much as making the shape.
    return shapeAt(scaleX, scaleY) != nullptr;
}

b2FixtureDef QVModelPolygon::createFixtureDef(float scaleX, float scaleY) const {
    b2FixtureDef definition;
    // Box2D clones the shape when it creates a fixture, so the caller still has to delete this one
    // afterwards.
    definition.shape = shapeAt(scaleX, scaleY).release();
    return definition;
}
