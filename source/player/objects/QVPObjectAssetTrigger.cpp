/*
 * Makes asset objects that notice touches without blocking: the constructor sets the collision and
 * type rules, and createPhysicsBody() turns the base's body into a floating sensor. Derived
 * triggers then ask the two helpers whether the toucher counts and which scene to act on.
 */
#include "player/objects/QVPObjectAssetTrigger.h"

#include "model/objects/QVModelObjectAsset.h"
#include "player/screens/QVPScreen.h"
#include "player/screens/QVPScreenController.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPScreenScene.h"

#include <box2d/box2d.h>

QVPObjectAssetTrigger::QVPObjectAssetTrigger(std::shared_ptr<QVModelObjectAsset> model, uint32_t typeFlags)
    : QVPObjectAsset(std::move(model)) {
    setCollisionType(kCharacterCollision);
    QVPObject::setTypeFlags(typeFlags);
}

void QVPObjectAssetTrigger::createPhysicsBody(b2World& world, bool mayOmit) {
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    // If there is no body or its type cannot be changed, the sensor and gravity settings are
    // skipped.
    if (!body || !setBodyType(*body, b2_dynamicBody)) return;
    if (b2Fixture* fixture = body->GetFixtureList()) fixture->SetSensor(true);
    body->SetGravityScale(0);
}

bool QVPObjectAssetTrigger::isTriggeringCharacter(const QVPObject& object) {
    return object.hasTypeFlag(kTypeCharacter) && !object.isSpawner();
}

QVPScreenScene* QVPObjectAssetTrigger::currentWorldScene() {
    QVPScreen* screen = QVPScreenController::shared().getWorldScreen();
    return screen ? screen->asWorldScene() : nullptr;
}
