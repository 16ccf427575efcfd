#include "support/PackRecord.h"

std::string packBytes(std::initializer_list<uint8_t> values) {
    return std::string(values.begin(), values.end());
}

PackRecord::PackRecord(const std::string& data) : handle(msgpack::unpack(data.data(), data.size())) {
    map.insertMap(handle.get());
}

std::string bytesOf(const QVPackMap& map) {
    msgpack::zone zone;
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, msgpack::object(map.values(), zone));
    return std::string(buffer.data(), buffer.size());
}
