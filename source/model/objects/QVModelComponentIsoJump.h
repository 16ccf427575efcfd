/*
 * Describes a scripted jump: its motion, timing, trigger, collision shape, animations and sounds,
 * each an attribute read back through a getter. The collision shape is special, because its slot
 * is set up by QVOwnCollisionPolygon::link and both connection loaders are overridden to go
 * through the same helper. The base class holds all of this, and the final class adds only its
 * names and constructors. Nothing here moves a body; the values are there for the code that runs
 * the jump.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelComponent.h"
#include "model/objects/QVOwnCollisionPolygon.h"

#include "CCPoint.h"

#include <memory>
#include <string>

// A declaration is enough for a shared_ptr return type; the source file includes the full class
// for the getter's body.
class QVModelPolygon;

// The ghost jump: a scripted jump along a velocity and a gravity, with a
// collision shape and an animation of its own.
class QVBaseModelComponentIsoJump : public QVModelComponent {
public:
    explicit QVBaseModelComponentIsoJump(const std::string& name) : QVModelComponent(name) {}
    // Each slot is built by its own initializer here as well, so the copy gets its own link call
    // for "Collision Shape" instead of sharing the source's slot.
    QVBaseModelComponentIsoJump(const QVBaseModelComponentIsoJump& source) : QVModelComponent(source) {}

    // The game's shape replaces the component's own polygon.
    void unpackConnections(const QVPackMap& map) override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    // Replaces the base's null answer with the image behind "Animation"; "Ground" is not
    // considered. The attribute itself is asked, not the animation it holds.
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override {
        return mAnimation->spriteContainer();
    }

    const cocos2d::CCPoint& getJumpVelocity() const { return mJumpVelocity->value(); }
    const cocos2d::CCPoint& getJumpGravity() const { return mJumpGravity->value(); }
    float getJumpSpeed() const { return mJumpSpeed->value(); }
    float getJumpDuration() const { return mJumpDuration->value(); }
    float getJumpTimeout() const { return mJumpTimeout->value(); }
    // Returned as the raw float, without the truncation that health and lives go through.
    float getJumpCount() const { return mJumpCount->value(); }
    bool isContinuousJump() const { return mContinuousJump->value(); }
    bool isActivateOnRelease() const { return mActivateOnRelease->value(); }
    // A control text: "<kind>-<control name>-<argument>".
    const std::string& getEvent() const { return mEvent->value(); }
    bool isSyncronizeAnimation() const { return mSyncronizeAnimation->value(); }
    std::shared_ptr<QVModelPolygon> getCollisionShape() const;
    std::shared_ptr<QVModelAnimation> getAnimation() const;
    std::shared_ptr<QVModelAnimation> getGround() const;
    std::shared_ptr<QVModelSound> getJumpSound() const;
    std::shared_ptr<QVModelSound> getDoubleJumpSound() const;

private:
    // Velocity and gravity both default to a positive y and no x, so an untouched component
    // describes a purely vertical jump.
    QVAttributeSlot<QVAttributePoint> mJumpVelocity{this, "Jump Velocity",
                                                    qvDefault(cocos2d::CCPoint(0, 50))};
    QVAttributeSlot<QVAttributePoint> mJumpGravity{this, "Jump Gravity", qvDefault(cocos2d::CCPoint(0, 100))};
    QVAttributeSlot<QVAttributeFloat> mJumpSpeed{this, "Jump Speed", qvDefault(1.0f)};
    // Duration and timeout are separate values: by default 0.75 for the jump and 0.25 for the
    // timeout.
    QVAttributeSlot<QVAttributeFloat> mJumpDuration{this, "Jump Duration", qvDefault(0.75f)};
    QVAttributeSlot<QVAttributeFloat> mJumpTimeout{this, "Jump Timeout", qvDefault(0.25f)};
    QVAttributeSlot<QVAttributeFloat> mJumpCount{this, "Jump Count", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeBool> mContinuousJump{this, "Continuous Jump"};
    QVAttributeSlot<QVAttributeBool> mActivateOnRelease{this, "Activate On Release"};
    QVAttributeSlot<QVAttributeStringList> mEvent{this, "Event"};
    // The editor's records carry the name as spelt here.
    QVAttributeSlot<QVAttributeBool> mSyncronizeAnimation{this, "Syncronize Animation"};
    // The link function stands where other slots pass a default. It belongs with the replaceOnLoad
    // calls in the two loaders, so change them together.
    QVAttributeSlot<QVAttributeShape> mCollisionShape{this, "Collision Shape", QVOwnCollisionPolygon::link};
    QVAttributeSlot<QVAttributeAnimation> mAnimation{this, "Animation"};
    QVAttributeSlot<QVAttributeAnimation> mGround{this, "Ground"};
    QVAttributeSlot<QVAttributeSound> mJumpSound{this, "Jump Sound"};
    QVAttributeSlot<QVAttributeSound> mDoubleJumpSound{this, "Double Jump Sound"};
};

// The creatable kind. Its class name and its default name differ, so "Ghost Jump" must not be used
// to look up the class.
class QVModelComponentIsoJump : public QVModelClass<QVModelComponentIsoJump, QVBaseModelComponentIsoJump> {
public:
    static constexpr const char* kClassName = "QVModelComponentIsoJump";
    static constexpr const char* kDefaultName = "Ghost Jump";

    using QVModelClass::QVModelClass;
    // Declared because the inherited constructors leave out the base's copy constructor.
    QVModelComponentIsoJump(const QVModelComponentIsoJump& source) : QVModelClass(source) {}
};
