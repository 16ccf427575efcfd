/*
 * Adds to a plain button the settings that say how it is unlocked, what it shows while locked and
 * where it leads. It keeps settings only and no lock state, so these getters answer the same
 * whether the button is locked or open.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/objects/QVModelObjectButton.h"

#include <memory>
#include <string>

// A button to a level section that opens through coins or a store purchase.
// Its lock id is its name: the saved lock-state table keys it by that text.
class QVBaseModelObjectLockButton : public QVModelObjectButton {
public:
    // The name doubles as the lock id, so two buttons of the same name share one saved entry, and
    // a renamed button looks under another one.
    explicit QVBaseModelObjectLockButton(const std::string& name) : QVModelObjectButton(name) {}
    QVBaseModelObjectLockButton(const QVBaseModelObjectLockButton& source) : QVModelObjectButton(source) {}

    // The locked pictures are held apart from whatever the button base class shows, so a caller
    // picks between them by the lock state it has looked up.
    std::shared_ptr<QVModelSpriteContainer> getLockedImage() const { return mLockedImage->value(); }
    std::shared_ptr<QVModelSpriteContainer> getLockedImageSelected() const { return mLockedImageSelected->value(); }
    const std::string& getUnlock() const { return mUnlock->value(); }
    const std::string& getStoreIdentifier() const { return mStoreIdentifier->value(); }
    // "kSceneDestination" (the "Scene" section) or "kNextSceneDestination".
    const std::string& getDestination() const { return mDestination->value(); }
    // The level section id of "Scene"; 0 when it is not a number.
    int getScene() const { return qvIdFromText(mScene->value()); }
    // The raw text behind getScene(). It tells apart what the number can't: "12" gives 12 there,
    // while an empty text and a word both give 0.
    const std::string& getSceneText() const { return mScene->value(); }
    float getPrice() const { return mPrice->value(); }
    bool isAutoFollow() const { return mAutoFollow->value(); }
    bool isAutoLock() const { return mAutoLock->value(); }

private:
    QVAttributeSlot<QVAttributeSprite> mLockedImage{this, "Locked Image"};
    QVAttributeSlot<QVAttributeSprite> mLockedImageSelected{this, "Locked Image Selected"};
    QVAttributeSlot<QVAttributeStringList> mUnlock{this, "Unlock"};
    QVAttributeSlot<QVAttributeFloat> mPrice{this, "Price"};
    QVAttributeSlot<QVAttributeString> mStoreIdentifier{this, "Store Identifier"};
    QVAttributeSlot<QVAttributeStringList> mDestination{this, "Destination"};
    QVAttributeSlot<QVAttributeStringList> mWorld{this, "World"};
    QVAttributeSlot<QVAttributeStringList> mScene{this, "Scene"};
    QVAttributeSlot<QVAttributeBool> mAutoFollow{this, "Auto Follow"};
    QVAttributeSlot<QVAttributeBool> mAutoLock{this, "Auto Lock"};
};

class QVModelObjectLockButton : public QVModelClass<QVModelObjectLockButton, QVBaseModelObjectLockButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectLockButton";
    static constexpr const char* kDefaultName = "Lock Button";

    using QVModelClass::QVModelClass;
};
