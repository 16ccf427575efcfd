#include "DemoContent.h"
#include "DemoScreens.h"
#include "DemoSounds.h"
#include "ScreenParts.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"

namespace {

const char kTitle[] = "QVPlayer Demo";
// The editor's code of the key "O".
constexpr int kOptionsKey = 'O';

} // namespace

std::shared_ptr<QVModelScreen> makeMainMenuScreen(DemoContent& content) {
    auto screen = addScreen(content, "QVPScreenMainMenu");
    screen->setMusic(content.addSound("Menu Music", menuMusic()));
    // No network has a banner ready on the desktop: the log tells so.
    set<QVAttributeBool>(*screen, "Enable Banner Ad", true);
    addLabel(content, *screen, kTitle, cocos2d::CCPoint(568, 550), 2);
    addLogo(content, *screen, cocos2d::CCPoint(220, 300));
    addCoinsText(content, *screen, cocos2d::CCPoint(1040, 612));
    addHint(content, *screen);
    auto options = addButton(content, *screen, "Options", "", cocos2d::CCPoint(568, 380));
    set<QVAttributeKey>(*options, "Keyboard Key", kOptionsKey);
    addButton(content, *screen, "Credits", "", cocos2d::CCPoint(568, 300));
    addButton(content, *screen, "Mute Music", "kMuteBackgroundMusic", cocos2d::CCPoint(568, 220));
    addButton(content, *screen, "Exit", "kExitButton", cocos2d::CCPoint(568, 140));
    // Out of the column: the arrows up and down never reach it.
    addButton(content, *screen, "Characters", "", cocos2d::CCPoint(920, 300));
    // Last in the screen's order: the arrows start from Options, the first.
    addButton(content, *screen, "Play", "", cocos2d::CCPoint(568, 460));
    return screen;
}
