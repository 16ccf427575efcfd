#pragma once

#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVModelClass.h"

#include <string>

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
class CCTexture2D;
} // namespace cocos2d

// One image of the game. Its file, its effects variant and its frame in the
// engine's sprite-frame cache are all named after the model id.
class QVBaseModelSprite : public QVModel {
public:
    explicit QVBaseModelSprite(const std::string& name) : QVModel(name) {}
    QVBaseModelSprite(const QVBaseModelSprite& source) : QVModel(source) {}

    virtual std::string imagePath() const;
    virtual std::string effectsPath() const;
    // The effects image when the package has one, else the plain image;
    // each loaded once into the texture cache. Null when neither exists.
    virtual cocos2d::CCTexture2D* texture() const;

    const cocos2d::CCSize& getSize() const { return mSize->value(); }
    const cocos2d::CCSize& getSourceSize() const { return mSourceSize->value(); }
    // The name of this sprite's frame in the sprite-frame cache.
    std::string frameName() const;
    // The frame from the sprite-frame cache, or null.
    cocos2d::CCSpriteFrame* spriteFrame() const;
    // An autoreleased sprite of the frame, anchored at its centre; null when
    // the cache has no such frame.
    cocos2d::CCSprite* createSprite() const;

private:
    QVAttributeSlot<QVAttributeSize> mSize{this, "Size"};
    QVAttributeSlot<QVAttributeRect> mSourceRect{this, "Source Rect"};
    QVAttributeSlot<QVAttributeSize> mSourceSize{this, "SourceSize"};
    QVAttributeSlot<QVAttributePoint> mOffset{this, "Offset"};
    QVAttributeSlot<QVAttributeString> mImageHash{this, "Image Hash"};
};

class QVModelSprite : public QVModelClass<QVModelSprite, QVBaseModelSprite> {
public:
    static constexpr const char* kClassName = "QVModelSprite";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
