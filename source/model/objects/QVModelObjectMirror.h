#pragma once

#include "model/QVAttributeColor.h"
#include "model/QVAttributeSlot.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

#include <string>

// A mirror in a world showing a reflection shaded by its colour (0..255
// scale). Its scale is kept within 0..40.96 on each axis whenever it changes.
class QVModelObjectMirror
    : public QVModelClass<QVModelObjectMirror, QVOwnBoxObject<QVModelObjectAsset, 10, 60>> {
public:
    static constexpr const char* kClassName = "QVModelObjectMirror";
    static constexpr const char* kDefaultName = "Mirror";

    using QVModelClass::QVModelClass;
    QVModelObjectMirror(const QVModelObjectMirror& source) : QVModelClass(source) {}

    void attributeChanged(QVBaseAttribute* attribute, int kind) override;

    const cocos2d::ccColor4F& getColor() const { return mColor->value(); }

private:
    QVAttributeSlot<QVAttributeColor> mColor{this, "Color", qvDefault(cocos2d::ccc4f(255, 255, 255, 255))};
};
