#include "player/objects/QVPObjectAssetUnit.h"

#include "model/objects/QVModelObjectAssetUnit.h"
#include "player/world/QVPAnimationObject.h"

#include "CCRandom.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

using namespace cocos2d;

namespace {

struct TextValue {
    const char* text;
    int value;
};

// The value of the text in the table; the fallback for any other text.
template <std::size_t N>
int valueOf(const std::string& text, const TextValue (&table)[N], int fallback) {
    for (const TextValue& entry : table)
        if (text == entry.text) return entry.value;
    return fallback;
}

const TextValue kObjectTypes[] = {{"kPlatformObjectType", QVPObjectAsset::kObjectPlatform},
                                  {"kEnemyObjectType", QVPObjectAsset::kObjectEnemy},
                                  {"kDecorationObjectType", QVPObjectAsset::kObjectDecoration}};
const TextValue kCollisionTypes[] = {{"kNoCollision", QVPObjectAsset::kNoCollision},
                                     {"kCharacterCollision", QVPObjectAsset::kCharacterCollision}};
const TextValue kDestroyTypes[] = {{"kDestroyNo", QVPObjectAsset::kDestroyNo},
                                   {"kDestroyCollision", QVPObjectAsset::kDestroyCollision},
                                   {"kDestroyEnemyCollision", QVPObjectAsset::kDestroyEnemyCollision},
                                   {"kDestroyAllCollision", QVPObjectAsset::kDestroyAllCollision}};
const TextValue kWakeUpTypes[] = {{"kNoWakeup", QVPObjectAssetUnit::kNoWakeup},
                                  {"kTimeBasedWakeup", QVPObjectAssetUnit::kTimeBasedWakeup},
                                  {"kCollisionBasedWakeup", QVPObjectAssetUnit::kCollisionBasedWakeup}};
const TextValue kSleepTypes[] = {{"kNoSleep", QVPObjectAsset::kNoSleep},
                                 {"kDistanceBasedSleep", QVPObjectAsset::kDistanceBasedSleep}};

constexpr const char* kMovementLinear = "kMovementLinear";

// A value spread by its variable value, one random draw.
float spread(float value, float variable) { return value + randomMinus1To1() * variable; }

} // namespace

QVPObjectAssetUnit::QVPObjectAssetUnit(std::shared_ptr<QVModelObjectAssetUnit> model) : QVPObjectAsset(model) {
    QVPObject::setTypeFlags(kTypeUnit);
    createIdleAnimation(*model);
    drawMovement(*model);
    readRules(*model);
    updateBoundingRect();
}

QVPObjectAssetUnit* QVPObjectAssetUnit::create(std::shared_ptr<QVModelObjectAssetUnit> model) {
    auto* unit = new QVPObjectAssetUnit(std::move(model));
    unit->autorelease();
    return unit;
}

QVPObjectAssetUnit::~QVPObjectAssetUnit() {
    if (mIdleAnimation) mIdleAnimation->release();
}

std::shared_ptr<QVModelObjectAssetUnit> QVPObjectAssetUnit::getUnitModel() const {
    return std::static_pointer_cast<QVModelObjectAssetUnit>(getModel());
}

void QVPObjectAssetUnit::createIdleAnimation(const QVModelObjectAssetUnit& model) {
    const std::shared_ptr<QVModelAnimation> animation = model.getIdleAnimation();
    if (!animation) return;
    mIdleAnimation = QVPAnimationObject::create(animation, this, true);
    addChild(mIdleAnimation, model.getZDepth());
    mIdleAnimation->setOpacityFactor(model.getOpacity(0, 0));
    mIdleAnimation->retain();
}

// The angular spread is drawn first, for linear movement only, then the
// linear one, y before x.
void QVPObjectAssetUnit::drawMovement(const QVModelObjectAssetUnit& model) {
    const bool linear = model.getMovementType() == kMovementLinear;
    setAngularVelocity(linear ? spread(model.getAngularVelocity(), model.getAngularVelocityVariableValue()) : 0.0f);
    setLinearMovement(linear);
    const CCPoint& velocity = model.getLinearVelocity();
    const CCPoint& variable = model.getLinearVelocityVariableValue();
    const float y = spread(velocity.y, variable.y);
    const float x = spread(velocity.x, variable.x);
    setLinearVelocity(CCPoint(x, y));
}

void QVPObjectAssetUnit::readRules(const QVModelObjectAssetUnit& model) {
    setObjectType(valueOf(model.getObjectType(), kObjectTypes, getObjectType()));
    setCollisionType(valueOf(model.getCollisionType(), kCollisionTypes, getCollisionType()));
    setDestroyType(valueOf(model.getDestroyType(), kDestroyTypes, kDestroyNo));
    mWakeUpType = valueOf(model.getWakeUp(), kWakeUpTypes, kNoWakeup);
    setSleepType(valueOf(model.getSleep(), kSleepTypes, kNoSleep));
}

void QVPObjectAssetUnit::updateBoundingRect() {
    const CCRect box = mIdleAnimation ? mIdleAnimation->getBoundingRect() : CCRect();
    const float width = box.size.width * std::fabs(getScaleX());
    const float height = box.size.height * std::fabs(getScaleY());
    mLocalBounds = CCRect(-width / 2, -height / 2, width, height);
}

CCRect QVPObjectAssetUnit::boundingRect() {
    const CCPoint position = getPositionInWorldLayer();
    return CCRect(mLocalBounds.origin.x + position.x, mLocalBounds.origin.y + position.y, mLocalBounds.size.width,
                  mLocalBounds.size.height);
}

void QVPObjectAssetUnit::createPhysicsBody(b2World& world, bool mayOmit) {
    if (!mIdleAnimation) return;
    QVPObjectAsset::createPhysicsBody(world, mayOmit);
    b2Body* body = getBody();
    b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    if (fixture && isSpawner()) fixture->SetSensor(true);
}

void QVPObjectAssetUnit::setVisible(bool visible) {
    QVPObjectAsset::setVisible(visible);
    if (!mIdleAnimation) return;
    if (!visible || getCurrentAnimationNode()) {
        if (mIdleAnimation->isVisible()) mIdleAnimation->setVisible(false);
        return;
    }
    if (getState() == kStateDying) {
        mIdleAnimation->setVisible(false);
    } else if (getState() != kStateDestroyed && !isSpawner()) {
        mIdleAnimation->setVisible(true);
    }
}
