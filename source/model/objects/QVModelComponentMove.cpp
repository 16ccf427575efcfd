/*
 * Loads a move's connections by either route while letting the loaded collision shape replace the
 * component's own, and resolves its models and asset id.
 */
#include "model/objects/QVModelComponentMove.h"

#include "model/QVIdText.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSound.h"

// The base read runs inside replaceOnLoad; calling it directly would bypass the handling of the
// component's own polygon.
void QVBaseModelComponentMove::unpackConnections(const QVPackMap& map) {
    QVOwnCollisionPolygon::replaceOnLoad(*mCollisionShape, [&] { QVModelComponent::unpackConnections(map); });
}

void QVBaseModelComponentMove::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    QVOwnCollisionPolygon::replaceOnLoad(
        *mCollisionShape, [&] { QVModelComponent::loadConnectionsFromDictionary(dictionary); });
}

std::shared_ptr<QVModelPolygon> QVBaseModelComponentMove::getCollisionShape() const {
    return mCollisionShape->value();
}

std::shared_ptr<QVModelAnimation> QVBaseModelComponentMove::getAnimation() const {
    return mAnimation->value();
}

std::shared_ptr<QVModelSound> QVBaseModelComponentMove::getSound() const {
    return mSound->value();
}

// Parses the id as a signed int, unlike the motor's getter, which asks for an unsigned one.
int QVBaseModelComponentMove::getAffectedAsset() const {
    return qvIdFromText<int>(mAffectedAsset->value());
}
