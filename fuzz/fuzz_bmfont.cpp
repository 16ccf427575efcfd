// Arbitrary bytes as a bitmap-font file; a font that parses lays out a mixed
// text and the input itself in every wrapping mode.
#include "CCBMFontConfiguration.h"
#include "CCBMFontLayout.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CCBMFontConfiguration font;
    if (!font.parse(text, "data/fonts/fuzz.fnt")) return 0;
    for (float width : {-1.0f, 0.0f, 30.0f}) {
        for (bool anywhere : {false, true}) {
            CCBMFontLayout::Options options;
            options.width = width;
            options.lineBreakWithoutSpace = anywhere;
            options.alignment = kCCTextAlignmentCenter;
            options.tracking = -3;
            CCBMFontLayout layout(font, options);
            layout.layout("Hello w\xc3\xb6rld\nline two \xe2\x82\xac");
            layout.layout(text.substr(0, 512));
        }
    }
    return 0;
}
