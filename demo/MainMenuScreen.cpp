#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoScreens.h"
#include "DemoSounds.h"

#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectImage.h"

namespace {

const char kTitle[] = "QVPlayer Demo";
// The editor's code of the key "O".
constexpr int kOptionsKey = 'O';
constexpr int kEmblemSide = 128;

void addEmblem(DemoContent& content, QVModelScreen& screen) {
    auto image = content.add(QVModelObjectImage::createNamed("Emblem"));
    image->attribute<QVAttributeSprite>("Image")->setModel(
        content.addImage("Emblem", {emblem(kEmblemSide, kEmblemBlue, kEmblemGold),
                                    emblem(kEmblemSide, kEmblemGold, kEmblemBlue)},
                         0.05f),
        true);
    set<QVAttributePoint>(*image, "Position", cocos2d::CCPoint(220, 300));
    screen.addChild(image, true);
}

} // namespace

std::shared_ptr<QVModelScreen> makeMainMenuScreen(DemoContent& content) {
    auto screen = addScreen(content, "QVPScreenMainMenu");
    screen->setMusic(content.addSound("Menu Music", menuMusic()));
    addLabel(content, *screen, kTitle, cocos2d::CCPoint(568, 570), 2);
    addEmblem(content, *screen);
    auto options = addButton(content, *screen, "Options", "", cocos2d::CCPoint(568, 400));
    set<QVAttributeKey>(*options, "Keyboard Key", kOptionsKey);
    addButton(content, *screen, "Credits", "", cocos2d::CCPoint(568, 320));
    addButton(content, *screen, "Mute Music", "kMuteBackgroundMusic", cocos2d::CCPoint(568, 240));
    addButton(content, *screen, "Exit", "kExitButton", cocos2d::CCPoint(568, 160));
    return screen;
}
