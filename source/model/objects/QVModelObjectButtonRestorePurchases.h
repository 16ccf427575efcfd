/*
 * A button type without settings of its own: it inherits everything from the ordinary button and
 * adds only its class name and default name.
 */
#pragma once

#include "model/objects/QVModelObjectButton.h"

// Asks the store to restore earlier purchases.
class QVModelObjectButtonRestorePurchases
    : public QVModelClass<QVModelObjectButtonRestorePurchases, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonRestorePurchases";
    static constexpr const char* kDefaultName = "Restore Purchases Button";

    using QVModelClass::QVModelClass;
};
