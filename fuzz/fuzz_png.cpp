// Arbitrary bytes as a PNG image: refused or decoded, within the size limit.
#include "CCImage.h"

#include <cstdint>

using namespace cocos2d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CCImage image;
    if (!image.initWithImageData(data, size, "fuzz.png")) return 0;
    if (image.getWidth() > CCImage::kMaxSide || image.getHeight() > CCImage::kMaxSide ||
        image.getData().size() != static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4)
        __builtin_trap();
    return 0;
}
