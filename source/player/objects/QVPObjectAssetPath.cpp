/*
 * Moves other objects of the same world layer along a list of points by driving their physics
 * bodies. Each active update captures objects near the path, then steps each follower: steer sets
 * its velocity, and arrive picks the next target once the present one is near. A step that answers
 * true has its follower removed and restored after the loop. follow and restore are a pair: the
 * gravity scale, the on-path flag, the activity and the destroy callback changed by one are set
 * back by the other. Dying, cleanup and destruction release the followers together.
 */
#include "player/objects/QVPObjectAssetPath.h"

#include "CCArray.h"
#include "model/objects/QVModelObjectPath.h"
#include "player/world/QVPPhysics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using cocos2d::CCPoint;

namespace {

// A follower pushed this far beyond the search radius strays off.
constexpr float kStrayFactor = 1.1f;
// The turn toward the travel direction, per radian of difference.
constexpr float kTurnRate = 10.0f;
// Half the side of the square around the path's own position, 40 in full.
constexpr float kHalfMark = 20.0f;
// The side of the square added to the bounds for a point of the list.
constexpr float kPointMark = 10.0f;

// Text that matches neither name, the empty one included, means single play.
int playModeOf(const std::string& text) {
    if (text == "kPlayModeLoop") return QVPObjectAssetPath::kPlayLoop;
    if (text == "kPlayModePingPong") return QVPObjectAssetPath::kPlayPingPong;
    return QVPObjectAssetPath::kPlaySingle;
}

// Unmatched text lets the path take characters and assets alike.
int affectedOf(const std::string& text) {
    if (text == "kCharacter") return QVPObjectAssetPath::kAffectsCharacters;
    if (text == "kAssets") return QVPObjectAssetPath::kAffectsAssets;
    return QVPObjectAssetPath::kAffectsAll;
}

bool isFinite(const CCPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

}  // namespace

QVPObjectAssetPath::QVPObjectAssetPath(std::shared_ptr<QVModelObjectPath> model)
    : QVPObjectAsset(model),
      mPlayMode(playModeOf(model->getPlayMode())),
      mAffected(affectedOf(model->getAffectedAsset())),
      mObjectAssetId(model->getObjectAsset()) {
    setTypeFlags(kTypeLogic);
    setActive(false);
}

QVPObjectAssetPath* QVPObjectAssetPath::create(std::shared_ptr<QVModelObjectPath> model) {
    auto* path = new QVPObjectAssetPath(std::move(model));
    path->autorelease();
    return path;
}

// The followers hold callbacks into this path, which must be gone before it is.
QVPObjectAssetPath::~QVPObjectAssetPath() { releaseAll(); }

const QVModelObjectPath& QVPObjectAssetPath::pathModel() const {
    // The cast holds because the constructor accepts no other model type.
    return static_cast<const QVModelObjectPath&>(*getModel());
}

void QVPObjectAssetPath::update(float dt) {
    QVPObjectAsset::update(dt);
    if (!isActive() || !isWorldLayer(getParent())) return;
    capture();
    // Collected first and removed after the loop: removeFollower erases from the list being
    // walked.
    std::vector<QVPObjectAsset*> released;
    for (Follower& follower : mFollowers) {
        if (step(follower)) released.push_back(follower.object);
    }
    for (QVPObjectAsset* object : released) removeFollower(object, true);
}

void QVPObjectAssetPath::cleanup() {
    releaseAll();
    QVPObjectAsset::cleanup();
}

void QVPObjectAssetPath::setState(int state) {
    QVPObjectAsset::setState(state);
    if (state == kStateDying) releaseAll();
}

void QVPObjectAssetPath::createPhysicsBody(b2World&, bool) {}

cocos2d::CCRect QVPObjectAssetPath::boundingRect() {
    const CCPoint at = getPosition();
    cocos2d::CCRect bounds(at.x - kHalfMark, at.y - kHalfMark, 2 * kHalfMark, 2 * kHalfMark);
    for (const CCPoint& point : pathModel().points()) {
        // With the path at (100, 100), the point (50, 0) adds a square from (155, 105) to (165,
        // 115). A corner that is not finite is left out, as it would spoil the union.
        const CCPoint corner = at + point + CCPoint(kPointMark / 2, kPointMark / 2);
        if (isFinite(corner)) bounds = bounds.unionWithRect(cocos2d::CCRect(corner.x, corner.y, kPointMark, kPointMark));
    }
    return bounds;
}

CCPoint QVPObjectAssetPath::pointAt(int32_t index) const {
    const std::vector<CCPoint>& points = pathModel().points();
    // Points are offsets from the path. Index -1, reached on the way back in ping-pong, gives the
    // path's own position, as does an empty list.
    return index >= 0 && size_t(index) < points.size() ? getPosition() + points[size_t(index)] : getPosition();
}

void QVPObjectAssetPath::removeFollower(QVPObject* object, bool restore) {
    const auto found = std::find_if(mFollowers.begin(), mFollowers.end(),
                                    [object](const Follower& follower) { return follower.object == object; });
    if (found == mFollowers.end()) return;
    // Copied out before the erase, which ends the iterator.
    QVPObjectAsset* follower = found->object;
    mFollowers.erase(found);
    if (restore) this->restore(*follower);
}

// The follower is going: its entry goes without touching it.
void QVPObjectAssetPath::onFollowerDestroyed(QVPObject* object, QVPObject*) { removeFollower(object, false); }

void QVPObjectAssetPath::capture() {
    cocos2d::CCArray* children = getParent()->getChildren();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* object = dynamic_cast<QVPObjectAsset*>(children->objectAtIndex(i));
        if (object && mayCapture(*object)) follow(*object);
    }
}

// Characters need the character flag, assets the unit flag; an asset id of 0 or more narrows the
// assets to that one. The on-path flag keeps an object from being captured twice, by this path or
// another, and without a body there is nothing to steer.
bool QVPObjectAssetPath::mayCapture(QVPObjectAsset& object) const {
    if (mAffected == kAffectsCharacters && !object.hasTypeFlag(kTypeCharacter)) return false;
    if (mAffected == kAffectsAssets) {
        if (!object.hasTypeFlag(kTypeUnit)) return false;
        const auto asset = object.getAssetModel()->getAsset();
        if (mObjectAssetId >= 0 && !(asset && int64_t(asset->id()) == mObjectAssetId)) return false;
    }
    const int state = object.getState();
    return &object != this && state != kStateDying && state != kStateDestroyed &&
           object.getPosition().getDistance(getPosition()) <= pathModel().getSearchRadius() &&
           !object.hasTypeFlag(kTypeOnPath) && object.getBody();
}

void QVPObjectAssetPath::follow(QVPObjectAsset& object) {
    object.getBody()->SetGravityScale(0);
    object.addCallback(kDestroyCallback, this, static_cast<SEL_ObjectCallback>(&QVPObjectAssetPath::onFollowerDestroyed));
    object.setTypeFlags(object.getTypeFlags() | kTypeOnPath);
    object.setActive(false);
    // The first target is the path's own position. pointIndex names the point to aim at after
    // that, here the first of the list.
    mFollowers.push_back({&object, 0, getPosition(), 1});
}

bool QVPObjectAssetPath::step(Follower& follower) {
    b2Body* body = follower.object->getBody();
    // The entry stays until the destroy callback or releaseAll takes it out.
    if (follower.object->getState() == kStateDying || !body) return false;
    const float distance = follower.target.getDistance(follower.object->getPosition());
    steer(follower, *body);
    // A search radius of 100 lets a follower get 110 away. The margin keeps one captured right at
    // the edge from being dropped at once.
    const bool strayed = mDropStrays && distance > pathModel().getSearchRadius() * kStrayFactor;
    const bool ended = distance < kArrivalDistance && arrive(follower, *body);
    return strayed || ended;
}

// The velocity blends toward the target by the attraction; a value that is
// not finite never reaches the body, and a huge one is held within the bound.
void QVPObjectAssetPath::steer(const Follower& follower, b2Body& body) {
    const QVModelObjectPath& model = pathModel();
    CCPoint pull = follower.target - follower.object->getPosition();
    if (pull.getLength() >= FLT_EPSILON) pull = pull.normalize();
    const float attraction = model.getAttractionForce() / 100;
    pull = pull * (model.getSpeed() * attraction);
    // At attraction 25 and speed 10, three quarters of the old velocity remain and 2.5 toward the
    // target is added. At 100 the old velocity is gone.
    const b2Vec2 velocity = (1 - attraction) * body.GetLinearVelocity() + b2Vec2(pull.x, pull.y);
    if (velocity.IsValid()) setBodyVelocity(body, velocity);
    if (!model.isImageDirection()) return;
    CCPoint facing = CCPoint::forAngle(body.GetAngle());
    // On the way back a flipped image is mirrored, so its front points against the body's angle.
    if (follower.direction < 0 && model.getImageTransition() == "kFlip") facing = -facing;
    // The angle is signed, so the body turns the shorter way: 0.5 radians off gives 5 radians per
    // second.
    const float spin = kTurnRate * facing.getAngle(pull);
    if (std::isfinite(spin)) body.SetAngularVelocity(spin);
}

bool QVPObjectAssetPath::arrive(Follower& follower, b2Body& body) {
    mDropStrays = false;
    // With two points the targets run: path position, first point, second point. By then
    // pointIndex is 2, the list's size, and the next arrival is the end.
    if (!reachedEnd(follower)) {
        if (follower.direction > 0) {
            follower.target = pointAt(follower.pointIndex++);
        } else {
            follower.target = pointAt(--follower.pointIndex);
        }
        return false;
    }
    const QVModelObjectPath& model = pathModel();
    switch (mPlayMode) {
    case kPlayLoop: {
        follower.pointIndex = 0;
        follower.target = pointAt(0);
        const CCPoint start = getPosition() * kPhysicsScale;
        // The body jumps to the path's position, converted to physics units, and keeps its angle
        // and velocity.
        setBodyTransform(body, b2Vec2(start.x, start.y), body.GetAngle());
        return false;
    }
    case kPlayPingPong:
        // Only the direction changes here; the target follows on the next step, when reachedEnd
        // looks at the other end.
        follower.direction = -follower.direction;
        if (model.isImageDirection() && model.getImageTransition() == "kFlip")
            follower.object->setScaleX(-follower.object->getScaleX());
        return false;
    default:
        if (!model.isKeepVelocity()) body.SetLinearVelocity(b2Vec2_zero);
        // The answer travels through step to update, which restores the follower.
        return true;
    }
}

bool QVPObjectAssetPath::reachedEnd(const Follower& follower) const {
    if (follower.direction < 0) return follower.pointIndex < 0;
    // The test for 1 matters for an empty list: the follower aims at the path's position once more
    // before it ends.
    return follower.pointIndex >= 1 && size_t(follower.pointIndex) >= pathModel().points().size();
}

void QVPObjectAssetPath::restore(QVPObjectAsset& object) {
    object.setTypeFlags(object.getTypeFlags() & ~uint32_t(kTypeOnPath));
    object.setActive(true);
    // The scale becomes 1 whatever it was before the capture.
    if (b2Body* body = object.getBody()) body->SetGravityScale(1);
    object.removeCallback(this);
}

void QVPObjectAssetPath::releaseAll() {
    // Moved out first, so a callback set off by restore finds an empty list instead of changing
    // the one being walked.
    const std::vector<Follower> followers = std::move(mFollowers);
    mFollowers.clear();
    for (const Follower& follower : followers) restore(*follower.object);
}
