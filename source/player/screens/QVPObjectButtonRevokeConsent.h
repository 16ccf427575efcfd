#pragma once

#include "player/screens/QVPObjectButton.h"

// A button that withdraws the advertising consent through the ad networks'
// bridge, which offers no such request on the desktop.
class QVPObjectButtonRevokeConsent : public QVPObjectButton {
public:
    static QVPObjectButtonRevokeConsent* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                                cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonRevokeConsent>(normal, selected, disabled);
    }

    void activate() override;

private:
    friend class QVPObjectButton;
    QVPObjectButtonRevokeConsent() = default;
};
