#pragma once

#include "model/QVMessagePackInterface.h"
#include "model/QVPackMap.h"
#include "packagewriter/PackedBytes.h"

#include <msgpack.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

// Hand-written msgpack bytes, so that readers are checked against the format
// itself and not against the writer under test.
std::string packBytes(std::initializer_list<uint8_t> values);
std::string mpUInt(uint32_t value);
std::string mpInt(int32_t value);
std::string mpFloat(float value);
std::string mpBool(bool value);
std::string mpString(const std::string& text);
std::string mpArray(std::initializer_list<std::string> elements);
// A map with key ids as keys.
std::string mpMap(std::initializer_list<std::pair<uint32_t, std::string>> entries);
// A map with texts as keys.
std::string mpTextMap(std::initializer_list<std::pair<std::string, std::string>> entries);

// A msgpack map read from bytes into a pack map; the handle keeps the objects alive.
struct PackRecord {
    explicit PackRecord(const std::string& data);
    msgpack::object_handle handle;
    QVPackMap map;
};

// What an object packs, as bytes.
std::string packedBytes(const QVMessagePackInterface& object);
std::string packedConnectionBytes(const QVMessagePackInterface& object);
// Reads the object from the bytes of one map.
void unpackBytes(QVMessagePackInterface& object, const std::string& bytes);
void unpackConnectionBytes(QVMessagePackInterface& object, const std::string& bytes);
