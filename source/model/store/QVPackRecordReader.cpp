#include "model/store/QVPackRecordReader.h"

namespace {

// Walks one object without building it, so that a record is known to be whole
// and within the nesting cap before anything is allocated for it.
class RecordCheck : public msgpack::null_visitor {
public:
    bool start_array(uint32_t) { return enter(); }
    bool end_array() { return leave(); }
    bool start_map(uint32_t) { return enter(); }
    bool end_map() { return leave(); }
    void parse_error(size_t, size_t) { throw msgpack::parse_error("parse error"); }
    void insufficient_bytes(size_t, size_t) { throw msgpack::insufficient_bytes("insufficient bytes"); }

private:
    bool enter() {
        if (++mDepth > QVPackRecordReader::kMaxDepth) {
            throw msgpack::depth_size_overflow("depth size overflow");
        }
        return true;
    }
    bool leave() {
        --mDepth;
        return true;
    }

    std::size_t mDepth = 0;
};

} // namespace

const msgpack::object* QVPackRecordReader::next() {
    if (mBytes == nullptr || mOffset >= mLength) {
        return nullptr;
    }
    std::size_t checked = mOffset;
    RecordCheck check;
    if (!msgpack::parse(mBytes, mLength, checked, check)) {
        throw msgpack::parse_error("parse error");
    }
    const std::size_t remaining = mLength - mOffset;
    const msgpack::unpack_limit limit(remaining, remaining / 2, remaining, remaining, remaining, kMaxDepth);
    mRecord = msgpack::unpack(mBytes, mLength, mOffset, nullptr, nullptr, limit);
    const msgpack::object& record = mRecord.get();
    if (record.type == msgpack::type::NIL) {
        mOffset = mLength;
        return nullptr;
    }
    return &record;
}
