#pragma once

#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObject.h"

#include "CCGeometry.h"

#include <memory>

// An object that shows an image of its own, as image objects do.
class TestImageObject : public QVModelClass<TestImageObject, QVModelObject> {
public:
    static constexpr const char* kClassName = "TestImageObject";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override { return image; }

    // Appends a frame of that size and source size.
    void addFrame(const cocos2d::CCSize& size, const cocos2d::CCSize& sourceSize);

    std::shared_ptr<QVModelSpriteContainer> image = QVModelSpriteContainer::create();
};
