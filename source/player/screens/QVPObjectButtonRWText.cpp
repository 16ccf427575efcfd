/*
 * Links one button with the typewriter texts in both directions: a press advances the texts on the
 * interface screen, and showTypewriterState turns a text's reported state into the button's
 * pressed or released look.
 */
#include "player/screens/QVPObjectButtonRWText.h"

#include "CCArray.h"
#include "model/objects/QVModelObjectButton.h"
#include "player/screens/QVPObjectRWText.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr int kTyping = 0;
constexpr int kPageFull = 1;
constexpr int kLoopEnded = 3;

} // namespace

// The release sound, then every typewriter text directly under the active
// interface screen's root advances.
void QVPObjectButtonRWText::activate() {
    if (const auto model = getModel()) playAndForget(model->getReleaseSound());
    QVPScreenUi* screen = QVPScreenController::shared().getUiScreen();
    if (!screen || !screen->getUiRoot()) return;
    // Collected first and advanced afterwards, so that a text adding or removing nodes while it
    // advances cannot disturb the walk over the children.
    std::vector<QVPObjectRWText*> texts;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(screen->getUiRoot()->getChildren(), child) {
        if (auto* text = dynamic_cast<QVPObjectRWText*>(child)) texts.push_back(text);
    }
    for (QVPObjectRWText* text : texts) text->advance();
}

// The isSelected tests let a repeated report of the same state pass without pressing or releasing
// again.
void QVPObjectButtonRWText::showTypewriterState(int state) {
    if (state == kTyping && isSelected()) {
        unselected();
    } else if ((state == kPageFull || state == kLoopEnded) && !isSelected()) {
        selected();
    }
}
