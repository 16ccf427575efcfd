/*
 * Turns the scrambled bytes of a key table into a map from name to number. The user ID gives a
 * seed, the seed a 64-byte key, and the key is XORed over the bytes to give lines of text. Each
 * bound is checked before the work it limits: bytes before descrambling, lines before the map is
 * filled.
 */
#include "model/store/QVKeysPack.h"

#include "QVPackageSecrets.h"
#include "model/store/QVSecretWipe.h"

#include <zlib.h>

#include <random>
#include <sstream>
#include <stdexcept>
#include <string_view>

std::uint32_t keysPackSeed(const std::string& userId) {
    std::istringstream stream(userId);
    std::uint32_t seed = 0;
    // Reading stops at the first non-digit: "12ab" gives 12, while "abc" gives 0 and falls through
    // to the CRC.
    stream >> seed;
    if (seed != 0) return seed;
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(userId.data()), static_cast<uInt>(userId.size())));
}

QVKeysPackKey makeKeysPackKey(const std::string& userId) {
    std::mt19937 generator(keysPackSeed(userId));
    QVKeysPackKey key;
    for (std::size_t j = 0; j < key.size(); ++j)
        key[j] = static_cast<unsigned char>(generator() & 0xFF) ^ kKeysPackTable[j];
    return key;
}

std::string descrambleKeysPack(const unsigned char* bytes, std::size_t length, const std::string& userId) {
    QVKeysPackKey key = makeKeysPackKey(userId);
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(bytes[i] ^ key[i % key.size()]);
    wipeSecret(key.data(), key.size());
    return text;
}

namespace {

// The non-empty lines, counted before any is kept.
std::size_t countNames(const std::string& text) {
    std::size_t names = 0;
    // With "a\n\nb" the starts are 0, 2 and 3, two names are counted, and start 5 ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) ++names;
        start = end + 1;
    }
    return names;
}

} // namespace

std::unordered_map<std::string, std::uint32_t> readKeysPack(const unsigned char* bytes, std::size_t length,
                                                            const std::string& userId) {
    if (length > kMaxKeysPackBytes) throw std::length_error("Keys.pack is larger than the key table's bound");
    const std::string text = descrambleKeysPack(bytes, length, userId);
    if (countNames(text) > kMaxKeyNames) throw std::length_error("Keys.pack names more keys than the bound");
    std::unordered_map<std::string, std::uint32_t> table;
    std::uint32_t number = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The number advances even when emplace rejects a repeat: lines a, b, a, c give a=0, b=1,
        // c=3.
        if (end > start) table.emplace(std::string_view(text).substr(start, end - start), number++);
        start = end + 1;
    }
    return table;
}
