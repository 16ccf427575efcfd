/*
 * Finds a sprite's picture in two independent ways, both keyed by the model id. The texture route
 * looks for image files and loads them on demand; the frame route only searches the engine's
 * sprite-frame cache, which must be filled beforehand for createSprite to succeed.
 */
#include "model/game/QVModelSprite.h"

#include "model/game/QVMediaPath.h"

#include "CCFileUtils.h"
#include "CCSprite.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"

namespace {

// The cached texture of the path, else the file loaded when it exists.
cocos2d::CCTexture2D* textureOfFile(const std::string& path) {
    cocos2d::CCTextureCache* cache = cocos2d::CCTextureCache::sharedTextureCache();
    if (cocos2d::CCTexture2D* cached = cache->textureForKey(path)) {
        return cached;
    }
    // The file is checked before loading so that an absent effects image simply gives null and
    // texture can go on to the plain image.
    return cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(path) ? cache->addImage(path) : nullptr;
}

} // namespace

std::string QVBaseModelSprite::imagePath() const {
    return qvMediaPath("/images/QVModelSprite_ID", id(), ".png");
}

std::string QVBaseModelSprite::effectsPath() const {
    return qvMediaPath("/effects/QVModelSprite_ID", id(), ".png");
}

cocos2d::CCTexture2D* QVBaseModelSprite::texture() const {
    // The effects image is tried at every call, so a plain image already cached does not hide it.
    if (cocos2d::CCTexture2D* effects = textureOfFile(effectsPath())) {
        return effects;
    }
    return textureOfFile(imagePath());
}

std::string QVBaseModelSprite::frameName() const {
    return qvMediaName("QVModelSprite_ID", id());
}

cocos2d::CCSpriteFrame* QVBaseModelSprite::spriteFrame() const {
    return cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName());
}

cocos2d::CCSprite* QVBaseModelSprite::createSprite() const {
    cocos2d::CCSpriteFrame* frame = spriteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::createWithSpriteFrame(frame);
    if (sprite != nullptr) {
        sprite->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    }
    return sprite;
}
