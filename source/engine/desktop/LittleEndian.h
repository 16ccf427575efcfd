#pragma once

#include <cstdint>

namespace cocos2d {

// Little-endian integers of a file format, read byte by byte (no alignment needed).
inline unsigned readLittle16(const unsigned char* p) {
    return unsigned(p[0]) | unsigned(p[1]) << 8;
}

inline std::uint32_t readLittle32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline std::int32_t readLittleSigned32(const unsigned char* p) {
    return std::int32_t(readLittle32(p));
}

inline void writeLittle16(unsigned char* p, unsigned value) {
    p[0] = value & 0xFF;
    p[1] = (value >> 8) & 0xFF;
}

inline void writeLittle32(unsigned char* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        p[i] = (value >> (8 * i)) & 0xFF;
}

} // namespace cocos2d
