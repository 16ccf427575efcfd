/*
 * Adds two settings to the ordinary button: the character it unlocks and a flag about showing it
 * when selected. The base class holds the attributes and getters, and the concrete class adds only
 * its names. The unlocking itself is not done here.
 */
#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectButton.h"

#include <string>

// Unlocks one character asset, named by its decimal id.
class QVBaseModelObjectButtonCharacterUnlock : public QVModelObjectButton {
public:
    explicit QVBaseModelObjectButtonCharacterUnlock(const std::string& name) : QVModelObjectButton(name) {}
    QVBaseModelObjectButtonCharacterUnlock(const QVBaseModelObjectButtonCharacterUnlock& source)
        : QVModelObjectButton(source) {}

    // The id stays text here; a caller that needs the number has to convert it.
    const std::string& getCharacter() const { return mCharacter->value(); }
    bool isShowWhenSelected() const { return mShowWhenSelected->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mCharacter{this, "Character"};
    QVAttributeSlot<QVAttributeBool> mShowWhenSelected{this, "Show When Selected"};
};

class QVModelObjectButtonCharacterUnlock
    : public QVModelClass<QVModelObjectButtonCharacterUnlock, QVBaseModelObjectButtonCharacterUnlock> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonCharacterUnlock";
    static constexpr const char* kDefaultName = "Single Unlock";

    using QVModelClass::QVModelClass;
};
