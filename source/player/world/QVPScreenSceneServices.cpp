// The world's entry points for objects made at run time (spawned copies,
// granted powerups) and the services powerups ask of it: finding a running
// powerup, killing all enemies and the magnet pull.
#include "player/world/QVPScreenScene.h"
#include "player/world/QVPWorldUtilities.h"

#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "player/QVPInputController.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"

#include "CCAffineTransform.h"
#include "CCArray.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
// Spawned objects without a spawner draw above the rest.
constexpr int kUnspawnedZOrder = 1000;
// How far the magnet reaches, in points.
constexpr float kMagnetReach = 400.0f;

// The filter for killAllEnemies. Enemies that are hidden or not yet activated are passed over.
bool isEnemyToKill(const cocos2d::CCNode* node) {
    const auto* unit = dynamic_cast<const QVPObjectAsset*>(node);
    return unit && unit->hasTypeFlag(QVPObject::kTypeUnit) && unit->getDestroyType() == QVPObjectAsset::kDestroyCollision &&
           unit->isActivated() && unit->isVisible() && unit->getObjectType() == QVPObjectAsset::kObjectEnemy;
}

// The share of its distance a powerup keeps under the magnet.
float magnetShare(float distance) {
    // The pull grows as the powerup comes nearer. At distance 200 the share is 1 - 0.5 cubed =
    // 0.875, at 100 about 0.58, and at 400 it is 1, which means no pull. Distances beyond the
    // reach must be sorted out by the caller.
    const float left = 1.0f - distance / kMagnetReach;
    return 1.0f - left * left * left;
}

} // namespace

// Puts an object made at run time into the world layer. With a spawner it takes over the spawner's
// place, rotation and scale; without one it keeps its own.
void QVPScreenScene::addSpawnedObject(QVPObject* object, QVPObject* spawner) {
    if (!object || !mWorldLayer) return;
    if (!spawner) {
        mWorldLayer->addChild(object, kUnspawnedZOrder);
    } else {
        // The spawner may sit deep inside other nodes, so its transform is worked out relative to
        // the world layer, which becomes the new object's parent.
        const cocos2d::CCAffineTransform t = cocos2d::CCAffineTransformConcat(
            spawner->nodeToWorldTransform(), cocos2d::CCAffineTransformInvert(mWorldLayer->nodeToWorldTransform()));
        object->setPosition(cocos2d::CCPoint(t.tx, t.ty));
        // The node's rotation counts clockwise in degrees, hence the minus: a quarter turn
        // counterclockwise has a = 0 and b = 1 and gives -90.
        object->setRotation(std::atan2(-t.b, t.a) * kRadiansToDegrees);
        object->setScaleX(std::sqrt(t.a * t.a + t.b * t.b));
        // The x scale is a length and cannot be negative, so mirroring is carried by the y scale.
        // A spawner flipped in x (a = -1, d = 1) comes out as half a turn with y scale -1, which
        // looks the same.
        object->setScaleY(std::copysign(std::sqrt(t.c * t.c + t.d * t.d), t.a * t.d));
        cocos2d::CCNode* parent = spawner->getParent();
        // A nested spawner lends its parent's z order: object 2 under parent 5 is drawn at 7. A
        // spawner directly in the world layer adds nothing.
        const int parentZ = parent && parent != mWorldLayer ? parent->getZOrder() : 0;
        mWorldLayer->addChild(object, object->getZOrder() + parentZ);
    }
    object->setWorldLayer(mWorldLayer);
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) asset->createPhysicsBody(*mWorld, true);
}

// Grants a powerup without one lying in the level: it is made at the characters' centre, one z
// step in front of or behind the first character.
void QVPScreenScene::applyPowerup(const std::shared_ptr<QVModelAssetPowerup>& powerup, bool inFront) {
    if (!powerup || !mWorldLayer) return;
    const std::shared_ptr<QVModelObjectAssetPowerup> model = QVModelObjectAssetPowerup::create();
    model->setAsset(powerup);
    QVPObjectAssetPowerup* granted = QVPObjectAssetPowerup::create(model);
    granted->setPosition(mInputController->getCharactersCenter());
    const int characterZ = mInputController->getFirstCharacterZOrder();
    mWorldLayer->addChild(granted, inFront ? characterZ + 1 : characterZ - 1);
    granted->setWorldLayer(mWorldLayer);
    cocos2d::CCArray* characters = mInputController->getCharacters();
    // Nobody ran into this powerup, so the contact with the first character is reported by hand,
    // before the state changes and before the body exists.
    if (characters->count() > 0) granted->beginContact(dynamic_cast<QVPObject*>(characters->objectAtIndex(0)));
    // findPowerup recognises a running powerup by this state.
    granted->setState(QVPObject::kStateMoving);
    granted->createPhysicsBody(*mWorld, true);
    granted->update(0);
}

// Returns the first match among the world layer's direct children, so a powerup attached under
// another object is not found. A powerup can pass itself as excluded to look for another of its
// type.
QVPObjectAssetPowerup* QVPScreenScene::findPowerup(const std::string& type, const QVPObject* excluded) const {
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(mWorldLayer->getChildren(), element) {
        auto* powerup = dynamic_cast<QVPObjectAssetPowerup*>(element);
        if (powerup && powerup != excluded && powerup->getTypeFlags() == QVPObject::kTypePowerup &&
            powerup->getState() == QVPObject::kStateMoving && powerup->getPowerupType() == type)
            return powerup;
    }
    return nullptr;
}

// Over a retained snapshot: a death may take other objects with it.
void QVPScreenScene::killAllEnemies() {
    cocos2d::CCArray* enemies = cocos2d::CCArray::create();
    collectBelow(mWorldLayer, enemies, isEnemyToKill);
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(enemies, element) {
        auto* enemy = static_cast<QVPObject*>(element);
        // The state is read at each enemy's turn, because an earlier death in this loop may
        // already have changed it.
        const int state = enemy->getState();
        if (state != QVPObject::kStateDying && state != QVPObject::kStateDestroyed) enemy->setState(QVPObject::kStateDying);
    }
}

// Runs once per world update while the magnet is active, so the shares multiply: a powerup at
// distance 200 is moved to 175, and from there to about 144.
void QVPScreenScene::pullPowerups() {
    const cocos2d::CCPoint centre = mInputController->getCharactersCenter();
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(mWorldLayer->getChildren(), element) {
        auto* powerup = dynamic_cast<QVPObject*>(element);
        if (!powerup || powerup->getTypeFlags() != QVPObject::kTypePowerup || !powerup->getBody()) continue;
        const cocos2d::CCPoint away = powerup->getPosition() - centre;
        const float distance = away.getLength();
        // Written as a negation so that a distance that is not a number is skipped too.
        if (!(distance < kMagnetReach)) continue;
        const cocos2d::CCPoint pulled = centre + away * magnetShare(distance);
        b2Body& body = *powerup->getBody();
        // Only the body is moved, with its angle kept; the node's own position is not written
        // here.
        setBodyTransform(body, b2Vec2(pulled.x * QVPObjectAsset::kPhysicsScale, pulled.y * QVPObjectAsset::kPhysicsScale),
                         body.GetAngle());
    }
}
