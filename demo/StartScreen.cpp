/*
 * Builds the loading screen: the word "Loading" with the bar 32 points below and the counter 44
 * above.
 */
#include "DemoContent.h"
#include "DemoScreens.h"
#include "ScreenParts.h"

#include "model/game/QVModelScreen.h"

std::shared_ptr<QVModelScreen> makeStartScreen(DemoContent& content) {
    auto screen = addScreen(content, "QVPScreenStart", 0, 0);
    addLabel(content, *screen, "Loading", cocos2d::CCPoint(568, 96));
    addLoadingProgress(content, *screen);
    return screen;
}
