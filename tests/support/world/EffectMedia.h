#pragma once

#include "CCGeometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class QVModelSpriteContainer;

// The media of effect tests in the "data/" folder, mounted from memory:
// images of sprite models and loose files. The folder is unmounted, and the
// texture and sprite-frame caches emptied, when it goes.
class EffectMedia {
public:
    static constexpr const char* kShaderPath = "shaders/WaterReflection.fsh";

    EffectMedia();
    ~EffectMedia();
    EffectMedia(const EffectMedia&) = delete;
    EffectMedia& operator=(const EffectMedia&) = delete;

    // A stored sprite container of one stored frame of that size in one
    // colour (0xAARRGGBB): its texture is a file of the folder, its frame in
    // the sprite-frame cache.
    std::shared_ptr<QVModelSpriteContainer> image(const cocos2d::CCSize& size, uint32_t colour = 0xffffffff);
    // The mirrors' shader file: the reflection times "u_shadeColor".
    void addTintShader();
    // A file under the folder, such as "shaders/WaterReflection.fsh".
    void addFile(const std::string& path, std::string bytes);
    void removeFile(const std::string& path);

private:
    void mount();

    std::map<std::string, std::string> mFiles;
};
