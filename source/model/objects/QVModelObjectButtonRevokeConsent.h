/*
 * Sets consent withdrawal apart from other buttons by type alone; all its settings are the
 * ordinary button's.
 */
#pragma once

#include "model/objects/QVModelObjectButton.h"

// Withdraws the player's consent to personalised advertising.
class QVModelObjectButtonRevokeConsent : public QVModelClass<QVModelObjectButtonRevokeConsent, QVModelObjectButton> {
public:
    static constexpr const char* kClassName = "QVModelObjectButtonRevokeConsent";
    static constexpr const char* kDefaultName = "Revoke Consent Button";

    using QVModelClass::QVModelClass;
};
