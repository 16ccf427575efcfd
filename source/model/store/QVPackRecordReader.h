#pragma once

#include <msgpack.hpp>

#include <cstddef>

// The records of one pack file in order: msgpack objects laid end to end.
// Every length in an object is capped by the bytes that remain and nesting by
// kMaxDepth, so a hostile length fails at once instead of allocating. Each
// record lives in a zone of its own until the next one is read.
class QVPackRecordReader {
public:
    static constexpr std::size_t kMaxDepth = 64;

    QVPackRecordReader(const unsigned char* bytes, std::size_t length)
        : mBytes(reinterpret_cast<const char*>(bytes)), mLength(length) {}

    // The next record, or null at the end of the bytes or at a nil object.
    // Raises msgpack's errors for bytes that are not msgpack, a cut record or
    // a length or depth over the caps.
    const msgpack::object* next();

private:
    const char* mBytes;
    std::size_t mLength;
    std::size_t mOffset = 0;
    msgpack::object_handle mRecord;
};
