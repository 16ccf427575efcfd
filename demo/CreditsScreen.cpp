/*
 * Builds the credits screen from a double-size title, two lines of text and a back button, centred
 * on x = 568, half the design width, and stacked downwards.
 */
#include "DemoContent.h"
#include "DemoScreens.h"

#include "model/game/QVModelScreen.h"

std::shared_ptr<QVModelScreen> makeCreditsScreen(DemoContent& content) {
    auto screen = addScreen(content, "Credits");
    addLabel(content, *screen, "Credits", cocos2d::CCPoint(568, 560), 2);
    addLabel(content, *screen, "A demo game of QVPlayer", cocos2d::CCPoint(568, 420));
    addLabel(content, *screen, "Pictures, font and sounds made in code", cocos2d::CCPoint(568, 360));
    addButton(content, *screen, "Back", "kBackButton", cocos2d::CCPoint(568, 160));
    return screen;
}
