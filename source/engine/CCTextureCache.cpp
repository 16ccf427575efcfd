/*
 * Loads image files into textures once and hands out the same object for each spelling of a path
 * that normalises to one key. The cache owns one reference per texture and gives it up in
 * removeAllTextures, which the destructor also runs.
 */
#include "CCTextureCache.h"

#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCTexture2D.h"
#include "MediaFile.h"

namespace cocos2d {

namespace {
CCTextureCache* s_sharedTextureCache = nullptr;
} // namespace

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    delete s_sharedTextureCache;
    s_sharedTextureCache = nullptr;
}

CCTextureCache::~CCTextureCache() {
    removeAllTextures();
}

CCTexture2D* CCTextureCache::addImage(const std::string& path) {
    const std::string key = normalizeKey(path);
    if (CCTexture2D* cached = textureForKey(key)) return cached;
    MediaFile file;
    // Failures are not remembered, so a later call for the same path tries the file again.
    if (!file.read(key, CCFileUtils::maxFileSize, "CCTextureCache")) return nullptr;
    CCImage image;
    if (!image.initWithImageData(file.data(), file.size(), key)) return nullptr;
    auto* texture = new CCTexture2D();
    texture->initWithImage(image);
    // The reference from new becomes the cache's own, so no retain is needed here.
    m_textures[key] = texture;
    return texture;
}

CCTexture2D* CCTextureCache::textureForKey(const std::string& path) const {
    const auto found = m_textures.find(normalizeKey(path));
    return found == m_textures.end() ? nullptr : found->second;
}

void CCTextureCache::removeAllTextures() {
    for (auto& entry : m_textures)
        entry.second->release();
    m_textures.clear();
}

std::string CCTextureCache::normalizeKey(const std::string& path) {
    const bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    std::string key = absolute ? "/" : "";
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        const std::string component = path.substr(start, end - start);
        if (!component.empty() && component != ".") {
            if (!key.empty() && key.back() != '/') key += '/';
            key += component;
        }
        start = end + 1;
    }
    return key;
}

} // namespace cocos2d
