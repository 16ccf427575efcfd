/*
 * Gives a character three separate animations for its states in the selector, each held by an
 * attribute of its own. Choosing among them is left to the caller.
 */
#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeSlot.h"
#include "model/objects/QVModelComponent.h"

#include <memory>

// The icons of a character in the character selector.
class QVModelComponentCharacterIcon : public QVModelClass<QVModelComponentCharacterIcon, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentCharacterIcon";
    static constexpr const char* kDefaultName = "Character Icon";

    using QVModelClass::QVModelClass;
    // Passes on the base only, so the three slots are built by their initializers with the copy as
    // owner rather than copied member by member.
    QVModelComponentCharacterIcon(const QVModelComponentCharacterIcon& source) : QVModelClass(source) {}

    std::shared_ptr<QVModelAnimation> getRegularIcon() const;
    std::shared_ptr<QVModelAnimation> getLockedIcon() const;
    std::shared_ptr<QVModelAnimation> getSelectedIcon() const;

private:
    QVAttributeSlot<QVAttributeAnimation> mRegularIcon{this, "Regular Icon"};
    QVAttributeSlot<QVAttributeAnimation> mLockedIcon{this, "Locked Icon"};
    QVAttributeSlot<QVAttributeAnimation> mSelectedIcon{this, "Selected Icon"};
};
