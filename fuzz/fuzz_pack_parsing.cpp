// Arbitrary bytes as a key table and a pack file: a 16-bit little-endian
// length, that many bytes of Keys.pack scrambled for the "User ID" "fuzz",
// then the pack. The pack is read in both passes into the model store.
#include "model/QVKeyDictionary.h"
#include "model/store/QVKeysPack.h"
#include "model/store/QVModelController.h"

#include <algorithm>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t keysLength = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
    QVKeyDictionary::setKeys(readKeysPack(data + 2, keysLength, "fuzz"));
    const std::uint8_t* pack = data + 2 + keysLength;
    QVModelController& controller = QVModelController::shared();
    for (bool connections : {false, true}) {
        try {
            controller.parsePack(pack, size - 2 - keysLength, connections);
        } catch (const std::exception&) {
        }
    }
    controller.reset();
    return 0;
}
