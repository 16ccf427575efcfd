/*
 * Holds a character's settings as named attribute slots, each built with a pointer to its owner
 * and read through a const getter. Values go from slot to caller without conversion, and the class
 * adds no setters of its own. The image is the one answer given through a virtual call, so code
 * that knows only QVModelAsset can still ask for it. The data sits in a base class, and the class
 * derived from it supplies the class name and default name.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSound.h"

#include <memory>
#include <string>

// A playable character: its animations, sounds, camera effects and how it is
// bought in the character selector.
class QVBaseModelAssetCharacter : public QVModelAsset {
public:
    explicit QVBaseModelAssetCharacter(const std::string& name) : QVModelAsset(name) {}
    // Naming only the base makes each slot below run its own initialiser with the new object's
    // this. The slots are not copied from the source, so this constructor itself carries over none
    // of their values.
    QVBaseModelAssetCharacter(const QVBaseModelAssetCharacter& source) : QVModelAsset(source) {}

    // The image of the "Default Animation".
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override;

    // The caller shares ownership: an animation obtained here stays alive while the pointer is
    // held, even if the slot is linked to another one meanwhile.
    std::shared_ptr<QVModelAnimation> getDefaultAnimation() const { return mDefaultAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getShootingAnimation() const { return mShootingAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getBulletAnimation() const { return mBulletAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getJumpAnimation() const { return mJumpAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getMoveAnimation() const { return mMoveAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const { return mDefeatedAnimation->value(); }
    std::shared_ptr<QVModelSound> getJumpSound() const { return mJumpSound->value(); }
    std::shared_ptr<QVModelSound> getShootSound() const { return mShootSound->value(); }
    std::shared_ptr<QVModelSound> getDefeatedSound() const { return mDefeatedSound->value(); }
    std::shared_ptr<QVModelSound> getGroundCollision() const { return mGroundCollision->value(); }
    bool isCastShadow() const { return mCastShadow->value(); }
    bool isAutoTilt() const { return mAutoTilt->value(); }
    float getGameOverDelay() const { return mGameOverDelay->value(); }
    float getCameraShake() const { return mCameraShake->value(); }
    float getCameraFlash() const { return mCameraFlash->value(); }
    float getFallAttribute() const { return mFallAttribute->value(); }
    // "kInGameCurrency", "kInAppPurchase", "kRewardedVideos" or "kWebLink".
    const std::string& getPurchaseMethod() const { return mPurchaseMethod->value(); }
    // The text getters return references, so copy the string if it has to outlive the asset.
    const std::string& getAdNetwork() const { return mAdNetwork->value(); }
    const std::string& getStoreIdentifier() const { return mStoreIdentifier->value(); }
    const std::string& getWebLink() const { return mWebLink->value(); }
    float getPrice() const { return mPrice->value(); }

private:
    // Slots are constructed in the order they are declared, after the QVModelAsset part with its
    // collision shape slot. The derived class does not exist yet at that moment, so a virtual call
    // made through this would not reach its overrides.
    QVAttributeSlot<QVAttributeAnimation> mDefaultAnimation{this, "Default Animation"};
    QVAttributeSlot<QVAttributeAnimation> mShootingAnimation{this, "Shooting Animation"};
    QVAttributeSlot<QVAttributeAnimation> mBulletAnimation{this, "Bullet Animation"};
    QVAttributeSlot<QVAttributeAnimation> mJumpAnimation{this, "Jump Animation"};
    QVAttributeSlot<QVAttributeAnimation> mMoveAnimation{this, "Move Animation"};
    QVAttributeSlot<QVAttributeAnimation> mDefeatedAnimation{this, "Defeated Animation"};
    QVAttributeSlot<QVAttributeSound> mJumpSound{this, "Jump Sound"};
    QVAttributeSlot<QVAttributeSound> mShootSound{this, "Shoot Sound"};
    QVAttributeSlot<QVAttributeSound> mDefeatedSound{this, "Defeated Sound"};
    QVAttributeSlot<QVAttributeSound> mGroundCollision{this, "Ground Collision"};
    // The one slot here with an explicit default: a new character casts a shadow until told
    // otherwise. The other slots start with whatever their attribute type gives.
    QVAttributeSlot<QVAttributeBool> mCastShadow{this, "Cast Shadow", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mAutoTilt{this, "Auto Tilt"};
    QVAttributeSlot<QVAttributeFloat> mGameOverDelay{this, "Game Over Delay"};
    QVAttributeSlot<QVAttributeFloat> mCameraShake{this, "Camera Shake"};
    QVAttributeSlot<QVAttributeFloat> mCameraFlash{this, "Camera Flash"};
    QVAttributeSlot<QVAttributeFloat> mFallAttribute{this, "Fall Attribute"};
    // Despite the type's name, value() yields one string, not a list, as the getter's return type
    // shows.
    QVAttributeSlot<QVAttributeStringList> mPurchaseMethod{this, "Purchase Method"};
    QVAttributeSlot<QVAttributeStringList> mAdNetwork{this, "Ad Network"};
    QVAttributeSlot<QVAttributeString> mStoreIdentifier{this, "Store Identifier"};
    QVAttributeSlot<QVAttributeString> mWebLink{this, "Web Link"};
    // Being a float, a price such as 0.99 is held only approximately, so avoid testing it for
    // exact equality.
    QVAttributeSlot<QVAttributeFloat> mPrice{this, "Price"};
};

// Adds no data; QVModelClass receives this class and the base to extend, and its constructors are
// inherited.
class QVModelAssetCharacter : public QVModelClass<QVModelAssetCharacter, QVBaseModelAssetCharacter> {
public:
    static constexpr const char* kClassName = "QVModelAssetCharacter";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
