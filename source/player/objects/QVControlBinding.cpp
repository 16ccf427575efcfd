/*
 * Splits a binding text into its fields, turns kind and mode into input codes to subscribe to, and
 * matches controls against the parsed name. parse cuts the fields with fieldAt and lets planButton
 * or planSwipe fill the subscriptions; an unknown kind or an unusable swipe mode leaves count at
 * 0. The text given to parse must outlive the binding, since nothing is copied.
 */
#include "player/objects/QVControlBinding.h"

#include "player/QVPModelHolding.h"

#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectSwipeControl.h"

#include "CCNode.h"

namespace {

constexpr int kPressed = 11;
constexpr int kReleased = 12;
constexpr int kFirstSwipe = 13;
constexpr int kSwipeDirections = 4;

// The text up to the next "-" from `from`, or to the end.
std::string_view fieldAt(std::string_view text, std::size_t from) {
    // A start equal to the size is allowed and gives an empty field; beyond it, substr would
    // throw.
    if (from > text.size()) return {};
    const std::size_t dash = text.find('-', from);
    return text.substr(from, dash == std::string_view::npos ? std::string_view::npos : dash - from);
}

void planButton(QVControlBinding& binding) {
    using Handler = QVControlBinding::Handler;
    // Any mode other than exactly "0" reverses the pair, so the release begins and the press ends.
    const bool pressBegins = binding.mode == "0";
    binding.subscriptions[0] = {kPressed, pressBegins ? Handler::kBegin : Handler::kEnd};
    binding.subscriptions[1] = {kReleased, pressBegins ? Handler::kEnd : Handler::kBegin};
    binding.count = 2;
}

void planSwipe(QVControlBinding& binding) {
    if (binding.mode.empty()) return;
    // Only the first character counts: "2" gives direction 2 and code 13 + 2 = 15. Characters
    // outside "0" to "3" subscribe nothing.
    const int direction = binding.mode[0] - '0';
    if (direction < 0 || direction >= kSwipeDirections) return;
    binding.subscriptions[0] = {kFirstSwipe + direction, QVControlBinding::Handler::kBegin};
    binding.count = 1;
}

} // namespace

QVControlBinding QVControlBinding::parse(std::string_view text) {
    QVControlBinding binding;
    binding.kind = fieldAt(text, 0);
    if (binding.kind.size() < text.size()) binding.name = fieldAt(text, binding.kind.size() + 1);
    // For "kSwipe-Pad-2" this is 6 + 1 + 3 + 1 = 11, the index of "2". For "kSwipe-Pad" it is also
    // 11, past the size of 10, so the mode becomes "Pad"; a trailing "-" gives an empty mode
    // instead.
    const std::size_t modeStart = binding.kind.size() + 1 + binding.name.size() + 1;
    // Without a second "-" the control name is the mode as well.
    binding.mode = modeStart <= text.size() ? fieldAt(text, modeStart) : binding.name;
    if (binding.kind == "kButton" || binding.kind == "kSwitch")
        planButton(binding);
    else if (binding.kind == "kSwipe")
        planSwipe(binding);
    return binding;
}

bool QVControlBinding::isBoundControl(const QVModel& control) const {
    const QVTypeId type = control.typeId();
    const bool drives = type == QVModelObjectButtonControl::staticTypeId() ||
                        type == QVModelObjectButtonSwitch::staticTypeId() ||
                        type == QVModelObjectSwipeControl::staticTypeId();
    return drives && control.name() == name;
}

bool QVControlBinding::isBoundSender(const cocos2d::CCNode* sender) const {
    const auto* holder = sender ? dynamic_cast<const QVPModelHolding*>(sender->getUserObject()) : nullptr;
    const std::shared_ptr<QVModel> model = holder ? holder->getHeldModel() : nullptr;
    return model && isBoundControl(*model);
}
