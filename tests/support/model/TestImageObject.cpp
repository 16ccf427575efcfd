/*
 * Builds image frames in code: each is a new sprite model that gets both its sizes before it joins
 * the object's image.
 */
#include "support/model/TestImageObject.h"

#include "model/QVAttributeSize.h"
#include "model/game/QVModelSprite.h"

void TestImageObject::addFrame(const cocos2d::CCSize& size, const cocos2d::CCSize& sourceSize) {
    const std::shared_ptr<QVModelSprite> sprite = QVModelSprite::create();
    sprite->attribute<QVAttributeSize>("Size")->setValue(size);
    sprite->attribute<QVAttributeSize>("SourceSize")->setValue(sourceSize);
    image->addChild(sprite);
}
