#pragma once

#include "player/screens/QVPObjectButton.h"

// A button that asks the store to restore earlier purchases; the desktop's
// store has none.
class QVPObjectButtonRestorePurchases : public QVPObjectButton {
public:
    static QVPObjectButtonRestorePurchases* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                                   cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonRestorePurchases>(normal, selected, disabled);
    }

    void activate() override;

private:
    friend class QVPObjectButton;
    QVPObjectButtonRestorePurchases() = default;
};
