#pragma once

#include <string>
#include <vector>

namespace cocos2d {

// A decoded PNG image: RGBA8888 pixels, rows from the top, colour
// premultiplied by alpha (the blending of every draw assumes it).
class CCImage {
public:
    // Larger images are refused before decoding: packages are untrusted.
    static constexpr unsigned int kMaxSide = 8192;

    // False with a log line when the bytes are not a PNG of a sane size
    // or do not decode; `name` only labels the log line.
    bool initWithImageData(const unsigned char* data, unsigned long length, const std::string& name);

    unsigned int getWidth() const { return m_width; }
    unsigned int getHeight() const { return m_height; }
    const std::vector<unsigned char>& getData() const { return m_pixels; }

private:
    bool decode(const unsigned char* data, unsigned long length, const std::string& name);
    void premultiply();

    unsigned int m_width = 0;
    unsigned int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

} // namespace cocos2d
