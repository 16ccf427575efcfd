/*
 * Holds the settings of a light: radius, colour and whether it casts shadows. The box size comes
 * from the base template's arguments and not from the radius, so the two are set apart from each
 * other.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

#include <string>

// A light in a world that may cast shadows; its colour is on the 0..255 scale.
class QVBaseModelObjectLight : public QVOwnBoxObject<QVModelObjectAsset, 10, 60> {
public:
    explicit QVBaseModelObjectLight(const std::string& name) : QVOwnBoxObject(name) {}
    QVBaseModelObjectLight(const QVBaseModelObjectLight& source) : QVOwnBoxObject(source) {}

    float getRadius() const { return mRadius->value(); }
    const cocos2d::ccColor4F& getColor() const { return mColor->value(); }
    bool isCastShadow() const { return mCastShadow->value(); }

private:
    QVAttributeSlot<QVAttributeFloat> mRadius{this, "Radius", qvDefault(25.0f)};
    // Opaque white, with alpha on the same scale as the colours. The same struct usually runs 0..1
    // in cocos2d, so 255 here stands for 1 there.
    QVAttributeSlot<QVAttributeColor> mColor{this, "Color", qvDefault(cocos2d::ccc4f(255, 255, 255, 255))};
    QVAttributeSlot<QVAttributeBool> mCastShadow{this, "Cast Shadow"};
};

class QVModelObjectLight : public QVModelClass<QVModelObjectLight, QVBaseModelObjectLight> {
public:
    static constexpr const char* kClassName = "QVModelObjectLight";
    static constexpr const char* kDefaultName = "Light";

    using QVModelClass::QVModelClass;
};
