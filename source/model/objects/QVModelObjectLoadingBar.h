#pragma once

#include "model/objects/QVModelObject.h"

// The bar of the loading screen, filled from the load progress.
class QVModelObjectLoadingBar : public QVModelClass<QVModelObjectLoadingBar, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectLoadingBar";
    static constexpr const char* kDefaultName = "Loading Bar";

    using QVModelClass::QVModelClass;
};
