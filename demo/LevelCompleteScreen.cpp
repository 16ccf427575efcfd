/*
 * Builds the screen that ends a level: a title and one button leading back to the main menu.
 */
#include "DemoContent.h"
#include "DemoScreens.h"

#include "model/QVAttributeString.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"

#include <string>

std::shared_ptr<QVModelScreen> makeLevelCompleteScreen(DemoContent& content) {
    auto screen = addScreen(content, "Level complete");
    addLabel(content, *screen, "Level complete", cocos2d::CCPoint(568, 440), 2);
    auto menu = addButton(content, *screen, "Menu", "kBackToButton", cocos2d::CCPoint(568, 240));
    // Must equal the name that the main menu's screen is created with.
    set<QVAttributeStringList>(*menu, "Back To", std::string("QVPScreenMainMenu"));
    return screen;
}
