#pragma once

#include "CCBMFontConfiguration.h"
#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "TemporaryFolder.h"
#include "ccTypes.h"

#include <SDL2/SDL_image.h>

#include <gtest/gtest.h>

#include <string>

// A resource root of its own for a media test, with writers for the small
// images, atlases and fonts the test needs. The media caches start and end
// empty, and what the test autoreleased is released at its end.
class MediaFolder : public TemporaryFolder {
public:
    MediaFolder() { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(path().string()); }
    ~MediaFolder() {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::CCBMFontConfiguration::purgeCachedConfigurations();
        cocos2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        cocos2d::CCFileUtils::purgeFileUtils();
    }

    // A PNG of one colour, not premultiplied (as image files are).
    void writePng(const std::string& name, int width, int height, cocos2d::ccColor4B colour) const {
        write(name, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
        const std::string file = (path() / name).string();
        ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
    }

    // An atlas property list of the given format; frames is the XML of the
    // "frames" dictionary's entries.
    void writeAtlas(const std::string& name, int format, const std::string& frames,
                    const std::string& textureFileName = "") const {
        std::string metadata = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
        if (!textureFileName.empty())
            metadata += "<key>textureFileName</key><string>" + textureFileName + "</string>";
        write(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>frames</key><dict>" +
                        frames +
                        "</dict>"
                        "<key>metadata</key><dict>" +
                        metadata + "</dict></dict></plist>\n");
    }

    // A font with line height 10 whose glyphs (a–z, A–Z, blank, é, €) are
    // 4×8 pixels at offset (0, 1) and advance 5, on a 128×64 page beside it;
    // "A" then "V" kern by -2. extra is appended to the file.
    void writeFont(const std::string& name, const std::string& extra = "") const {
        std::u32string glyphs = U" \u00e9\u20ac";
        for (char32_t c = U'a'; c <= U'z'; ++c)
            glyphs += c;
        for (char32_t c = U'A'; c <= U'Z'; ++c)
            glyphs += c;
        std::string text =
            "info face=\"Test Face\" size=10\ncommon lineHeight=10 base=8 scaleW=128 scaleH=64 pages=1\n"
            "page id=0 file=\"font.png\"\nchars count=" +
            std::to_string(glyphs.size()) + "\n";
        for (size_t i = 0; i < glyphs.size(); ++i)
            text += "char id=" + std::to_string(glyphs[i]) + " x=" + std::to_string(i % 16 * 8) +
                    " y=" + std::to_string(i / 16 * 10) +
                    " width=4 height=8 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15\n";
        text += "kernings count=1\nkerning first=65 second=86 amount=-2\n" + extra;
        write(name, text);
        const size_t slash = name.find_last_of('/');
        writePng((slash == std::string::npos ? "" : name.substr(0, slash + 1)) + "font.png", 128, 64,
                 cocos2d::ccc4(255, 255, 255, 255));
    }
};
