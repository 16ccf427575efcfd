#pragma once

#include "model/objects/QVModelObjectButton.h"

// An on-screen control button; the move and ghost-jump behaviours recognise
// its presses by its exact type.
class QVModelObjectButtonControl : public QVModelClass<QVModelObjectButtonControl, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonControl";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
