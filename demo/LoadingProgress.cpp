/*
 * Adds a loading bar and, 76 points above it, a label for the progress count.
 */
#include "DemoContent.h"
#include "ScreenParts.h"

#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLoadingBar.h"

void addLoadingProgress(DemoContent& content, QVModelScreen& screen) {
    auto bar = content.add(QVModelObjectLoadingBar::createNamed("Loading Bar"));
    set<QVAttributePoint>(*bar, "Position", cocos2d::CCPoint(568, 64));
    screen.addChild(bar, true);
    auto counter = addLabel(content, screen, "0", cocos2d::CCPoint(568, 140));
    // The action turns an ordinary label into the counter; "0" is just its starting text.
    set<QVAttributeStringList>(*counter, "Action", std::string("kLoadingCounter"));
}
