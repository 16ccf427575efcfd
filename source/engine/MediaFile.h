#pragma once

#include <memory>
#include <string>

namespace cocos2d {

// A whole media file read through the file utility (the disk or the
// mounted package), for the loaders of images, atlases and fonts.
class MediaFile {
public:
    // False with a log line naming the owner when the file is missing,
    // unreadable, empty or larger than maxSize bytes.
    bool read(const std::string& path, unsigned long maxSize, const char* owner);

    const unsigned char* data() const { return m_bytes.get(); }
    unsigned long size() const { return m_size; }
    std::string text() const { return std::string(reinterpret_cast<const char*>(m_bytes.get()), m_size); }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    unsigned long m_size = 0;
};

} // namespace cocos2d
