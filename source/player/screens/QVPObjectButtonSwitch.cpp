/*
 * Flips a stored on/off state when the button goes down, not when it is released; letting go
 * changes only the look and plays a sound.
 */
#include "player/screens/QVPObjectButtonSwitch.h"

#include "model/objects/QVModelObjectButton.h"
#include "player/QVPInputController.h"
#include "player/screens/QVPSwitchStateTable.h"

void QVPObjectButtonSwitch::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    QVPObjectButton::setModel(std::move(model));
    if (const auto held = getModel()) mOn = QVPSwitchStateTable::getState(*held, mOn);
}

void QVPObjectButtonSwitch::selected() {
    showSelected();
    const auto model = getModel();
    if (!model) return;
    // Read again before flipping, in case the table changed since setModel. From on, the press
    // sends the released code and stores false; subscribers are told before the table is written.
    mOn = QVPSwitchStateTable::getState(*model, mOn);
    if (isEnabled()) playAndForget(model->getClickSound());
    mOn = !mOn;
    const int code = mOn ? QVPInputController::kActionButtonPressed : QVPInputController::kActionButtonReleased;
    QVPInputController::shared()->notifyActionSubscribers(this, code, 0);
    QVPSwitchStateTable::setState(*model, mOn);
}

void QVPObjectButtonSwitch::unselected() {
    showUnselected();
    const auto model = getModel();
    if (model && isEnabled()) playAndForget(model->getReleaseSound());
}
