/*
 * Finds the bitmap font file by the model id and builds a label from it.
 */
#include "model/game/QVModelFont.h"

#include "model/game/QVMediaPath.h"

#include "CCLabelBMFont.h"

std::string QVBaseModelFont::fontPath() const {
    return qvMediaPath("/fonts/QVModelFont_ID", id(), ".fnt");
}

cocos2d::CCLabelBMFont* QVBaseModelFont::createLabel() const {
    auto* label = new cocos2d::CCLabelBMFont();
    if (!label->initWithString("0", fontPath().c_str(), cocos2d::kCCLabelAutomaticWidth,
                               cocos2d::kCCTextAlignmentLeft, cocos2d::CCPointZero)) {
        // The failed label still holds the reference from new, so it is released before null is
        // returned.
        label->release();
        return nullptr;
    }
    label->setAlignment(cocos2d::kCCTextAlignmentLeft);
    label->setAnchorPoint(cocos2d::CCPoint(0, 0.5f));
    return label;
}
