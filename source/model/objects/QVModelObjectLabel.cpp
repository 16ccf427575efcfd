/*
 * Builds the engine label for a label model and works out its alignment and first text.
 * createLabel() is the entry point: it finds the font, then asks getTextAlignment() for the anchor
 * and initialText() for the string.
 */
#include "model/objects/QVModelObjectLabel.h"

#include "model/QVIdText.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelLevelSection.h"
#include "model/store/QVModelController.h"

#include "player/screens/QVPScreenController.h"

#include "CCLabelBMFont.h"

namespace {

const char* const kLeft = "kCCTextAlignmentLeft";
const char* const kCenter = "kCCTextAlignmentCenter";
const char* const kRight = "kCCTextAlignmentRight";
// The value differs from the constant's name; it is the text compared with the "Action" attribute.
const char* const kCustomText = "kCustomVector";
const char* const kStartSceneName = "kStartSceneName";

// The name of the level section the next world starts at, or "0".
std::string startSectionName() {
    const int sectionId = QVPScreenController::shared().getDestinationSectionId();
    // Id 0 skips the lookup; an id without a section ends in the same "0".
    const auto section = sectionId == 0 ? nullptr
                                        : QVModelController::shared().getModelKindOf<QVModelLevelSection>(
                                              static_cast<uint32_t>(sectionId));
    return section ? section->name() : "0";
}

} // namespace

std::string QVBaseModelObjectLabel::getAlignment() const {
    // The stored alignment is passed over, not overwritten, so alignmentText() still gives it.
    return mAction->value() == kCustomText ? kCenter : mAlignment->value();
}

int QVBaseModelObjectLabel::getTextAlignment() const {
    // Goes through the virtual getAlignment(), so an override there also moves the anchor in
    // createLabel().
    const std::string alignment = getAlignment();
    if (alignment == kLeft) {
        return cocos2d::kCCTextAlignmentLeft;
    }
    return alignment == kRight ? cocos2d::kCCTextAlignmentRight : cocos2d::kCCTextAlignmentCenter;
}

cocos2d::CCLabelBMFont* QVBaseModelObjectLabel::createLabel() const {
    const uint32_t fontId = qvIdFromText<uint32_t>(mFont->value());
    const auto font = QVModelController::shared().getModelKindOf<QVModelFont>(fontId);
    cocos2d::CCLabelBMFont* label = font ? font->createLabel() : nullptr;
    if (label == nullptr) {
        return nullptr;
    }
    // Indexed by the alignment: left 0 gives 0, centre 1 gives 0.5, right 2 gives 1.
    const float anchors[] = {0, 0.5f, 1};
    label->setAnchorPoint(cocos2d::CCPoint(anchors[getTextAlignment()], 0.5f));
    label->setTracking(qvSaturate<int>(mTracking->value()));
    label->setString(initialText().c_str());
    return label;
}

std::string QVBaseModelObjectLabel::initialText() const {
    if (mAction->value() == kCustomText) {
        return mText->value();
    }
    return mAction->value() == kStartSceneName ? startSectionName() : "0";
}
