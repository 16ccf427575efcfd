#pragma once

#include "player/screens/QVPObjectButton.h"

// A two-state switch: each press flips it and tells the input controller's
// subscribers 12 when it turns off and 11 when it turns on. Its state lives
// in the switch-state table, so a switch made again shows where it was left.
class QVPObjectButtonSwitch : public QVPObjectButton {
public:
    static QVPObjectButtonSwitch* create(cocos2d::CCNode* normal, cocos2d::CCNode* selected,
                                         cocos2d::CCNode* disabled) {
        return createKind<QVPObjectButtonSwitch>(normal, selected, disabled);
    }

    bool isOn() const { return mOn; }

    void setModel(std::shared_ptr<QVBaseModelObjectButton> model) override;
    void selected() override;
    void unselected() override;
    // The press already flipped the switch.
    void activate() override {}

private:
    friend class QVPObjectButton;
    QVPObjectButtonSwitch() = default;

    bool mOn = true;
};
