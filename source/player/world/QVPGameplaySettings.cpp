/*
 * Fills the gameplay values and saves and restores them around temporary overrides. The
 * constructor loads the general defaults; scene and character settings later replace their own
 * subsets through the same setters, so the last call wins for a value both could touch. One table
 * of member pointers drives both saving and restoring: each listed field is written as text into a
 * dictionary and parsed back into the same field. A counter makes nested overrides share a single
 * saved set.
 */
#include "player/world/QVPGameplaySettings.h"

#include "CCDictionary.h"
#include "CCString.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"

#include <cmath>
#include <utility>
#include <variant>

// One value that pushOverrides saves, by its key in the saved-values dictionary.
struct QVPGameplaySettings::SavedValue {
    const char* key;
    // The alternative held selects the textOf and parse overloads at compile time through
    // std::visit, so a field of another type needs a new alternative and both overloads.
    std::variant<cocos2d::CCPoint QVPGameplaySettings::*, float QVPGameplaySettings::*, bool QVPGameplaySettings::*>
        field;
};

// Both pushOverrides and popOverrides walk this table, so a new row is saved and restored without
// further code. Keys must be unique, or one value overwrites another in the dictionary. The
// current game speed, the jump ground threshold, the deletion thresholds and the fixed position,
// forced movement and image direction flags are not listed: a change to them during an override
// outlasts it.
const QVPGameplaySettings::SavedValue QVPGameplaySettings::kSavedValues[] = {
    {"moveSpeed", &QVPGameplaySettings::moveSpeed},
    {"gravity", &QVPGameplaySettings::gravity},
    {"upForce", &QVPGameplaySettings::upForce},
    {"upForceCounter", &QVPGameplaySettings::upForceCounter},
    {"upForceDuration", &QVPGameplaySettings::upForceDuration},
    {"upForceFromGround", &QVPGameplaySettings::upForceFromGround},
    {"rightLeanForce", &QVPGameplaySettings::rightLeanForce},
    {"leftLeanForce", &QVPGameplaySettings::leftLeanForce},
    {"gameSpeedMin", &QVPGameplaySettings::gameSpeedMin},
    {"gameSpeedMax", &QVPGameplaySettings::gameSpeedMax},
    {"gameSpeedIncrease", &QVPGameplaySettings::gameSpeedIncrease},
    {"friction", &QVPGameplaySettings::friction},
    {"simulationTimeScale", &QVPGameplaySettings::simulationTimeScale},
    {"velocityScale", &QVPGameplaySettings::velocityScale},
    {"rotationScale", &QVPGameplaySettings::rotationScale},
    {"bounceForce", &QVPGameplaySettings::bounceForce},
    {"restitution", &QVPGameplaySettings::restitution},
    {"scoreMultiplier", &QVPGameplaySettings::scoreMultiplier},
    {"characterFriction", &QVPGameplaySettings::characterFriction},
    {"platformFriction", &QVPGameplaySettings::platformFriction},
    {"gameplayAngleDirection", &QVPGameplaySettings::gameplayAngleDirection},
    {"fixedRotation", &QVPGameplaySettings::fixedRotation},
};

namespace {

// Braces and comma are the form pointValue reads back. Three decimals are kept, so 1.23456 is
// restored as 1.235.
cocos2d::CCString* textOf(const cocos2d::CCPoint& point) {
    return cocos2d::CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y);
}

// Six decimals are kept, finer than for points.
cocos2d::CCString* textOf(float number) {
    return cocos2d::CCString::createWithFormat("%f", number);
}

// Writes 1 or 0, which boolValue reads back as true and false.
cocos2d::CCString* textOf(bool flag) {
    return cocos2d::CCString::createWithFormat("%d", flag);
}

// The parse overloads assign the field directly, without the setters; the text was made from a
// value the setters had stored.
void parse(const cocos2d::CCString& text, cocos2d::CCPoint& point) {
    point = text.pointValue();
}

void parse(const cocos2d::CCString& text, float& number) {
    number = text.floatValue();
}

void parse(const cocos2d::CCString& text, bool& flag) {
    flag = text.boolValue();
}

}  // namespace

QVPGameplaySettings& QVPGameplaySettings::shared() {
    // The pointer is static, not the object, so no destructor runs at exit and code running late
    // can still read the settings.
    static QVPGameplaySettings* settings = new QVPGameplaySettings(QVModelGeneralSettings::shared());
    return *settings;
}

QVPGameplaySettings::QVPGameplaySettings(std::shared_ptr<QVModelGeneralSettings> general)
    : savedValues(new cocos2d::CCDictionary()), generalSettings(std::move(general)) {
    // Read through the member, because the parameter was moved from and is now empty. The settings
    // passed in must not be null.
    const QVGameplayDefaults& defaults = generalSettings->gameplayDefaults;
    setGravity(defaults.gravity);
    setMoveSpeed(defaults.moveSpeed.x, defaults.moveSpeed.y);
    setBounceForce(defaults.bounceForce);
    setUpForce(defaults.jump);
    setUpForceDuration(defaults.jumpTimeout);
    setUpForceCounter(defaults.jumpCounter);
    setJumpGroundThreshold(defaults.jumpGroundThreshold);
    setLeftLeanForce(defaults.leftLeanForce);
    setRightLeanForce(defaults.rightLeanForce);
    setSimulationTimeScale(defaults.simulationTimeScale);
    setFriction(defaults.friction);
    setCharacterFriction(defaults.characterFriction);
    // The default is a loss and the field a remaining share: 0.1 is stored as 0.9.
    setVelocityScale(1.0f - defaults.velocityScale);
    setRotationScale(defaults.rotationScale);
    setRestitution(defaults.restitution);
    setPlatformFriction(defaults.platformFriction);
    setScoreMultiplier(defaults.scoreMultiplier);
    setUpForceFromGround(defaults.jumpFromGround);
    setFixedPosition(defaults.fixedPosition);
    setForcedMovement(defaults.forcedMovement);
    setFixedRotation(defaults.fixedRotation);
    setAutoImageDirection(defaults.autoImageDirection);
    setGameSpeedMin(defaults.gameSpeedMin);
    setGameSpeedMax(defaults.gameSpeedMax);
    setGameSpeedCurrent(defaults.gameSpeedCurrent);
    setGameSpeedIncrease(defaults.gameSpeedIncrease);
    // The angle comes from the general settings' own accessor, not from the defaults struct.
    setGameplayAngleDirection(generalSettings->getGameAngleDirection());
    setSidesDeletionThreshold(defaults.sidesDeletionThreshold);
    setBackDeletionThreshold(defaults.backDeletionThreshold);
}

// Gives back the reference the constructor got from new.
QVPGameplaySettings::~QVPGameplaySettings() { savedValues->release(); }

// Leaves the jump, lean and movement values and the current game speed alone. While an override is
// active, values set here that the table lists last until the final popOverrides, which puts the
// saved ones back.
void QVPGameplaySettings::applySceneSettings(const QVBaseModelScreenScene& scene) {
    setGravity(scene.getGravity());
    setSimulationTimeScale(scene.getTimeWarp());
    setGameSpeedMin(scene.getGameSpeedMin());
    setGameSpeedMax(scene.getGameSpeedMax());
    setGameSpeedIncrease(scene.getSpeedIncrease());
    setFriction(scene.getFriction());
    // As stored: unlike the general settings' value, not turned into 1 - x.
    setVelocityScale(scene.getVelocityDrag());
    setRestitution(scene.getBounce());
    setScoreMultiplier(scene.getScoreMultiplier());
    setGameplayAngleDirection(scene.getGameDirection());
    setSidesDeletionThreshold(scene.getSidesDeletionThreshold());
    setBackDeletionThreshold(scene.getBackDeletionThreshold());
}

// The counterpart of applySceneSettings for the values that belong to a character; the two set no
// field in common, so their order does not matter.
void QVPGameplaySettings::applyCharacterSettings(const QVBaseModelComponentCharacterGameplaySettings* component) {
    if (!component) {
        return;
    }
    const cocos2d::CCPoint& maxSpeed = component->getMaxSpeed();
    setMoveSpeed(maxSpeed.x, maxSpeed.y);
    setBounceForce(component->getBounceForce());
    setUpForce(component->getJumpForce());
    setUpForceDuration(component->getJumpTimeout());
    setUpForceCounter(component->getJumpCounter());
    setJumpGroundThreshold(component->getGroundThreshold());
    setUpForceFromGround(component->isJumpFromGround());
    setRightLeanForce(component->getRightLeanForce());
    setLeftLeanForce(component->getLeftLeanForce());
    setPlatformFriction(component->getPlatformFriction());
    setRotationScale(component->getRotationDrag());
    setCharacterFriction(component->getAirDrag());
    setFixedPosition(component->isDirectMovement());
    setForcedMovement(component->isForcedMovement());
    setFixedRotation(component->isFixedRotation());
    setAutoImageDirection(component->isImageDirection());
}

cocos2d::CCPoint QVPGameplaySettings::getGameplayDirection() const {
    // Negated because forAngle turns counter-clockwise: 90 degrees gives (0, -1), pointing down.
    return cocos2d::CCPoint::forAngle(-(gameplayAngleDirection * 0.017453292f));
}

// Both infinities and NaN become 0; other numbers pass unchanged.
float QVPGameplaySettings::finite(float value) { return std::isfinite(value) ? value : 0.0f; }

cocos2d::CCPoint QVPGameplaySettings::finite(const cocos2d::CCPoint& value) {
    return cocos2d::CCPoint(finite(value.x), finite(value.y));
}

void QVPGameplaySettings::pushOverrides() {
    // Only the step from 0 to 1 saves. A nested push would otherwise store values that are already
    // overridden.
    if (++overrideCount != 1) {
        return;
    }
    for (const SavedValue& saved : kSavedValues) {
        // Setting a key again replaces its old text, so leftovers from an earlier override do no
        // harm.
        std::visit([&](auto field) { savedValues->setObject(textOf(this->*field), saved.key); }, saved.field);
    }
}

void QVPGameplaySettings::popOverrides() {
    // The zero test comes first so that the count cannot go negative: a pop arriving after
    // resetOverrideCount is ignored. For push, push, pop, pop the count runs 1, 2, 1, 0 and the
    // last call restores.
    if (overrideCount == 0 || --overrideCount != 0) {
        return;
    }
    for (const SavedValue& saved : kSavedValues) {
        // The keys exist here, because a count above zero means pushOverrides has filled the whole
        // table.
        std::visit([&](auto field) { parse(*savedValues->valueForKey(saved.key), this->*field); }, saved.field);
    }
}
