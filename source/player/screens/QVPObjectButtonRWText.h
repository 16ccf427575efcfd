#pragma once

#include "player/screens/QVPObjectButton.h"

// The button that advances typewriter texts; the texts show their state on
// it: pressed while a page is full or a looping text has ended.
class QVPObjectButtonRWText : public QVPObjectButton {
public:
    static QVPObjectButtonRWText* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                         cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonRWText>(normal, selected, disabled);
    }

    void activate() override;
    // 0 releases the button, 1 and 3 press it; other states change nothing.
    void showTypewriterState(int state);

private:
    friend class QVPObjectButton;
    QVPObjectButtonRWText() = default;
};
