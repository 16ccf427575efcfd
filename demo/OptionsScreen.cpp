#include "DemoContent.h"
#include "DemoScreens.h"

#include "model/game/QVModelScreen.h"

std::shared_ptr<QVModelScreen> makeOptionsScreen(DemoContent& content) {
    auto screen = addScreen(content, "Options");
    addLabel(content, *screen, "Options", cocos2d::CCPoint(568, 560), 2);
    // One of the two shows at a time, the one that switches away from the current mode.
    addButton(content, *screen, "Fullscreen", "kFullscreen", cocos2d::CCPoint(568, 400));
    addButton(content, *screen, "Windowed", "kWindowed", cocos2d::CCPoint(568, 400));
    addButton(content, *screen, "Mute All Sound", "kMuteAllSound", cocos2d::CCPoint(568, 320));
    addButton(content, *screen, "Back", "kBackButton", cocos2d::CCPoint(568, 160));
    return screen;
}
