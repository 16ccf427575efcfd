/*
 * Serves test images and files from a map in memory that is mounted as a folder. Every change to
 * the map mounts a new source, so files can come and go during a test. An image is a chain of
 * stored models with a matching file and a cached sprite frame.
 */
#include "support/world/EffectMedia.h"

#include "engine/MemorySource.h"
#include "packagewriter/ImageFiles.h"

#include "model/QVAttributeSize.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/store/QVModelController.h"

#include "CCFileUtils.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"

#include <utility>

namespace {

constexpr const char* kFolder = "data/";

// Each channel is multiplied by the uniform: a texel of (1, 0.5, 0, 1) with a shade of (0.5, 1, 1,
// 1) gives (0.5, 0.5, 0, 1).
constexpr const char* kTintShader = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec4 u_shadeColor;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_shadeColor;
}
)";

template <class Model> std::shared_ptr<Model> stored() {
    const auto model = Model::create();
    QVModelController::shared().addModel(model, QVModelController::kAppend);
    return model;
}

} // namespace

EffectMedia::EffectMedia() { mount(); }

EffectMedia::~EffectMedia() {
    cocos2d::CCFileUtils::sharedFileUtils()->unmount(kFolder);
    // Empties the whole shared caches, not just the entries made here, so frames and textures
    // cached by others go too.
    cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    cocos2d::CCTextureCache::sharedTextureCache()->removeAllTextures();
}

std::shared_ptr<QVModelSpriteContainer> EffectMedia::image(const cocos2d::CCSize& size, uint32_t colour) {
    const auto sprite = stored<QVModelSprite>();
    sprite->attribute<QVAttributeSize>("Size")->setValue(size, true);
    sprite->attribute<QVAttributeSize>("SourceSize")->setValue(size, true);
    const std::string path = "images/QVModelSprite_ID" + std::to_string(sprite->id()) + ".png";
    // Has to come before the texture is asked for below, because the texture is read from this
    // file.
    addFile(path, pngFile(PixelImage(int(size.width), int(size.height), colour)));
    cocos2d::CCTexture2D* texture = sprite->texture();
    cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        cocos2d::CCSpriteFrame::createWithTexture(texture, cocos2d::CCRect(0, 0, size.width, size.height)),
        sprite->frameName());
    const auto container = stored<QVModelSpriteContainer>();
    container->addChild(sprite, true);
    return container;
}

void EffectMedia::addTintShader() { addFile(kShaderPath, kTintShader); }

void EffectMedia::addFile(const std::string& path, std::string bytes) {
    // A path that is already there gets the new bytes in place of the old ones.
    mFiles[path] = std::move(bytes);
    mount();
}

void EffectMedia::removeFile(const std::string& path) {
    mFiles.erase(path);
    mount();
}

void EffectMedia::mount() {
    cocos2d::CCFileUtils::sharedFileUtils()->mount(kFolder, std::make_shared<MemorySource>(mFiles));
}
