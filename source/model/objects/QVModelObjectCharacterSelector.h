/*
 * Holds the look and sounds of the character selector as attributes, read through getters. The
 * labels have a visibility flag, a spacing and a font id kept as text; the unlocking part has two
 * animations and two sounds. A base class carries these settings and a concrete class adds the
 * names. The getters keep no copies but read the attributes at each call, so an edit shows at the
 * next read.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <string>

// The character selector: the characters side by side, their name labels,
// and the unlock button with its sounds and suggestion.
class QVBaseModelObjectCharacterSelector : public QVModelObject {
public:
    explicit QVBaseModelObjectCharacterSelector(const std::string& name) : QVModelObject(name) {}
    // The slots are not taken from the source: their initialisers run again and bind them to this
    // object.
    QVBaseModelObjectCharacterSelector(const QVBaseModelObjectCharacterSelector& source) : QVModelObject(source) {}

    bool isLabelVisibility() const { return mLabelVisibility->value(); }
    float getLabelVerticalSpacing() const { return mLabelVerticalSpacing->value(); }
    // The font model id of the labels; 0 when "Label Name" is not a number.
    unsigned getLabelName() const { return qvIdFromText<unsigned>(mLabelName->value()); }
    // Despite the name this is an animation, not a button object.
    std::shared_ptr<QVModelAnimation> getUnlockButton() const { return mUnlockButton->value(); }
    std::shared_ptr<QVModelSound> getUnlockYes() const { return mUnlockYes->value(); }
    std::shared_ptr<QVModelSound> getUnlockNo() const { return mUnlockNo->value(); }
    std::shared_ptr<QVModelAnimation> getUnlockSuggestion() const { return mUnlockSuggestion->value(); }
    float getSpread() const { return mSpread->value(); }

private:
    QVAttributeSlot<QVAttributeBool> mLabelVisibility{this, "Label Visibility", qvDefault(true)};
    QVAttributeSlot<QVAttributeFloat> mLabelVerticalSpacing{this, "Label Vertical Spacing", qvDefault(100.0f)};
    // Holds a font model's id as text, not the font's name, so a plain name entered here gives 0.
    QVAttributeSlot<QVAttributeStringList> mLabelName{this, "Label Name"};
    QVAttributeSlot<QVAttributeAnimation> mUnlockButton{this, "Unlock Button"};
    QVAttributeSlot<QVAttributeSound> mUnlockYes{this, "Unlock Yes"};
    QVAttributeSlot<QVAttributeSound> mUnlockNo{this, "Unlock No"};
    QVAttributeSlot<QVAttributeAnimation> mUnlockSuggestion{this, "Unlock Suggestion"};
    QVAttributeSlot<QVAttributeFloat> mSpread{this, "Spread", qvDefault(100.0f)};
};

class QVModelObjectCharacterSelector
    : public QVModelClass<QVModelObjectCharacterSelector, QVBaseModelObjectCharacterSelector> {
public:
    static constexpr const char* kClassName = "QVModelObjectCharacterSelector";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
