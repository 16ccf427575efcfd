/*
 * Decodes a buffer of MessagePack objects laid end to end, one record for each call of next. A
 * call clears the zone, starts a builder at the current offset and lets it descend: read picks the
 * kind of object from its first byte, and containers call read again for their items. Every
 * container passes startContainer before room is made for it, which holds the record to its bytes
 * and its caps. The offset moves on only once the whole record is built, so a call that throws
 * leaves the reader at the start of that record.
 */
#include "model/store/QVPackRecordReader.h"

#include <cstring>
#include <string>

namespace {

// One record read into objects of the zone, in the objects msgpack's own
// unpacker builds, with its errors. Texts, binaries and extensions point
// into the bytes. A container is charged for its elements before room is
// made for them; each element takes at least one byte, so more elements than
// bytes remained at the record's start means a cut record.
class RecordBuilder {
public:
    RecordBuilder(const char* bytes, std::size_t length, std::size_t offset, msgpack::zone& zone)
        : mAt(bytes + offset), mEnd(bytes + length), mZone(zone), mBytesLeft(length - offset) {}

    // The object at the reading position; containers hold depth more.
    void read(msgpack::object& out, std::size_t depth);
    const char* position() const { return mAt; }

private:
    const char* take(std::size_t count) {
        // Compares with the bytes that remain instead of advancing first, so a huge count cannot
        // push the pointer past the end.
        if (static_cast<std::size_t>(mEnd - mAt) < count) {
            throw msgpack::insufficient_bytes("insufficient bytes");
        }
        const char* at = mAt;
        mAt += count;
        return at;
    }

    // A big-endian number of that type's size.
    template <class T>
    T number() {
        const auto* at = reinterpret_cast<const unsigned char*>(take(sizeof(T)));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The bytes 0x01 0x2c read as uint16_t give 1, then 1 * 256 + 44 = 300, whatever the
            // byte order of the machine.
            value = static_cast<T>(value << 8 | at[i]);
        }
        return value;
    }

    template <class Bits, class Float>
    void readFloat(msgpack::object& out, msgpack::type::object_type type) {
        const Bits bits = number<Bits>();
        Float value;
        std::memcpy(&value, &bits, sizeof value);
        out.type = type;
        // A float is widened here, so via.f64 holds the value for both types and only the type
        // tells them apart.
        out.via.f64 = value;
    }

    static void integer(msgpack::object& out, int64_t value) {
        // A signed value that is not negative is stored as positive, so 5 looks the same whether
        // it was written as 0x05 or as 0xd0 0x05.
        if (value >= 0) {
            out.type = msgpack::type::POSITIVE_INTEGER;
            out.via.u64 = static_cast<uint64_t>(value);
        } else {
            out.type = msgpack::type::NEGATIVE_INTEGER;
            out.via.i64 = value;
        }
    }

    static void positive(msgpack::object& out, uint64_t value) {
        out.type = msgpack::type::POSITIVE_INTEGER;
        out.via.u64 = value;
    }

    void readStr(msgpack::object& out, uint32_t size) {
        out.type = msgpack::type::STR;
        out.via.str.ptr = take(size);
        out.via.str.size = size;
    }

    void readBin(msgpack::object& out, uint32_t size) {
        out.type = msgpack::type::BIN;
        out.via.bin.ptr = take(size);
        out.via.bin.size = size;
    }

    // The type byte, then size bytes of data.
    void readExt(msgpack::object& out, uint32_t size) {
        out.type = msgpack::type::EXT;
        // The size is widened before the type byte is added, as 0xffffffff + 1 would wrap to 0 in
        // 32 bits. The pointer stands on the type byte, which the stored size does not count.
        out.via.ext.ptr = take(std::size_t{size} + 1);
        out.via.ext.size = size;
    }

    void startContainer(std::size_t elements, std::size_t depth);
    template <class Item>
    Item* room(uint32_t size);
    void readArray(msgpack::object& out, uint32_t size, std::size_t depth);
    void readMap(msgpack::object& out, uint32_t size, std::size_t depth);
    void readTagged(msgpack::object& out, unsigned char tag, std::size_t depth);

    const char* mAt;
    const char* mEnd;
    msgpack::zone& mZone;
    // An allowance for the whole record, not the reading position: with 10 bytes at the start, an
    // array of 6 leaves 4, and a nested array of 5 is then refused.
    std::size_t mBytesLeft;
    std::size_t mElementsLeft = QVPackRecordReader::kMaxElements;
};

void RecordBuilder::startContainer(std::size_t elements, std::size_t depth) {
    if (elements > mBytesLeft) {
        throw msgpack::insufficient_bytes("insufficient bytes");
    }
    mBytesLeft -= elements;
    if (elements > mElementsLeft) {
        throw msgpack::size_overflow("A record holds more than " + std::to_string(QVPackRecordReader::kMaxElements) +
                                     " elements, file may be corrupted. Code=2");
    }
    mElementsLeft -= elements;
    // The outermost object has depth 0, so a container at depth 63 passes and one at depth 64
    // fails, even an empty one.
    if (depth >= QVPackRecordReader::kMaxDepth) {
        throw msgpack::depth_size_overflow("depth size overflow");
    }
}

// Room in the zone for a container's items; none for an empty one.
template <class Item>
Item* RecordBuilder::room(uint32_t size) {
    return size == 0 ? nullptr
                     : static_cast<Item*>(mZone.allocate_align(size * sizeof(Item), MSGPACK_ZONE_ALIGNOF(Item)));
}

void RecordBuilder::readArray(msgpack::object& out, uint32_t size, std::size_t depth) {
    startContainer(size, depth);
    out.type = msgpack::type::ARRAY;
    out.via.array.size = size;
    out.via.array.ptr = room<msgpack::object>(size);
    for (uint32_t i = 0; i < size; ++i) {
        read(out.via.array.ptr[i], depth + 1);
    }
}

void RecordBuilder::readMap(msgpack::object& out, uint32_t size, std::size_t depth) {
    // A pair counts as two elements, its key and its value; doubling 0x80000000 in 32 bits would
    // wrap to 0, hence the widening first.
    startContainer(2 * std::size_t{size}, depth);
    out.type = msgpack::type::MAP;
    out.via.map.size = size;
    out.via.map.ptr = room<msgpack::object_kv>(size);
    for (uint32_t i = 0; i < size; ++i) {
        read(out.via.map.ptr[i].key, depth + 1);
        read(out.via.map.ptr[i].val, depth + 1);
    }
}

void RecordBuilder::read(msgpack::object& out, std::size_t depth) {
    const auto tag = static_cast<unsigned char>(*take(1));
    // The short forms carry their value or size in the tag itself: 0x93 is an array of 3, 0xa5 a
    // text of 5 bytes, 0xff the number -1.
    if (tag <= 0x7f) {
        positive(out, tag);
    } else if (tag <= 0x8f) {
        readMap(out, tag & 0x0f, depth);
    } else if (tag <= 0x9f) {
        readArray(out, tag & 0x0f, depth);
    } else if (tag <= 0xbf) {
        readStr(out, tag & 0x1f);
    } else if (tag >= 0xe0) {
        integer(out, static_cast<int8_t>(tag));
    } else {
        readTagged(out, tag, depth);
    }
}

// The types from 0xc0 to 0xdf, each named by its byte.
void RecordBuilder::readTagged(msgpack::object& out, unsigned char tag, std::size_t depth) {
    switch (tag) {
    case 0xc0: out.type = msgpack::type::NIL; return;
    case 0xc2:
    case 0xc3:
        out.type = msgpack::type::BOOLEAN;
        out.via.boolean = tag == 0xc3;
        return;
    case 0xc4: return readBin(out, number<uint8_t>());
    case 0xc5: return readBin(out, number<uint16_t>());
    case 0xc6: return readBin(out, number<uint32_t>());
    case 0xc7: return readExt(out, number<uint8_t>());
    case 0xc8: return readExt(out, number<uint16_t>());
    case 0xc9: return readExt(out, number<uint32_t>());
    case 0xca: return readFloat<uint32_t, float>(out, msgpack::type::FLOAT32);
    case 0xcb: return readFloat<uint64_t, double>(out, msgpack::type::FLOAT64);
    case 0xcc: return positive(out, number<uint8_t>());
    case 0xcd: return positive(out, number<uint16_t>());
    case 0xce: return positive(out, number<uint32_t>());
    case 0xcf: return positive(out, number<uint64_t>());
    case 0xd0: return integer(out, static_cast<int8_t>(number<uint8_t>()));
    case 0xd1: return integer(out, static_cast<int16_t>(number<uint16_t>()));
    case 0xd2: return integer(out, static_cast<int32_t>(number<uint32_t>()));
    case 0xd3: return integer(out, static_cast<int64_t>(number<uint64_t>()));
    case 0xd4:
    case 0xd5:
    case 0xd6:
    case 0xd7:
    // The five fixed sizes are powers of two: 0xd4 gives 1, 0xd6 gives 1 << 2 = 4 and 0xd8 gives
    // 16.
    case 0xd8: return readExt(out, 1u << (tag - 0xd4));
    case 0xd9: return readStr(out, number<uint8_t>());
    case 0xda: return readStr(out, number<uint16_t>());
    case 0xdb: return readStr(out, number<uint32_t>());
    case 0xdc: return readArray(out, number<uint16_t>(), depth);
    case 0xdd: return readArray(out, number<uint32_t>(), depth);
    case 0xde: return readMap(out, number<uint16_t>(), depth);
    case 0xdf: return readMap(out, number<uint32_t>(), depth);
    // Of the tags passed in, only 0xc1 gets here.
    default: throw msgpack::parse_error("parse error");
    }
}

} // namespace

const msgpack::object* QVPackRecordReader::next() {
    if (mBytes == nullptr || mOffset >= mLength) {
        return nullptr;
    }
    // This ends the life of the previous record's containers, so a caller has to be done with them
    // before asking for the next record.
    mZone.clear();
    RecordBuilder builder(mBytes, mLength, mOffset, mZone);
    builder.read(mRecord, 0);
    mOffset = static_cast<std::size_t>(builder.position() - mBytes);
    if (mRecord.type == msgpack::type::NIL) {
        // Jumping to the end makes a nil object final: later calls return null too, and the bytes
        // after it are not read.
        mOffset = mLength;
        return nullptr;
    }
    return &mRecord;
}
