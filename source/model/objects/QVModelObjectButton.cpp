/*
 * Works out where a back button leads and whether a button shown at intervals is due. The targets
 * are looked up among the shared controller's nodes at each call, so they follow what is stored at
 * that moment. For the interval, resetInterval loads the counter, countAppearance lowers it and
 * isIntervalDue reads it, together with the pressed flag that the first two clear.
 */
#include "model/objects/QVModelObjectButton.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/store/QVModelController.h"

#include <algorithm>

namespace {

// Whether a stored node of exactly class T holds a screen with that key.
template <class T> bool someNodeShowsKey(const std::string& key) {
    const auto nodes = QVModelController::shared().getModels<T>();
    return std::any_of(nodes.begin(), nodes.end(), [&key](const std::shared_ptr<T>& node) {
        const std::shared_ptr<QVModelScreen> screen = node->getScreen();
        return screen != nullptr && screen->getKey() == key;
    });
}

}  // namespace

std::string QVBaseModelObjectButton::resolveBackTo() const {
    const std::string& backTo = mBackTo->value();
    // With a world set, "Back To" is returned unchecked, even when no interface node shows it.
    return !mBackToWorld->value().empty() || someNodeShowsKey<QVNodeUI>(backTo) ? backTo : std::string();
}

std::string QVBaseModelObjectButton::resolveBackToWorld() const {
    if (!mBackToWorld->value().empty()) {
        return mBackToWorld->value();
    }
    const std::string& backTo = mBackTo->value();
    return someNodeShowsKey<QVNodeScene>(backTo) ? backTo : std::string();
}

void QVBaseModelObjectButton::resetInterval() {
    mAppearanceCounter = qvSaturate<int32_t>(mInterval->value());
    mPressed = false;
}

void QVBaseModelObjectButton::countAppearance() {
    // Wraps like the 32-bit counter it is instead of overflowing.
    mAppearanceCounter = static_cast<int32_t>(static_cast<uint32_t>(mAppearanceCounter) - 1u);
    mPressed = false;
}

bool QVBaseModelObjectButton::isIntervalDue() const {
    if (mPressed) {
        return false;
    }
    // The negated test also sends NaN here, as no interval.
    if (!(mInterval->value() > 0)) {
        return true;
    }
    // An interval below 1 shows every creation, as an interval of 1 does.
    const int64_t every = std::max<int64_t>(1, qvSaturate<int32_t>(mInterval->value()));
    // With an interval of 3 the counter runs 3, 2, 1, 0, -1, -2 and the result is true at 1 and
    // -2. Widening to 64 bits keeps the subtraction from overflowing at the lowest counter value.
    return (int64_t{mAppearanceCounter} - 1) % every == 0;
}

void QVBaseModelObjectButton::retitleAction(const std::string& title, bool silent) {
    mAction.retitle(*this, title, silent);
}

void QVBaseModelObjectButton::retitleImages(const std::string& image, const std::string& imageSelected) {
    mImage.retitle(*this, image, true);
    mImageSelected.retitle(*this, imageSelected, true);
}
