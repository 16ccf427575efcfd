// Arbitrary bytes as an atlas property list, read from a package mounted at
// "data/" whose every image is a small valid PNG.
#include "CCFileSource.h"
#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace cocos2d;

namespace {

// Encodes a 4 by 4 picture into a 4096-byte buffer, then cuts the buffer to the length written.
std::string smallPng() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bytes(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The last argument leaves the stream open, since its position is still needed to learn the
    // length.
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// Serves the input for "a.plist" and the PNG for any other path, so whatever texture name the
// input gives can be loaded. Paths arrive without the "data/" mount prefix.
class FuzzSource : public CCFileSource {
public:
    bool exists(const std::string&) override { return true; }
    std::unique_ptr<unsigned char[]> read(const std::string& path, unsigned long& size) override {
        const std::string& contents = path == "a.plist" ? plist : png;
        size = contents.size();
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size + 1]);
        std::memcpy(bytes.get(), contents.data(), size);
        return bytes;
    }
    std::string plist;
    const std::string png = smallPng();
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Mounted once per process; later runs only replace the property list inside it.
    static auto source = [] {
        auto made = std::make_shared<FuzzSource>();
        CCFileUtils::sharedFileUtils()->mount("data/", made);
        return made;
    }();
    source->plist.assign(reinterpret_cast<const char*>(data), size);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("data/a.plist");
    // Frames and textures are cached by name, so they are dropped to keep one input from affecting
    // the next.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    CCTextureCache::sharedTextureCache()->removeAllTextures();
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
