#pragma once

#include "CCGeometry.h"
#include "CCObject.h"

#include <vector>

namespace cocos2d {

class CCImage;

// Pixel-format codes in the engine's numbering.
enum CCTexture2DPixelFormat {
    kCCTexture2DPixelFormat_RGBA8888 = 0,
    kCCTexture2DPixelFormat_RGB888 = 1,
    kCCTexture2DPixelFormat_RGB565 = 2,
    kCCTexture2DPixelFormat_A8 = 3,
    kCCTexture2DPixelFormat_I8 = 4,
    kCCTexture2DPixelFormat_AI88 = 5,
    kCCTexture2DPixelFormat_RGBA4444 = 6,
    kCCTexture2DPixelFormat_RGB5A1 = 7,
    kCCTexture2DPixelFormat_Default = kCCTexture2DPixelFormat_RGBA8888,
};

// Filter and wrap modes, GL enum values.
struct ccTexParams {
    unsigned int minFilter;
    unsigned int magFilter;
    unsigned int wrapS;
    unsigned int wrapT;
};

inline constexpr unsigned int CC_GL_LINEAR = 0x2601;
inline constexpr unsigned int CC_GL_CLAMP_TO_EDGE = 0x812F;

// An image held for drawing: RGBA8888 pixels in memory, rows from the top.
// The drawing backend uploads them and records its texture name here; the
// content size (points) may differ from the pixel size, and texture
// coordinates past the pixels clamp to the edge, so a 1×1 texture can be
// stretched over any rectangle.
class CCTexture2D : public CCObject {
public:
    // Called with the backend's texture name when a texture that has one dies.
    typedef void (*NameReleaser)(unsigned int name);
    static void setNameReleaser(NameReleaser releaser);

    ~CCTexture2D() override;

    // The buffer holds four bytes (red, green, blue, alpha) per pixel for
    // RGBA8888 and for RGB5A1: the solid-colour sprites pass their RGBA
    // bytes under code 7 and mean those bytes, so they are kept as they are
    // (opaque black stays opaque). Null data gives clear pixels. Other
    // formats and oversized textures are refused with a log line.
    bool initWithData(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
                      unsigned int pixelsHigh, const CCSize& contentSize);
    // Premultiplied pixels of a decoded image; content size = pixel size.
    bool initWithImage(const CCImage& image);

    const CCSize& getContentSize() const { return m_contentSize; }
    unsigned int getPixelsWide() const { return m_pixelsWide; }
    unsigned int getPixelsHigh() const { return m_pixelsHigh; }
    // Pixels are always kept as RGBA8888.
    CCTexture2DPixelFormat getPixelFormat() const { return kCCTexture2DPixelFormat_RGBA8888; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    const std::vector<unsigned char>& getPixels() const { return m_pixels; }

    const ccTexParams& getTexParameters() const { return m_texParams; }
    void setTexParameters(const ccTexParams& params) { m_texParams = params; }

    // A texture drawn into by the backend keeps its rows from the bottom,
    // as GL frame buffers do; sprites turn their texture coordinates for it.
    bool hasRowsFromBottom() const { return m_rowsFromBottom; }
    void setRowsFromBottom(bool fromBottom) { m_rowsFromBottom = fromBottom; }

    // The backend's texture name; 0 until uploaded.
    unsigned int getName() const { return m_name; }
    void setName(unsigned int name) { m_name = name; }

private:
    bool setPixels(const unsigned char* rgba, unsigned int pixelsWide, unsigned int pixelsHigh,
                   const CCSize& contentSize, bool premultiplied);

    std::vector<unsigned char> m_pixels;
    unsigned int m_pixelsWide = 0;
    unsigned int m_pixelsHigh = 0;
    CCSize m_contentSize;
    bool m_premultiplied = false;
    bool m_rowsFromBottom = false;
    ccTexParams m_texParams{CC_GL_LINEAR, CC_GL_LINEAR, CC_GL_CLAMP_TO_EDGE, CC_GL_CLAMP_TO_EDGE};
    unsigned int m_name = 0;
};

} // namespace cocos2d
