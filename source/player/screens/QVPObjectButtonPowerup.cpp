/*
 * Shows a powerup's count and refill countdown on its button and keeps the texts, the visibility
 * and the enabled state current on each update. setModel creates the labels, looks up the powerup
 * and starts the refill timer when the count is below the maximum. The count and the time left are
 * read from the settings controller each time, so the button holds no copy that could go stale.
 */
#include "player/screens/QVPObjectButtonPowerup.h"

#include "CCLabelBMFont.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelFont.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

// The countdown sits this far above the count.
constexpr float kCountdownLift = 30.0f;

std::string countText(int count) {
    return std::to_string(count);
}

// Hours, minutes and seconds, two digits each; never below zero.
std::string countdownText(int seconds) {
    const int left = std::max(seconds, 0);
    char text[32];
    // 3725 seconds give 01:02:05. Two digits are a minimum, so 360000 seconds give 100:00:00, and
    // the buffer has room for the largest int.
    snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, left % 3600 / 60, left % 60);
    return text;
}

int refillMinutes(const QVBaseModelObjectButtonPowerup& model) {
    return qvSaturate<int>(model.getRefillTimeout());
}

} // namespace

std::shared_ptr<QVModelObjectButtonPowerup> QVPObjectButtonPowerup::powerupButtonModel() const {
    return castModelKindOf<QVModelObjectButtonPowerup>(getModel());
}

void QVPObjectButtonPowerup::setModel(std::shared_ptr<QVBaseModelObjectButton> model) {
    // The base stores the model first, because powerupButtonModel reads it back from there.
    QVPObjectButton::setModel(std::move(model));
    const auto button = powerupButtonModel();
    if (!button) return;
    // With unlimited use the label stays null, which is why each later use tests it.
    if (!button->isUnlimitedUse()) mCountLabel = makeLabel(*button, 0);
    mPowerupModel = QVModelController::shared().getModel<QVModelAssetPowerup>(
        static_cast<uint32_t>(button->getPowerupSelectionId()));
    const int count = mPowerupModel ? QVPSettingsController::shared()->getInventoryCount(mPowerupModel) : 0;
    if (mPowerupModel && mCountLabel) mCountLabel->setString(countText(count).c_str());
    if (refillMinutes(*button) > 0) {
        mCountdownLabel = makeLabel(*button, kCountdownLift);
        // With a maximum of 5, a count of 3 starts the timer and a count of 5 does not.
        if (mPowerupModel && button->getMaxRefill() > static_cast<float>(count)) startRefill();
    }
    // Sets the visibility, the enabled state and the texts before the first frame, without
    // advancing the clock.
    update(0);
}

CCLabelBMFont* QVPObjectButtonPowerup::makeLabel(const QVModelObjectButtonPowerup& model, float lift) {
    const auto font = QVModelController::shared().getFirstModelOfType<QVModelFont>();
    CCLabelBMFont* label = font ? font->createLabel() : nullptr;
    if (!label) return nullptr;
    const CCSize size = getContentSize();
    const CCPoint offset = model.getLabelOffset();
    label->setAnchorPoint(CCPoint(0.5f, 0));
    label->setAlignment(kCCTextAlignmentCenter);
    label->setScale(model.getLabelScale());
    // For a 100 x 60 button with no offset and a spacing of 10, the count sits at (50, 20) and the
    // countdown, lifted by 30, at (50, 50).
    label->setPosition(CCPoint(size.width * 0.5f + offset.x,
                               size.height * 0.5f + offset.y + lift - model.getLabelVerticalSpacing()));
    addChild(label);
    // The button now holds the label as its child, so the reference from createLabel is dropped.
    // The returned pointer is good only while the label stays a child.
    label->release();
    return label;
}

void QVPObjectButtonPowerup::startRefill() {
    const auto button = powerupButtonModel();
    if (!button || !mPowerupModel || refillMinutes(*button) <= 0) return;
    QVPSettingsController::shared()->startRefillTimer(mPowerupModel->id(), refillMinutes(*button),
                                                      qvSaturate<int>(button->getMaxRefill()));
}

void QVPObjectButtonPowerup::selected() {
    QVPObjectButton::selected();
    const auto button = powerupButtonModel();
    // The base version is called by name, since this class's activate does nothing in this mode.
    if (button && button->isForceActionOnPress()) QVPObjectButton::activate();
}

void QVPObjectButtonPowerup::activate() {
    const auto button = powerupButtonModel();
    // With the action forced on press, selected has already run it, and the release must not run
    // it again.
    if (!button || !button->isForceActionOnPress()) QVPObjectButton::activate();
}

void QVPObjectButtonPowerup::update(float dt) {
    QVPObjectButton::update(dt);
    const auto button = powerupButtonModel();
    if (!button) return;
    const bool visible = isFarEnough(*button);
    setVisible(visible);
    // A hidden button keeps its last enabled state and texts until it is shown again.
    if (!visible || !mPowerupModel) return;
    const int count = QVPSettingsController::shared()->getInventoryCount(mPowerupModel);
    // An empty stock disables the button even while the interface's buttons are off; only enabling
    // has to ask mayEnable.
    if (count <= 0 && !button->isUnlimitedUse())
        setEnabled(false);
    else if (mayEnable())
        setEnabled(true);
    if (mCountLabel) mCountLabel->setString(countText(count).c_str());
    if (mCountdownLabel) showCountdown(*button, count);
}

// While the interface screen has its buttons disabled (a confirmation, the
// end of a run), a usable button keeps its state.
bool QVPObjectButtonPowerup::mayEnable() {
    const QVPScreenUi* ui = QVPScreenController::shared().getUiScreen();
    return !ui || ui->areButtonsEnabled();
}

// In a world with a "Visibility Threshold", the run must have reached that
// percentage of the best distance.
bool QVPObjectButtonPowerup::isFarEnough(const QVModelObjectButtonPowerup& model) const {
    const float threshold = model.getVisibilityThreshold();
    if (threshold <= 0 || !QVPScreenController::shared().getWorldScreen()) return true;
    const QVPScoreRecord<float>& distance = QVPScoreStore::getCurrentWorldScores().distance;
    // With a threshold of 50 and a best distance of 1000, the button appears from 500 on. With a
    // best of 0, a distance of 0 is enough.
    return distance.current >= threshold / 100.0f * distance.best;
}

void QVPObjectButtonPowerup::showCountdown(const QVModelObjectButtonPowerup& model, int count) {
    // The same test starts the timer in setModel, so the countdown shows only while the count is
    // below the maximum. The caller has already made sure of the label and the powerup model.
    const bool refilling = model.getMaxRefill() > static_cast<float>(count);
    mCountdownLabel->setVisible(refilling);
    if (refilling)
        mCountdownLabel->setString(
            countdownText(QVPSettingsController::shared()->getRefillTimeLeft(mPowerupModel->id())).c_str());
}
