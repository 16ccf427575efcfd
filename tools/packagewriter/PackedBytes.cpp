/*
 * Serialises a map's values through a temporary msgpack object, whose zone must outlive packing.
 */
#include "packagewriter/PackedBytes.h"

#include <msgpack.hpp>

std::string bytesOf(const QVPackMap& map) {
    msgpack::zone zone;
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, msgpack::object(map.values(), zone));
    return std::string(buffer.data(), buffer.size());
}
