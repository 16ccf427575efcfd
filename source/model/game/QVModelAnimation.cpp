/*
 * Sets an animation's duration and looks up or removes its frames.
 */
#include "model/game/QVModelAnimation.h"

#include <cmath>

void QVBaseModelAnimation::setDuration(float seconds) {
    mDuration->setValue(std::isnan(seconds) ? mDuration->minimum() : seconds);
}

QVModel::Pointer QVBaseModelAnimation::frameAt(unsigned index) const {
    const Frames& frames = this->frames();
    return index < frames.size() ? frames[index] : nullptr;
}

void QVBaseModelAnimation::removeAllFrames() {
    // takeFrames empties the member list first, so removals cannot disturb the loop.
    for (const QVModel::Pointer& frame : takeFrames()) {
        removeChild(frame);
    }
}
