#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

// Keys.pack, a game's table of key names, is stored XOR-scrambled with a
// 64-byte key built from the game's "User ID" and the configured key table.

using QVKeysPackKey = std::array<unsigned char, 64>;

// Far above any real table (every attribute, port and platform value name
// of a game, some thousands of names, some 100 KB): a larger Keys.pack is
// refused before it is descrambled.
constexpr std::size_t kMaxKeysPackBytes = std::size_t{8} << 20;
constexpr std::size_t kMaxKeyNames = std::size_t{1} << 18;

// The "User ID" read as an unsigned 32-bit decimal number by formatted stream
// input; when that gives 0, the CRC-32 of the text.
std::uint32_t keysPackSeed(const std::string& userId);

// Low bytes of MT19937 seeded with the seed, XOR the configured key table.
QVKeysPackKey makeKeysPackKey(const std::string& userId);

// Byte i of the result is byte i of the input XOR key byte i mod 64. The
// operation is its own inverse: it also scrambles a table.
std::string descrambleKeysPack(const unsigned char* bytes, std::size_t length, const std::string& userId);

// Descrambles and numbers the non-empty lines (ended by a line feed) from 0;
// a repeated name keeps its first number but still uses one up. More than
// kMaxKeysPackBytes bytes or kMaxKeyNames lines raise std::length_error.
std::unordered_map<std::string, std::uint32_t> readKeysPack(const unsigned char* bytes, std::size_t length,
                                                            const std::string& userId);
