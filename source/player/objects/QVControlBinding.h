#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace cocos2d {
class CCNode;
}
class QVModel;

// The control named by a component model's "Event" text: kind, control name
// and mode joined by "-", and the input-controller subscriptions that kind
// and mode make. The views point into the parsed text.
struct QVControlBinding {
    enum class Handler { kBegin, kEnd };
    struct Subscription {
        int code;
        Handler handler;
    };

    std::string_view kind;
    std::string_view name;
    std::string_view mode;
    // The first `count` entries are used.
    std::array<Subscription, 2> subscriptions{};
    std::size_t count = 0;

    // Byte for byte, case-sensitive and linear in the length; a text of no
    // known kind subscribes nothing.
    static QVControlBinding parse(std::string_view text);

    // Whether a control model is of a class that drives bindings (exactly a
    // control, a switch or a swipe control) and has the bound name.
    bool isBoundControl(const QVModel& control) const;
    // The same for the model held by a sending node's user object; false
    // without a sender, a holder or a model.
    bool isBoundSender(const cocos2d::CCNode* sender) const;
};
