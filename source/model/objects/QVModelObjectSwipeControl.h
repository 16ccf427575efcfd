#pragma once

#include "model/objects/QVModelObject.h"

// A swipe area; the move and ghost-jump behaviours recognise its input
// events by its exact type.
class QVModelObjectSwipeControl : public QVModelClass<QVModelObjectSwipeControl, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectSwipeControl";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
