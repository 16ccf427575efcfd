// Arbitrary bytes as a pack file, read record by record with the record
// reader and with msgpack's own unpacker under the same caps: both give the
// same objects (texts in place, floats bit for bit) or fail with the same
// error at the same record.
#include "model/store/QVPackRecordReader.h"

#include <msgpack.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

namespace {

// Answering true makes msgpack point at texts and binaries inside the input instead of copying
// them into the zone; samePlace relies on that.
bool readInPlace(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

// Each map pair holds two elements, hence half of kMaxElements for maps. A 32-bit length cannot
// exceed the three maxima, so they never refuse a text, binary or ext.
const msgpack::unpack_limit kLimit(QVPackRecordReader::kMaxElements, QVPackRecordReader::kMaxElements / 2,
                                   0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, QVPackRecordReader::kMaxDepth);

// msgpack's object builder, charged for every element as the reader is.
class ReferenceBuilder : public msgpack::v2::detail::create_object_visitor {
public:
    ReferenceBuilder(msgpack::zone& zone, std::size_t remainingBytes)
        : create_object_visitor(readInPlace, nullptr, kLimit), mBytesLeft(remainingBytes) {
        set_zone(zone);
        set_referenced(false);
    }

    bool start_array(uint32_t elements) {
        spend(elements);
        return create_object_visitor::start_array(elements);
    }
    bool start_map(uint32_t pairs) {
        // Widened before doubling: 0x80000000 pairs doubled in 32 bits would be charged as 0.
        spend(2 * std::size_t{pairs});
        return create_object_visitor::start_map(pairs);
    }

private:
    // Runs before the base class allocates, so a header claiming billions of elements throws
    // first. An element takes at least one byte: with 10 bytes left, an array of 6 leaves 4, and a
    // nested array of 5 throws. The order of the two tests matters, since error types and texts
    // are compared.
    void spend(std::size_t elements) {
        if (elements > mBytesLeft) {
            throw msgpack::insufficient_bytes("insufficient bytes");
        }
        mBytesLeft -= elements;
        if (elements > mLeft) {
            throw msgpack::size_overflow("A record holds more than " +
                                         std::to_string(QVPackRecordReader::kMaxElements) +
                                         " elements, file may be corrupted. Code=2");
        }
        mLeft -= elements;
    }

    // An upper bound on the elements still possible, not the exact bytes left: bytes of scalars
    // are not deducted.
    std::size_t mBytesLeft;
    std::size_t mLeft = QVPackRecordReader::kMaxElements;
};

// Bytes in place: the same place, unless there are none.
bool samePlace(const char* a, const char* b, uint32_t sizeA, uint32_t sizeB) {
    return sizeA == sizeB && (sizeA == 0 || a == b);
}

bool same(const msgpack::object& a, const msgpack::object& b) {
    if (a.type != b.type) {
        return false;
    }
    switch (a.type) {
    case msgpack::type::NIL: return true;
    case msgpack::type::BOOLEAN: return a.via.boolean == b.via.boolean;
    case msgpack::type::POSITIVE_INTEGER:
    case msgpack::type::NEGATIVE_INTEGER: return a.via.u64 == b.via.u64;
    case msgpack::type::FLOAT32:
    // FLOAT32 values are also held in f64. Comparing bytes lets identical NaNs match and tells 0.0
    // from -0.0; == would do neither.
    case msgpack::type::FLOAT64: return std::memcmp(&a.via.f64, &b.via.f64, sizeof a.via.f64) == 0;
    case msgpack::type::STR: return samePlace(a.via.str.ptr, b.via.str.ptr, a.via.str.size, b.via.str.size);
    case msgpack::type::BIN: return samePlace(a.via.bin.ptr, b.via.bin.ptr, a.via.bin.size, b.via.bin.size);
    // ext.size leaves out the type byte that ptr points at; with it added, even an ext without
    // payload must lie at the same place.
    case msgpack::type::EXT: return samePlace(a.via.ext.ptr, b.via.ext.ptr, a.via.ext.size + 1, b.via.ext.size + 1);
    case msgpack::type::ARRAY:
        if (a.via.array.size != b.via.array.size) {
            return false;
        }
        for (uint32_t i = 0; i < a.via.array.size; ++i) {
            if (!same(a.via.array.ptr[i], b.via.array.ptr[i])) {
                return false;
            }
        }
        return true;
    case msgpack::type::MAP:
        if (a.via.map.size != b.via.map.size) {
            return false;
        }
        // Pairs are compared by position, so equal pairs in another order count as a difference.
        for (uint32_t i = 0; i < a.via.map.size; ++i) {
            if (!same(a.via.map.ptr[i].key, b.via.map.ptr[i].key) ||
                !same(a.via.map.ptr[i].val, b.via.map.ptr[i].val)) {
                return false;
            }
        }
        return true;
    }
    return false;
}

// The reference's next record, or its error's type and text.
struct Reference {
    msgpack::object record;
    // Empty when the record was read; otherwise record is not to be used.
    std::string error;
};

Reference referenceRecord(const char* bytes, std::size_t size, std::size_t& offset, msgpack::zone& zone) {
    Reference result;
    try {
        ReferenceBuilder builder(zone, size - offset);
        if (!msgpack::parse(bytes, size, offset, builder)) {
            // A plain false from the parser becomes an exception, so that this failure also has a
            // type and text to compare.
            throw msgpack::parse_error("parse error");
        }
        result.record = builder.data();
    } catch (const std::exception& error) {
        result.error = std::string(typeid(error).name()) + ": " + error.what();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    QVPackRecordReader reader(data, size);
    msgpack::zone zone;
    std::size_t offset = 0;
    while (offset < size) {
        // Frees the arrays and maps of the previous record, which nothing refers to any more. It
        // must come before the parse that fills the zone again.
        zone.clear();
        const Reference expected = referenceRecord(bytes, size, offset, zone);
        std::string error;
        const msgpack::object* record = nullptr;
        try {
            record = reader.next();
        } catch (const std::exception& thrown) {
            error = std::string(typeid(thrown).name()) + ": " + thrown.what();
        }
        if (error != expected.error) {
            std::abort();
        }
        if (!error.empty()) {
            break;
        }
        // A nil record ends the pack: the reader has to answer it with a null pointer, and bytes
        // after it are not read.
        if (expected.record.type == msgpack::type::NIL) {
            if (record != nullptr) {
                std::abort();
            }
            break;
        }
        // Null is tested first because same needs a record; null for anything but nil is a
        // mismatch.
        if (record == nullptr || !same(*record, expected.record)) {
            std::abort();
        }
    }
    return 0;
}
