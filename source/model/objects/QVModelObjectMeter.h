/*
 * Holds the settings of a two-sprite bar: its pictures, its place at a screen edge, its hiding and
 * its animation. The fill level is not stored here, so it has to come from whoever draws the bar.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <string>

// A bar that shows the controlled character's health: a background and a
// progress sprite.
class QVModelObjectMeter : public QVModelClass<QVModelObjectMeter, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectMeter";
    static constexpr const char* kDefaultName = "Meter";

    using QVModelClass::QVModelClass;
    QVModelObjectMeter(const QVModelObjectMeter& source) : QVModelClass(source) {}

    // The two sprites have getters of their own, and getSpriteContainer() is not overridden, so
    // general code that asks for that one does not get the background from here.
    std::shared_ptr<QVModelSpriteContainer> getBackgroundSprite() const { return mBackgroundSprite->value(); }
    std::shared_ptr<QVModelSpriteContainer> getProgressSprite() const { return mProgressSprite->value(); }
    float getAutohide() const { return mAutohide->value(); }
    bool isStickToEdge() const { return mStickToEdge->value(); }
    const std::string& getEdgesToStick() const { return mEdgesToStick->value(); }
    bool isAnimated() const { return mAnimated->value(); }
    // Returned whether or not the bar is animated, so isAnimated() has to be asked as well.
    float getAnimationSpeed() const { return mAnimationSpeed->value(); }

private:
    QVAttributeSlot<QVAttributeSprite> mBackgroundSprite{this, "Background Sprite"};
    QVAttributeSlot<QVAttributeSprite> mProgressSprite{this, "Progress Sprite"};
    QVAttributeSlot<QVAttributeFloat> mAutohide{this, "Autohide"};
    // No default is given here, while the image object starts with its own "Stick To Edge" on.
    QVAttributeSlot<QVAttributeBool> mStickToEdge{this, "Stick To Edge"};
    QVAttributeSlot<QVAttributeStringList> mEdgesToStick{this, "Edge(s) To Stick"};
    QVAttributeSlot<QVAttributeBool> mAnimated{this, "Animated"};
    QVAttributeSlot<QVAttributeFloat> mAnimationSpeed{this, "Animation Speed"};
};
