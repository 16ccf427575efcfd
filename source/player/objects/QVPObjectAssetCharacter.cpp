#include "player/objects/QVPObjectAssetCharacter.h"

#include "model/objects/QVModelObjectAssetCharacter.h"
#include "player/QVPInputController.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPPhysics.h"

#include "CCArray.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kPointsPerMetre = 20.0f;
constexpr float kRadiansToDegrees = 57.29578f;
// The character's fixture: category 2, meeting only category 1, never its own group.
constexpr uint16 kCharacterCategory = 0x0002;
constexpr uint16 kCharacterMask = 0x0001;
constexpr int16 kCharacterGroup = -1;

} // namespace

QVPObjectAssetCharacter::QVPObjectAssetCharacter(std::shared_ptr<QVModelObjectAssetCharacter> model)
    : QVPObjectAsset(model) {
    QVPObject::activate();
    setCollisionType(kCharacterCollision);
    setDestroyType(kDestroyEnemyCollision);
    QVPObject::setTypeFlags(kTypeCharacter);
    setLinearMovement(false);
    if (const std::shared_ptr<QVModelAssetCharacter> asset = model->getAssetCharacter())
        getSettings().applyCharacterSettings(asset->childOfType<QVModelComponentCharacterGameplaySettings>().get());
    createDefaultNode(*model);
}

QVPObjectAssetCharacter* QVPObjectAssetCharacter::create(std::shared_ptr<QVModelObjectAssetCharacter> model) {
    auto* character = new QVPObjectAssetCharacter(std::move(model));
    character->autorelease();
    return character;
}

QVPObjectAssetCharacter::~QVPObjectAssetCharacter() {
    if (mDefaultNode) mDefaultNode->release();
}

void QVPObjectAssetCharacter::createDefaultNode(const QVModelObjectAssetCharacter& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getDefaultAnimation();
    if (!animation) return;
    mDefaultNode = QVPAnimationObject::create(animation, nullptr, true);
    mDefaultNode->play();
    addChild(mDefaultNode, model.getZDepth());
    mDefaultNode->setOpacityFactor(model.getOpacity(0, 0));
    mDefaultNode->retain();
}

std::shared_ptr<QVModelObjectAssetCharacter> QVPObjectAssetCharacter::getCharacterModel() const {
    return std::static_pointer_cast<QVModelObjectAssetCharacter>(getModel());
}

void QVPObjectAssetCharacter::createPhysicsBody(b2World& world, bool mayOmit) {
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    if (!body) return;
    setBodyType(*body, b2_dynamicBody);
    if (b2Fixture* fixture = body->GetFixtureList()) {
        b2Filter filter;
        filter.categoryBits = kCharacterCategory;
        filter.maskBits = kCharacterMask;
        filter.groupIndex = kCharacterGroup;
        fixture->SetFilterData(filter);
        fixture->SetSensor(false);
    }
    body->SetFixedRotation(getSettings().isFixedRotation());
    mTargetPosition = getPosition();
}

b2AABB QVPObjectAssetCharacter::getBodyAABB() const { return QVPObjectAsset::getBodyAABB(); }

void QVPObjectAssetCharacter::update(float dt) {
    followBody();
    QVPObject::update(dt);
}

void QVPObjectAssetCharacter::followBody() {
    const b2Body* body = getBody();
    if (!body) return;
    setPosition(CCPoint(body->GetPosition().x * kPointsPerMetre, body->GetPosition().y * kPointsPerMetre));
    setRotation(-(body->GetAngle() * kRadiansToDegrees));
}

void QVPObjectAssetCharacter::setState(int state) {
    if (state == QVPObject::kStateDying && isInvincible()) return;
    const int current = getState();
    if (current == QVPObject::kStateDestroyed || (current == QVPObject::kStateDying && state != QVPObject::kStateDestroyed)) return;
    QVPObjectAsset::setState(state);
    if (state != QVPObject::kStateDestroyed) return;
    // The controller may hold the last reference.
    retain();
    getInputController()->removeCharacter(this);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        if (auto* object = dynamic_cast<QVPObject*>(child)) object->setState(QVPObject::kStateDestroyed);
    }
    autorelease();
}

void QVPObjectAssetCharacter::setBodyPosition(const CCPoint& position) {
    b2Body* body = getBody();
    if (!body) return;
    const b2Vec2 target(position.x * kPhysicsScale, position.y * kPhysicsScale);
    const b2Vec2 shift = target - body->GetPosition();
    if (!setBodyTransform(*body, target, body->GetAngle())) return;
    // A body held by two joints moves once.
    std::vector<b2Body*> moved{body};
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        b2Body* other = edge->other;
        if (std::find(moved.begin(), moved.end(), other) != moved.end()) continue;
        moved.push_back(other);
        setBodyTransform(*other, other->GetPosition() + shift, other->GetAngle());
    }
}

bool QVPObjectAssetCharacter::isDirectMovement() const { return getSettings().isFixedPosition(); }

// The movement, jump, lean, shooting and powerup rules come with the
// character's full form; until then these inputs change nothing.
void QVPObjectAssetCharacter::jumpPressed() {}
void QVPObjectAssetCharacter::jumpReleased() {}
void QVPObjectAssetCharacter::rotateLeftPressed() {}
void QVPObjectAssetCharacter::rotateLeftReleased() {}
void QVPObjectAssetCharacter::rotateRightPressed() {}
void QVPObjectAssetCharacter::rotateRightReleased() {}
void QVPObjectAssetCharacter::setShooting(bool) {}
void QVPObjectAssetCharacter::setMoveDirection(const CCPoint& direction) { setMoveDirection(direction.x, direction.y); }
void QVPObjectAssetCharacter::setMoveDirection(float, float) {}
void QVPObjectAssetCharacter::move(float, float) {}
void QVPObjectAssetCharacter::setAxisX(float) {}
void QVPObjectAssetCharacter::setAxisY(float) {}
void QVPObjectAssetCharacter::clearActivePowerups() {}
