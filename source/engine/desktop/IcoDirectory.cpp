/*
 * Reads the table of images at the start of an icon file and picks the best one. parse() checks
 * the header, then the entry count, then the range of each image before looking at its first bytes
 * to tell PNG from bitmap. A single bad entry rejects the whole file and leaves no entries, so
 * after success there is at least one.
 */
#include "desktop/IcoDirectory.h"

#include "desktop/LittleEndian.h"

#include <cstring>

namespace cocos2d {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr unsigned kIconType = 1;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A stored dimension of 0 means 256.
int dimension(unsigned char stored) {
    return stored == 0 ? 256 : stored;
}

bool isPng(const unsigned char* data, std::size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

} // namespace

bool IcoDirectory::parse(const unsigned char* bytes, std::size_t size, std::string& error) {
    m_entries.clear();
    if (size < kHeaderSize || readLittle16(bytes) != 0 || readLittle16(bytes + 2) != kIconType) {
        error = "not an icon file";
        return false;
    }
    std::size_t count = readLittle16(bytes + 4);
    // Dividing the remaining size avoids a product: a file of 40 bytes has room for (40 - 6) / 16
    // = 2 entries.
    if (count == 0 || count > (size - kHeaderSize) / kEntrySize) {
        error = "the icon directory does not fit the file";
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* record = bytes + kHeaderSize + i * kEntrySize;
        std::size_t length = readLittle32(record + 8);
        std::size_t offset = readLittle32(record + 12);
        // The offset is tested first so that size - offset cannot wrap.
        if (length == 0 || offset > size || length > size - offset) {
            error = "an icon image lies outside the file";
            m_entries.clear();
            return false;
        }
        Encoding encoding = isPng(bytes + offset, length) ? Encoding::Png : Encoding::Bitmap;
        m_entries.push_back({dimension(record[0]), dimension(record[1]), int(readLittle16(record + 6)),
                             encoding, offset, length});
    }
    return true;
}

// On a full tie the earlier entry stays. The pointer leads into m_entries and is valid until the
// next parse().
const IcoDirectory::Entry* IcoDirectory::best() const {
    const Entry* chosen = nullptr;
    for (const Entry& entry : m_entries) {
        if (!chosen) {
            chosen = &entry;
            continue;
        }
        long area = long(entry.width) * entry.height;
        long chosenArea = long(chosen->width) * chosen->height;
        if (area > chosenArea || (area == chosenArea && entry.bitCount > chosen->bitCount)) chosen = &entry;
    }
    return chosen;
}

} // namespace cocos2d
