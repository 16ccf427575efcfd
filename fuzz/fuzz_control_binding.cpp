// Arbitrary "Event" texts through the control-binding parse: the name and
// mode are pieces of the text, and the plan has at most two entries, each
// with a listener code of 11 to 16.
#include "player/objects/QVControlBinding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool isPieceOf(std::string_view piece, std::string_view text) {
    return piece.empty() || (piece.data() >= text.data() && piece.data() + piece.size() <= text.data() + text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const QVControlBinding binding = QVControlBinding::parse(text);
    if (!isPieceOf(binding.name, text) || !isPieceOf(binding.mode, text)) std::abort();
    if (binding.count > binding.subscriptions.size()) std::abort();
    for (std::size_t i = 0; i < binding.count; ++i)
        if (binding.subscriptions[i].code < 11 || binding.subscriptions[i].code > 16) std::abort();
    return 0;
}
