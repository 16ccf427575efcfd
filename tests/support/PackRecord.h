#pragma once

#include "model/QVPackMap.h"

#include <msgpack.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>

// Hand-written msgpack bytes, so that readers are checked against the format
// itself and not against the writer under test.
std::string packBytes(std::initializer_list<uint8_t> values);

// A msgpack map read from bytes into a pack map; the handle keeps the objects alive.
struct PackRecord {
    explicit PackRecord(const std::string& data);
    msgpack::object_handle handle;
    QVPackMap map;
};

// The bytes of what a writer put into a map.
std::string bytesOf(const QVPackMap& map);
