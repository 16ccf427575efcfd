/*
 * Keeps up to three child nodes in step with the item's state by showing at most one of them.
 * Every image setter goes through replaceImage, and every change of image or state ends in
 * updateImagesVisibility, which works out the choice afresh from the flags and slots. The slots
 * are plain pointers to children, so images should be changed through the setters, not removed
 * directly.
 */
#include "CCMenuItemSprite.h"

namespace cocos2d {

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCObject* target,
                                           SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                           SEL_MenuHandler selector) {
    auto* item = new CCMenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, target, selector);
    item->autorelease();
    return item;
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                            CCObject* target, SEL_MenuHandler selector) {
    // Comes first because it resets the item to enabled and unselected, the flags that the image
    // setters read.
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    updateImagesVisibility();
    return true;
}

void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image) {
    // Without this, setting the current image again would remove it, and perhaps destroy it,
    // before adding it back.
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image);
        // Puts the image's lower left corner on the item's origin, so that the normal image
        // exactly covers the content box.
        image->setAnchorPoint(CCPointZero);
    }
}

void CCMenuItemSprite::setNormalImage(CCNode* image) {
    replaceImage(m_pNormalImage, image);
    // Runs even for an unchanged image, so setting the same node again picks up its new size.
    setContentSize(image ? image->getContentSize() : CCSizeZero);
    updateImagesVisibility();
}

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    replaceImage(m_pSelectedImage, image);
    updateImagesVisibility();
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    replaceImage(m_pDisabledImage, image);
    updateImagesVisibility();
}

void CCMenuItemSprite::selected() {
    // The base call sets the flag that the refresh reads, so it has to come first.
    CCMenuItem::selected();
    updateImagesVisibility();
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    updateImagesVisibility();
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void CCMenuItemSprite::updateImagesVisibility() {
    CCNode* shown = m_pNormalImage;
    if (!isEnabled() && m_pDisabledImage) {
        shown = m_pDisabledImage;
    } else if (isEnabled() && isSelected() && m_pSelectedImage) {
        shown = m_pSelectedImage;
    }
    for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
        // When the chosen slot is the normal one and it is null, the other images are still hidden
        // and nothing shows.
        if (image) image->setVisible(image == shown);
    }
}

} // namespace cocos2d
