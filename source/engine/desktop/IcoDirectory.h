#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cocos2d {

// The directory of an icon file (.ico): where each image lies in the file and
// how it is stored. Nothing is trusted: every count, offset and size is checked
// against the bytes before it is used.
class IcoDirectory {
public:
    enum class Encoding { Png, Bitmap };

    struct Entry {
        int width;    // 1..256
        int height;   // 1..256
        int bitCount; // as the directory says; 0 when it does not say
        Encoding encoding;
        std::size_t offset;
        std::size_t size;
    };

    // Reads the directory of the icon file in bytes. False with the reason in
    // error when the bytes are no icon file or an entry lies outside them.
    bool parse(const unsigned char* bytes, std::size_t size, std::string& error);

    const std::vector<Entry>& entries() const { return m_entries; }

    // The entry with the most pixels, of those the one with the most bits per
    // pixel; null when there are no entries.
    const Entry* best() const;

private:
    std::vector<Entry> m_entries;
};

} // namespace cocos2d
