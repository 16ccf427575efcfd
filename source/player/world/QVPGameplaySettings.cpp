#include "player/world/QVPGameplaySettings.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <variant>

// One value that pushOverrides saves, by its key in the saved-values dictionary.
struct QVPGameplaySettings::SavedValue {
    const char* key;
    std::variant<cocos2d::CCPoint QVPGameplaySettings::*, float QVPGameplaySettings::*, bool QVPGameplaySettings::*>
        field;
};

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

cocos2d::CCString* textOf(const cocos2d::CCPoint& point) {
    return cocos2d::CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y);
}

cocos2d::CCString* textOf(float number) {
    return cocos2d::CCString::createWithFormat("%f", number);
}

cocos2d::CCString* textOf(bool flag) {
    return cocos2d::CCString::createWithFormat("%d", flag);
}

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

// Lives until the process ends.
QVPGameplaySettings& QVPGameplaySettings::shared() {
    static QVPGameplaySettings* settings = new QVPGameplaySettings();
    return *settings;
}

QVPGameplaySettings::QVPGameplaySettings() : savedValues(new cocos2d::CCDictionary()) {}

void QVPGameplaySettings::pushOverrides() {
    if (++overrideCount != 1) {
        return;
    }
    for (const SavedValue& saved : kSavedValues) {
        std::visit([&](auto field) { savedValues->setObject(textOf(this->*field), saved.key); }, saved.field);
    }
}

void QVPGameplaySettings::popOverrides() {
    if (overrideCount == 0 || --overrideCount != 0) {
        return;
    }
    for (const SavedValue& saved : kSavedValues) {
        std::visit([&](auto field) { parse(*savedValues->valueForKey(saved.key), this->*field); }, saved.field);
    }
}
