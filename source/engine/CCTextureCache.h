#pragma once

#include <map>
#include <string>

namespace cocos2d {

class CCTexture2D;

// The textures of image files, keyed by their path. Both lookups normalise
// the path the same way and by text alone (separators, "." components), so
// textureForKey never touches the file system.
class CCTextureCache {
public:
    static CCTextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    ~CCTextureCache();

    // The cached texture of the file, loading it on first use. Null with a
    // log line when the file is missing or not a readable PNG. The cache
    // keeps the reference; retain the texture to keep it beyond the cache.
    CCTexture2D* addImage(const std::string& path);
    // The cached texture, or null; never reads a file.
    CCTexture2D* textureForKey(const std::string& path) const;
    void removeAllTextures();

    static std::string normalizeKey(const std::string& path);

private:
    std::map<std::string, CCTexture2D*> m_textures;
};

} // namespace cocos2d
