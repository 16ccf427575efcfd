#include "player/world/QVPObjectAsset.h"

#include "player/QVSound.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameplaySettings.h"

#include "model/objects/QVModelObjectAsset.h"

#include <box2d/box2d.h>

#include <utility>

using namespace cocos2d;

QVPObjectAsset::QVPObjectAsset(std::shared_ptr<QVModelObjectAsset> model)
    : QVPObject(std::move(model)), mSettings(&QVPGameplaySettings::shared()), mCurrentAnimation(mStateAnimations.end()) {}

QVPObjectAsset::~QVPObjectAsset() = default;

void QVPObjectAsset::update(float dt) { QVPObject::update(dt); }
void QVPObjectAsset::setVisible(bool visible) { QVPObject::setVisible(visible); }
void QVPObjectAsset::setState(int state) { QVPObject::setState(state); }
void QVPObjectAsset::cleanup() { QVPObject::cleanup(); }
void QVPObjectAsset::createPhysicsBody(b2World&, bool) {}
void QVPObjectAsset::beginContact(QVPObject*) {}
void QVPObjectAsset::endContact(QVPObject*) {}
void QVPObjectAsset::preSolve(QVPObject*, b2Contact*) {}
void QVPObjectAsset::setMoveDirection(float, float) {}
void QVPObjectAsset::spawn() {}
float QVPObjectAsset::getActivationDistance() { return 1000.0f; }
float QVPObjectAsset::getMoveDistanceLimit() { return 0.0f; }
void QVPObjectAsset::updateBoundingRect() {}
bool QVPObjectAsset::isSolid() { return true; }
void QVPObjectAsset::addStateAnimation(int, QVPAnimationObject*, std::shared_ptr<QVModelPolygon>) {}
void QVPObjectAsset::removeStateAnimation(int, QVPAnimationObject*, std::shared_ptr<QVModelPolygon>) {}
void QVPObjectAsset::attachObject(QVPAnimationObject*) {}
void QVPObjectAsset::detachObject(QVPAnimationObject*) {}
bool QVPObjectAsset::isInvincible() const { return false; }
void QVPObjectAsset::setShootPressed(bool pressed) { mShootPressed = pressed; }
std::shared_ptr<QVModelObjectAsset> QVPObjectAsset::getAssetModel() const {
    return std::static_pointer_cast<QVModelObjectAsset>(getModel());
}
QVPAnimationObject* QVPObjectAsset::getCurrentAnimationNode() const { return nullptr; }
int QVPObjectAsset::getCurrentAnimationKey() const { return -1; }
void QVPObjectAsset::addCallback(int, CCObject*, SEL_ObjectCallback) {}
void QVPObjectAsset::removeCallback(CCObject*) {}
void QVPObjectAsset::handleDamageContact(QVPObjectAsset*, QVPObject*) {}
