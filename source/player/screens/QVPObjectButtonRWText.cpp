#include "player/screens/QVPObjectButtonRWText.h"

#include "model/objects/QVModelObjectButton.h"

namespace {

constexpr int kTyping = 0;
constexpr int kPageFull = 1;
constexpr int kLoopEnded = 3;

} // namespace

// The typewriter texts that a press advances are not on screens yet; the
// press plays its sound.
void QVPObjectButtonRWText::activate() {
    if (const auto model = getModel()) playAndForget(model->getReleaseSound());
}

void QVPObjectButtonRWText::showTypewriterState(int state) {
    if (state == kTyping && isSelected()) {
        unselected();
    } else if ((state == kPageFull || state == kLoopEnded) && !isSelected()) {
        selected();
    }
}
