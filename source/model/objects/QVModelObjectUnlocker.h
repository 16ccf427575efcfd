#pragma once

#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObject.h"

#include "CCGeometry.h"

#include <string>

// An invisible object of an interface screen: reaching the screen unlocks a
// character, a lock button, or the lock buttons that lead to the current or
// the next level section. It writes into the saved progress only.
class QVBaseModelObjectUnlocker : public QVModelObject {
public:
    explicit QVBaseModelObjectUnlocker(const std::string& name) : QVModelObject(name) {}
    QVBaseModelObjectUnlocker(const QVBaseModelObjectUnlocker& source) : QVModelObject(source) {}

    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(60, 60); }

    // "kButtonUnlock": opens the lock id "Object", or with "kUnlockCurrent"
    // and "kUnlockNext" the lock buttons to that section.
    void unlockLevel() const;
    // "kCharacterUnlock": unlocks and saves every character named "Object".
    void unlockCharacter() const;

private:
    // The lock buttons whose destination is the section of that id.
    void unlockButtonsToSection(int sectionId) const;

    QVAttributeSlot<QVAttributeStringList> mUnlockType{this, "Unlock Type"};
    QVAttributeSlot<QVAttributeStringList> mObject{this, "Object"};
};

class QVModelObjectUnlocker : public QVModelClass<QVModelObjectUnlocker, QVBaseModelObjectUnlocker> {
public:
    static constexpr const char* kClassName = "QVModelObjectUnlocker";
    static constexpr const char* kDefaultName = "Unlock";

    using QVModelClass::QVModelClass;
};
