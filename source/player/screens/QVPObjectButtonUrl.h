#pragma once

#include "player/screens/QVPObjectButton.h"

// A button that opens its model's web link in the browser instead of acting.
class QVPObjectButtonUrl : public QVPObjectButton {
public:
    static QVPObjectButtonUrl* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                      cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonUrl>(normal, selected, disabled);
    }

    void activate() override;

private:
    friend class QVPObjectButton;
    QVPObjectButtonUrl() = default;
};
