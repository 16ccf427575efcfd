/*
 * Keeps a texture's pixels in memory and tells the drawing backend when they change. Both init
 * methods end in setPixels, which replaces the pixels, sizes and premultiplied flag together; raw
 * data is marked as not premultiplied, decoded images as premultiplied.
 */
#include "CCTexture2D.h"

#include "CCDrawingBackend.h"
#include "CCImage.h"
#include "DebugLog.h"

#include <cstring>

namespace cocos2d {

namespace {
CCTexture2D::NameReleaser s_nameReleaser = nullptr;
} // namespace

void CCTexture2D::setNameReleaser(NameReleaser releaser) {
    s_nameReleaser = releaser;
}

CCTexture2D::~CCTexture2D() {
    if (m_name != 0 && s_nameReleaser) s_nameReleaser(m_name);
}

bool CCTexture2D::initWithData(const void* data, CCTexture2DPixelFormat format, unsigned int pixelsWide,
                               unsigned int pixelsHigh, const CCSize& contentSize) {
    if (format != kCCTexture2DPixelFormat_RGBA8888 && format != kCCTexture2DPixelFormat_RGB5A1) {
        debugLog("[CCTexture2D] - pixel format %d is not supported", static_cast<int>(format));
        return false;
    }
    return setPixels(static_cast<const unsigned char*>(data), pixelsWide, pixelsHigh, contentSize, false);
}

bool CCTexture2D::initWithImage(const CCImage& image) {
    const CCSize size(static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()));
    return setPixels(image.getData().data(), image.getWidth(), image.getHeight(), size, true);
}

bool CCTexture2D::setPixels(const unsigned char* rgba, unsigned int pixelsWide, unsigned int pixelsHigh,
                            const CCSize& contentSize, bool premultiplied) {
    // Checked before anything is changed, so a refused size leaves the earlier contents intact.
    if (pixelsWide > CCImage::kMaxSide || pixelsHigh > CCImage::kMaxSide) {
        debugLog("[CCTexture2D] - texture size %ux%u is too large", pixelsWide, pixelsHigh);
        return false;
    }
    // Widening to size_t first keeps the product from wrapping in unsigned int. The zero fill is
    // what null data shows; otherwise the caller's buffer must hold this many bytes, 16 for a 2×2
    // texture.
    m_pixels.assign(size_t(pixelsWide) * pixelsHigh * 4, 0);
    if (rgba && !m_pixels.empty()) std::memcpy(m_pixels.data(), rgba, m_pixels.size());
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = contentSize;
    m_premultiplied = premultiplied;
    // Comes last because the backend receives this object and must find the new pixels and sizes
    // in place.
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->textureLoaded(*this);
    return true;
}

} // namespace cocos2d
