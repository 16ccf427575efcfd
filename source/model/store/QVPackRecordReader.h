#pragma once

#include <msgpack.hpp>

#include <cstddef>

// The records of one pack file in order: msgpack objects laid end to end.
// A record is built in one pass, into the objects msgpack's unpacker makes,
// that also caps its nesting at kMaxDepth and its elements (every object
// below the record: array elements, map keys and values) at kMaxElements, so
// a hostile length fails before it allocates more than the cap allows. Texts,
// binaries and extensions are read in place from the bytes, which outlive
// every record. Each record lives in the reader's zone until the next one is
// read.
class QVPackRecordReader {
public:
    static constexpr std::size_t kMaxDepth = 64;
    // Far above the largest record an editor writes (a curve or a polygon
    // list of some ten thousand points), far below the 2^28 elements a
    // 256 MiB entry can declare: at most 24 MiB of objects per record.
    static constexpr std::size_t kMaxElements = std::size_t{1} << 20;

    QVPackRecordReader(const unsigned char* bytes, std::size_t length)
        : mBytes(reinterpret_cast<const char*>(bytes)), mLength(length) {}

    // The next record, or null at the end of the bytes or at a nil object.
    // Raises msgpack's errors for bytes that are not msgpack
    // (msgpack::parse_error), a cut record (msgpack::insufficient_bytes) or a
    // record over the caps (msgpack::depth_size_overflow, or
    // msgpack::size_overflow naming the element cap).
    const msgpack::object* next();

private:
    const char* mBytes;
    std::size_t mLength;
    std::size_t mOffset = 0;
    // The zone keeps its first chunk across records: room for the objects
    // of any usual record, so that they are written to memory already in use.
    static constexpr std::size_t kZoneChunk = 64 * 1024;
    msgpack::zone mZone{kZoneChunk};
    msgpack::object mRecord;
};
