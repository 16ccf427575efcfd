/*
 * Keeps a bitmap-font label in step with its model, frame by frame. Each update adds to the
 * elapsed time, starts the autohide fade when it is due, applies placement and opacity, and last
 * asks for a text. actionText picks the source by the model's action; for a score it goes on to
 * scoreText, which finds a record, chooses an amount and adds the modifier. These steps are static
 * and take what they need as arguments, so they also work without a QVPObjectText.
 */
#include "player/screens/QVPObjectText.h"

#include "CCArray.h"
#include "CCLabelBMFont.h"
#include "model/objects/QVModelObjectLabel.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPLoadingProgress.h"
#include "player/screens/QVPModelPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

using namespace cocos2d;

namespace {


// Fixed notation without decimals; a value that is not finite shows 0.
std::string wholeNumber(double value) {
    if (!std::isfinite(value)) return "0";
    char text[64];
    // Rounds instead of cutting off, so 12.7 shows 13. The largest float has 39 digits and fits
    // the buffer with its sign.
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

const QVPWorldScores& recordOf(const std::string& world) {
    if (world == "kCurrentWorld") return QVPScoreStore::getCurrentWorldScores();
    // The whole game's record is kept under the empty name; another world is looked up by its own
    // name.
    return QVPScoreStore::getWorldScores(world == "kGlobal" ? std::string() : world);
}

// The amount of a record; the current value of the whole game is the sum
// over the named worlds.
template <class T>
T amountOf(const QVPScoreRecord<T>& record, const std::string& amount, bool global, T (*sessionSum)()) {
    if (amount == "kScoreBest") return record.best;
    if (amount == "kScoreTotal") return record.total;
    // An amount that is neither best nor total counts as the current value. Only this case needs
    // the sum, since best and total of the whole game stand in its own record.
    return global ? sessionSum() : record.current;
}

// Added in 64 bits and saturated to 32.
int32_t withModifier(int32_t value, int modifier) {
    // For example, 2147483647 plus a modifier of 10 stays 2147483647 instead of wrapping to a
    // negative score.
    const int64_t sum = static_cast<int64_t>(value) + modifier;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

float sessionDistance() { return QVPScoreStore::getSessionDistance(); }
int32_t sessionPoints() { return QVPScoreStore::getSessionPoints(); }
int32_t sessionCoins() { return QVPScoreStore::getSessionCoins(); }

} // namespace

QVPObjectText::QVPObjectText(const std::shared_ptr<QVBaseModelObjectLabel>& model)
    : QVPObject(model), mLabelModel(model) {}

QVPObjectText* QVPObjectText::create(const std::shared_ptr<QVBaseModelObjectLabel>& model) {
    if (!model) return nullptr;
    auto* text = new QVPObjectText(model);
    text->init();
    text->autorelease();
    text->setTypeFlags(kTypeText);
    if (CCLabelBMFont* label = model->createLabel()) {
        text->addChild(label, model->getZDepth(), kLabelTag);
        // createLabel hands over a reference and addChild takes its own, so this release leaves
        // the parent as the label's holder.
        label->release();
    }
    return text;
}

CCLabelBMFont* QVPObjectText::getLabel() const {
    return dynamic_cast<CCLabelBMFont*>(getChildByTag(kLabelTag));
}

void QVPObjectText::update(float dt) {
    mElapsed += dt;
    // Must come before follow: in the frame the fade starts, mFaded is already true and follow no
    // longer writes the opacity the fade is changing.
    mFaded = fadeWhenDue(*this, *mLabelModel, mElapsed, mFaded);
    CCLabelBMFont* label = getLabel();
    if (!label) return;
    follow(*this, *label, *mLabelModel, mElapsed, mTransitionState, mFaded);
    std::string text;
    if (actionText(*mLabelModel, text)) label->setString(text.c_str());
}

bool QVPObjectText::fadeWhenDue(QVPObject& object, const QVBaseModelObjectLabel& model, float elapsed, bool faded) {
    const float autohide = model.getAutohide();
    // A delay of 0 or less means no autohide. Time also runs while the object is hidden: with a
    // delay of 2, an object first shown at 3 starts to fade on its next update.
    if (autohide > 0 && object.isVisible() && !faded && elapsed >= autohide) {
        fadeOutChildren(object);
        return true;
    }
    return faded;
}

void QVPObjectText::follow(const QVPObject& object, CCLabelBMFont& label, const QVBaseModelObjectLabel& model,
                           float elapsed, int32_t state, bool faded) {
    placeNodeStuckFromModel(label, model, elapsed, state);
    if (!faded) {
        const double opacity = static_cast<double>(model.getOpacity(elapsed, state)) * object.getOpacityFactor();
        label.setOpacity(opacityByte(opacity));
    }
}

bool QVPObjectText::actionText(const QVBaseModelObjectLabel& model, std::string& text) {
    const std::string& action = model.getAction();
    if (action == kScoreAction) {
        text = scoreText(model);
    } else if (action == kLoadingCounterAction) {
        text = std::to_string(shownLoadingProgress());
    } else if (action == kUnlockedCharactersAction) {
        const auto& unlocks = QVPSettingsController::shared()->getCharacterUnlocks();
        // Counts the entries whose flag is set, while the action below counts the whole list; 8
        // entries with 3 unlocked give 3 and 8.
        text = std::to_string(std::count_if(unlocks.begin(), unlocks.end(), [](const auto& entry) { return entry.second; }));
    } else if (action == kAllCharactersAction) {
        text = std::to_string(QVPSettingsController::shared()->getCharacterUnlocks().size());
    } else {
        return false;
    }
    return true;
}

std::string QVPObjectText::scoreText(const QVBaseModelObjectLabel& model) {
    const bool global = model.getWorld() == "kGlobal";
    const QVPWorldScores& record = recordOf(model.getWorld());
    const std::string& type = model.getScoreType();
    const std::string& amount = model.getAmount();
    // The modifier is added before rounding: a distance of 99.6 with a modifier of 10 shows 110.
    if (type == "kScoreDistance")
        return wholeNumber(amountOf(record.distance, amount, global, sessionDistance) +
                           static_cast<float>(model.getScoreModifier()));
    // A type that is neither distance nor points counts as coins. The record and the session sum
    // are chosen by the same test and must stay a pair.
    const QVPScoreRecord<int32_t>& counted = type == "kScorePoints" ? record.points : record.coins;
    const auto sum = type == "kScorePoints" ? sessionPoints : sessionCoins;
    return std::to_string(withModifier(amountOf(counted, amount, global, sum), model.getScoreModifier()));
}
