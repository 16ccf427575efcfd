/*
 * Builds the label's size from its whole-number width and height attributes.
 */
#include "model/objects/QVModelObjectRWLabel.h"

cocos2d::CCSize QVBaseModelObjectRWLabel::getSize(float) const {
    return cocos2d::CCSize(static_cast<float>(mWidth->value()), static_cast<float>(mHeight->value()));
}
