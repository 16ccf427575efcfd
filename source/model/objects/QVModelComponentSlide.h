/*
 * Groups the links and the event text that describe a slide, and supplies the component's image
 * from the slide animation. It only holds data: watching the button and swapping the shape are
 * left to the code that reads it.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"

#include <memory>
#include <string>

// Enough for a shared_ptr return type; code that uses the shape itself needs the full class.
class QVModelPolygon;

// Another collision shape and animation while a button is held.
class QVModelComponentSlide : public QVModelClass<QVModelComponentSlide, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSlide";
    static constexpr const char* kDefaultName = "Slide";

    using QVModelClass::QVModelClass;
    QVModelComponentSlide(const QVModelComponentSlide& source) : QVModelClass(source) {}

    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override {
        // Asks the attribute directly, so no animation pointer has to be tested here.
        return mAnimation->spriteContainer();
    }

    // The shape used while sliding; none until the game links one.
    std::shared_ptr<QVModelPolygon> getCollisionShape() const;
    std::shared_ptr<QVModelAnimation> getAnimation() const;
    // "kEventButton".
    const std::string& getEvent() const { return mEvent->value(); }
    std::shared_ptr<QVModelSound> getSlideSound() const;

private:
    QVAttributeSlot<QVAttributeShape> mCollisionShape{this, "Collision Shape"};
    QVAttributeSlot<QVAttributeAnimation> mAnimation{this, "Animation"};
    QVAttributeSlot<QVAttributeStringList> mEvent{this, "Event"};
    QVAttributeSlot<QVAttributeSound> mSlideSound{this, "Slide Sound"};
};
