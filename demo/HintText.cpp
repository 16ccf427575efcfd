/*
 * Adds one line about the keys low on a screen, as a plain label whose "Autohide" attribute is set
 * to three seconds.
 */
#include "DemoContent.h"
#include "ScreenParts.h"

#include "model/QVAttributeFloat.h"
#include "model/objects/QVModelObjectLabel.h"

namespace {

constexpr float kShownSeconds = 3;

} // namespace

void addHint(DemoContent& content, QVModelScreen& screen) {
    auto hint = addLabel(content, screen, "Arrows and Return choose, Escape goes back", cocos2d::CCPoint(568, 40),
                         0.75f);
    set<QVAttributeFloat>(*hint, "Autohide", kShownSeconds);
}
