// Arbitrary bytes as a key table and the two pack files of a class: a 16-bit
// little-endian length, that many bytes of Keys.pack scrambled for the
// "User ID" "fuzz", a 32-bit little-endian length, that many bytes of the
// attributes pack, then the connections pack. The packs are read in their
// passes into a fresh model store, which is destroyed afterwards.
#include "model/QVKeyDictionary.h"
#include "model/store/QVKeysPack.h"
#include "model/store/QVModelController.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace {

// The next little-endian length of so many bytes, at most what is left.
std::size_t takeLength(const std::uint8_t*& data, std::size_t& size, int bytes) {
    std::size_t length = 0;
    for (int i = 0; i < bytes && size > 0; ++i, ++data, --size) {
        length |= std::size_t{*data} << (8 * i);
    }
    return std::min(length, size);
}

void readPass(QVModelController& controller, const std::uint8_t* pack, std::size_t length, bool connections) {
    try {
        controller.parsePack(pack, length, connections);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t keysLength = takeLength(data, size, 2);
    QVKeyDictionary::setKeys(readKeysPack(data, keysLength, "fuzz"));
    data += keysLength;
    size -= keysLength;
    const std::size_t attributesLength = takeLength(data, size, 4);
    auto* controller = new QVModelController();
    readPass(*controller, data, attributesLength, false);
    readPass(*controller, data + attributesLength, size - attributesLength, true);
    delete controller;
    return 0;
}
