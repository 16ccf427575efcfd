#pragma once

#include "player/screens/QVPObjectButton.h"

// A button that asks the platform to open its model's social page instead of acting.
class QVPObjectButtonFacebook : public QVPObjectButton {
public:
    static QVPObjectButtonFacebook* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                           cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonFacebook>(normal, selected, disabled);
    }

    void activate() override;

private:
    friend class QVPObjectButton;
    QVPObjectButtonFacebook() = default;
};
