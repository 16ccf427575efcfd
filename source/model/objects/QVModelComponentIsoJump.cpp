/*
 * Wraps both ways of loading connections so that a loaded collision shape can take the place of
 * the component's own polygon, and defines the getters that need the full model types.
 */
#include "model/objects/QVModelComponentIsoJump.h"

#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"

// The base read is passed as a callback, so replaceOnLoad controls when it runs. The explicit
// QVModelComponent:: matters: an unqualified call would dispatch back to this override and
// recurse.
void QVBaseModelComponentIsoJump::unpackConnections(const QVPackMap& map) {
    QVOwnCollisionPolygon::replaceOnLoad(*mCollisionShape, [&] { QVModelComponent::unpackConnections(map); });
}

// The dictionary counterpart of unpackConnections; keep the two alike.
void QVBaseModelComponentIsoJump::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    QVOwnCollisionPolygon::replaceOnLoad(
        *mCollisionShape, [&] { QVModelComponent::loadConnectionsFromDictionary(dictionary); });
}

std::shared_ptr<QVModelPolygon> QVBaseModelComponentIsoJump::getCollisionShape() const {
    return mCollisionShape->value();
}

std::shared_ptr<QVModelAnimation> QVBaseModelComponentIsoJump::getAnimation() const {
    return mAnimation->value();
}

std::shared_ptr<QVModelAnimation> QVBaseModelComponentIsoJump::getGround() const {
    return mGround->value();
}

std::shared_ptr<QVModelSound> QVBaseModelComponentIsoJump::getJumpSound() const {
    return mJumpSound->value();
}

std::shared_ptr<QVModelSound> QVBaseModelComponentIsoJump::getDoubleJumpSound() const {
    return mDoubleJumpSound->value();
}
