/*
 * Builds msgpack values by hand and moves objects to and from such bytes. The mp functions each
 * return one encoded value as a string, so arrays and maps are made by joining the results of
 * nested calls behind a count. PackRecord turns bytes back into a QVPackMap, which the unpack
 * helpers hand to an object, while the packed helpers let an object fill a map and return its
 * bytes.
 */
#include "support/PackRecord.h"

#include <cstring>

namespace {

// The value follows the marker with its most significant byte first, as msgpack orders numbers:
// marker 0xce with 300 gives ce 00 00 01 2c.
std::string bigEndian(uint8_t marker, uint32_t value) {
    return packBytes({marker, static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                      static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}

// Counts up to 15 fit in the low four bits of the fix marker, so an array of three starts with
// 0x93. From 16 on, the count takes four bytes behind marker32; the 16-bit form is not used.
std::string header(uint8_t fixMarker, uint8_t marker32, size_t count) {
    return count < 16 ? packBytes({static_cast<uint8_t>(fixMarker | count)})
                      : bigEndian(marker32, static_cast<uint32_t>(count));
}

} // namespace

std::string packBytes(std::initializer_list<uint8_t> values) {
    return std::string(values.begin(), values.end());
}

// Values up to 127 are their own single byte. Larger ones go straight to the 32-bit form, so 200
// takes five bytes.
std::string mpUInt(uint32_t value) {
    return value < 128 ? packBytes({static_cast<uint8_t>(value)}) : bigEndian(0xce, value);
}

std::string mpInt(int32_t value) {
    if (value >= 0) {
        return mpUInt(static_cast<uint32_t>(value));
    }
    // Small negatives are their own two's complement byte: -1 gives ff and -32 gives e0. Below
    // that comes the 32-bit form, so -33 gives d2 ff ff ff df.
    return value >= -32 ? packBytes({static_cast<uint8_t>(value)})
                        : bigEndian(0xd2, static_cast<uint32_t>(value));
}

std::string mpFloat(float value) {
    uint32_t bits = 0;
    // Copies the bit pattern instead of converting the number, so 1.0 becomes 3f800000.
    std::memcpy(&bits, &value, sizeof bits);
    return bigEndian(0xca, bits);
}

std::string mpBool(bool value) {
    return packBytes({static_cast<uint8_t>(value ? 0xc3 : 0xc2)});
}

std::string mpString(const std::string& text) {
    // The length counts bytes, not characters; up to 31 it fits in the low five bits, so "Name"
    // starts with a4.
    return (text.size() < 32 ? packBytes({static_cast<uint8_t>(0xa0 | text.size())})
                             : bigEndian(0xdb, static_cast<uint32_t>(text.size()))) +
           text;
}

std::string mpArray(std::initializer_list<std::string> elements) {
    std::string bytes = header(0x90, 0xdd, elements.size());
    for (const std::string& element : elements) {
        bytes += element;
    }
    return bytes;
}

std::string mpMap(std::initializer_list<std::pair<uint32_t, std::string>> entries) {
    std::string bytes = header(0x80, 0xdf, entries.size());
    for (const auto& [key, value] : entries) {
        // The value must already be encoded. Entries keep their given order, and a repeated key is
        // written twice.
        bytes += mpUInt(key) + value;
    }
    return bytes;
}

std::string mpTextMap(std::initializer_list<std::pair<std::string, std::string>> entries) {
    std::string bytes = header(0x80, 0xdf, entries.size());
    for (const auto& [key, value] : entries) {
        bytes += mpString(key) + value;
    }
    return bytes;
}

PackRecord::PackRecord(const std::string& data) : handle(msgpack::unpack(data.data(), data.size())) {
    map.insertMap(handle.get());
}

std::string packedBytes(const QVMessagePackInterface& object) {
    msgpack::zone zone;
    // The zone is declared before the map that is built on it, so it is destroyed after it.
    QVPackMap map(zone);
    object.pack(map);
    return bytesOf(map);
}

std::string packedConnectionBytes(const QVMessagePackInterface& object) {
    msgpack::zone zone;
    QVPackMap map(zone);
    object.packConnections(map);
    return bytesOf(map);
}

void unpackBytes(QVMessagePackInterface& object, const std::string& bytes) {
    const PackRecord record(bytes);
    object.unpack(record.map);
}

void unpackConnectionBytes(QVMessagePackInterface& object, const std::string& bytes) {
    const PackRecord record(bytes);
    object.unpackConnections(record.map);
}
