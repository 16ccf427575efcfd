#pragma once

#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelScreen.h"

#include <string>

// The screen model of a redirect node: it sends the screen controller on to
// a world ("kWorld") or an interface screen ("kUIScreen") by the target
// node's id in decimal.
class QVModelRedirect : public QVModelClass<QVModelRedirect, QVModelScreen> {
public:
    static constexpr const char* kClassName = "QVModelRedirect";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    QVModelRedirect(const QVModelRedirect& source) : QVModelClass(source) {}

    const std::string& getType() const { return mType->value(); }
    const std::string& getTarget() const { return mTarget->value(); }

private:
    QVAttributeSlot<QVAttributeStringList> mType{this, "Type"};
    QVAttributeSlot<QVAttributeStringList> mTarget{this, "Target"};
};
