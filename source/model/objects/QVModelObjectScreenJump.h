#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVOwnBoxObject.h"

#include <string>

// An object in a world that makes the game leave the world when a character
// touches it: the port of the current node named like the object is
// followed. Each screen jump, a copy too, has a 60 x 60 collision box of its
// own.
class QVModelObjectScreenJump
    : public QVModelClass<QVModelObjectScreenJump, QVOwnBoxObject<QVModelObjectAsset, 60, 60>> {
public:
    static constexpr const char* kClassName = "QVModelObjectScreenJump";
    static constexpr const char* kDefaultName = "Menu Jump";

    using QVModelClass::QVModelClass;
    QVModelObjectScreenJump(const QVModelObjectScreenJump& source) : QVModelClass(source) {}

    // How the next screen starts: "kStartKeepScores", "kStartCheckpointJump" or other.
    const std::string& getFunction() const { return mFunction->value(); }
    bool isPauseCurrentWorld() const { return mPauseCurrentWorld->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mFunction{this, "Function"};
    QVAttributeSlot<QVAttributeBool> mPauseCurrentWorld{this, "Pause Current World"};
};
