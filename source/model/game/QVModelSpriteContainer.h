#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"
#include "model/game/QVModelSprite.h"

#include "CCPoint.h"
#include "CCSize.h"

#include <string>

// The frame-by-frame image of an object or asset: its sprite children, shown
// at 30 frames a second times "Animation Speed".
class QVBaseModelSpriteContainer : public QVFramedModel<QVModelSprite, castModel<QVModelSprite>> {
public:
    // The tag of the frame animation that a sprite from getSprite runs.
    static constexpr int kFrameAnimationTag = 76;

    explicit QVBaseModelSpriteContainer(const std::string& name) : QVFramedModel(name) {}
    QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source)
        : QVFramedModel(source), mOffset(source.mOffset) {}

    // A sprite of the first frame that runs the frame animation, once or for
    // ever, at the speed factor times "Animation Speed". It carries one
    // reference for the caller beyond the engine's autorelease. Null without
    // frames or when the first frame is missing from the sprite-frame cache.
    cocos2d::CCSprite* getSprite(float speedFactor, bool repeatForever) const;
    // Frame number index, counted round the frames; null without frames.
    cocos2d::CCSpriteFrame* getSpriteFrame(unsigned index) const;
    // The texture of frame number index; null past the last frame.
    cocos2d::CCTexture2D* textureAt(unsigned index) const;
    // The "Size" and "SourceSize" of the frame shown at that time; (0, 0)
    // without frames.
    cocos2d::CCSize frameSizeAt(float time) const;
    cocos2d::CCSize frameSourceSizeAt(float time) const;
    // Notifies when the flag changes.
    void setExcludedFromAtlas(bool excluded) { mExcludedFromAtlas->setValue(excluded); }
    // The offset of a collision box fitted to the image.
    const cocos2d::CCPoint& getOffset() const { return mOffset; }

private:
    const QVModelSprite* frameShownAt(float time) const;
    void runFrameAnimation(cocos2d::CCSprite& sprite, const Frames& frames, float speedFactor,
                           bool repeatForever) const;

    QVAttributeSlot<QVAttributeFloat> mAnimationSpeed{this, "Animation Speed", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mDuration{this, "Duration"};
    QVAttributeSlot<QVAttributeBool> mExcludedFromAtlas{this, "Excluded From Atlas"};
    cocos2d::CCPoint mOffset;
};

class QVModelSpriteContainer : public QVModelClass<QVModelSpriteContainer, QVBaseModelSpriteContainer> {
public:
    static constexpr const char* kClassName = "QVModelSpriteContainer";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
