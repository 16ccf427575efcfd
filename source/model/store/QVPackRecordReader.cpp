#include "model/store/QVPackRecordReader.h"

#include <string>

namespace {

// Texts, binaries and extensions point into the pack's bytes.
bool readInPlace(msgpack::type::object_type, std::size_t, void*) {
    return true;
}

const msgpack::unpack_limit kLimit(QVPackRecordReader::kMaxElements, QVPackRecordReader::kMaxElements / 2,
                                   0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, QVPackRecordReader::kMaxDepth);

// msgpack's own object builder, charged for every element before the
// builder allocates room for it. Each element takes at least one byte, so
// more elements than bytes remain means a cut record.
class BudgetedRecordBuilder : public msgpack::v2::detail::create_object_visitor {
public:
    BudgetedRecordBuilder(msgpack::zone& zone, std::size_t remainingBytes)
        : create_object_visitor(readInPlace, nullptr, kLimit), mBytesLeft(remainingBytes) {
        set_zone(zone);
        set_referenced(false);
    }

    bool start_array(uint32_t elements) {
        spend(elements);
        return create_object_visitor::start_array(elements);
    }
    bool start_map(uint32_t pairs) {
        spend(2 * std::size_t{pairs});
        return create_object_visitor::start_map(pairs);
    }

private:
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

    std::size_t mBytesLeft;
    std::size_t mLeft = QVPackRecordReader::kMaxElements;
};

} // namespace

const msgpack::object* QVPackRecordReader::next() {
    if (mBytes == nullptr || mOffset >= mLength) {
        return nullptr;
    }
    mZone.clear();
    BudgetedRecordBuilder builder(mZone, mLength - mOffset);
    if (!msgpack::parse(mBytes, mLength, mOffset, builder)) {
        throw msgpack::parse_error("parse error");
    }
    mRecord = builder.data();
    if (mRecord.type == msgpack::type::NIL) {
        mOffset = mLength;
        return nullptr;
    }
    return &mRecord;
}
