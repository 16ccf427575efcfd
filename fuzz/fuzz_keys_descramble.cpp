// Arbitrary bytes as a "User ID" and a Keys.pack: the first byte is the
// length of the "User ID" that follows it, the rest is the table.
#include "model/store/QVKeysPack.h"

#include <algorithm>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t idLength = std::min<std::size_t>(data[0], size - 1);
    const std::string userId(reinterpret_cast<const char*>(data + 1), idLength);
    const std::size_t start = 1 + idLength;
    const auto table = readKeysPack(data + start, size - start, userId);
    if (table.size() > size) __builtin_trap();
    return 0;
}
