/*
 * Builds the screen where the player picks and unlocks characters. It marks the runner already in
 * the content as free, then adds two recoloured copies with different purchase methods, and last
 * puts the selector, title and back button on the screen. The selector is given no list of
 * characters here; they are added to the content as models of their own. The runner must therefore
 * be in the content before makeCharacterScreen is called.
 */
#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoScreens.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectImage.h"

#include <string>

namespace {

// The middle of the 1136 unit wide design, a little above half its height of 640.
const cocos2d::CCPoint kSelectorPlace(568, 340);
constexpr float kSpread = 220;
// The row's touch area: 100 x 100 units times this scale.
const cocos2d::CCPoint kTouchScale(7, 3);
constexpr float kLabelSpacing = 70;
const char kWebLink[] = "https://example.org/qvplayer-demo";
constexpr float kSkyPrice = 20;
constexpr int kSuggestionSide = 64;
constexpr std::uint32_t kSkyBlue = 0xFF3080FF;
constexpr std::uint32_t kLeafGreen = 0xFF40C040;
constexpr std::uint32_t kLockedGrey = 0xFF707070;

// The runner drawn in another colour.
PixelImage recoloured(std::uint32_t colour) {
    // Swaps pixels that match the body colour exactly, so the white eyes stay as they are. A
    // change of the body colour in characterImage must keep using kCharacterOrange, or nothing
    // here is recoloured.
    PixelImage image = characterImage(kCharacterWidth, kCharacterHeight);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kCharacterOrange) image.setPixel(x, y, colour);
    return image;
}

// A character the world can play, as the runner is, bought by the method.
std::shared_ptr<QVModelAssetCharacter> addCharacter(DemoContent& content, const std::string& name,
                                                    std::uint32_t colour, const std::string& method) {
    // The same picture serves the default animation and the box, so both are made from one size.
    const PixelImage image = recoloured(colour);
    auto character = content.add(QVModelAssetCharacter::createNamed(name));
    character->attribute<QVAttributeAnimation>("Default Animation")->setValue(addAnimation(content, name, image), true);
    set<QVAttributeStringList>(*character, "Purchase Method", method);
    addBox(content, *character, image);
    // Grey while locked; the default animation once unlocked.
    auto icons = content.add(QVModelComponentCharacterIcon::createNamed(name + " Icons"));
    // The locked picture is an animation of its own with the same shape, named after the character
    // to tell it from the default one.
    icons->attribute<QVAttributeAnimation>("Locked Icon")
        ->setValue(addAnimation(content, name + " Locked", recoloured(kLockedGrey)), true);
    character->addChild(icons, true);
    return character;
}

// The world's runner, the first character made, is free.
void makeRunnerFree(const DemoContent& content) {
    // Stops at the first character found, so later ones keep their purchase method. With no
    // character in the content the loop ends without changing anything.
    for (const QVModel::Pointer& model : content.models()) {
        if (const auto runner = castModel<QVModelAssetCharacter>(model)) {
            set<QVAttributeStringList>(*runner, "Purchase Method", std::string("kFree"));
            return;
        }
    }
}

// An animation of one frame of the image at that place of the selector.
std::shared_ptr<QVModelAnimation> addButtonAnimation(DemoContent& content, const std::string& name,
                                                     const PixelImage& image, cocos2d::CCPoint place) {
    auto animation = addAnimation(content, name, image);
    // The place is set on the animation's first frame, not on the animation itself. front() needs
    // at least one frame, which the single image provides.
    set<QVAttributePoint>(*animation->frames().front(), "Position", place);
    return animation;
}

// Sets up the row of characters: its place and touch area, the labels' font and spacing, and the
// pictures and sound of unlocking. The font and the click sound come from the content, so they are
// the ones the other screens use.
void addSelector(DemoContent& content, QVModelScreen& screen) {
    auto selector = content.add(QVModelObjectCharacterSelector::createNamed("Characters"));
    set<QVAttributePoint>(*selector, "Position", kSelectorPlace);
    // Makes the touch area 700 x 300 units.
    set<QVAttributePoint>(*selector, "Scale", kTouchScale);
    set<QVAttributeFloat>(*selector, "Spread", kSpread);
    set<QVAttributeFloat>(*selector, "Label Vertical Spacing", kLabelSpacing);
    // The attribute takes the font model's id as text, not the font's name.
    set<QVAttributeStringList>(*selector, "Label Name", std::to_string(content.font()->id()));
    selector->attribute<QVAttributeAnimation>("Unlock Button")
        ->setValue(addButtonAnimation(content, "Unlock", buttonImage("Unlock"), cocos2d::CCPoint(0, -200)), true);
    selector->attribute<QVAttributeAnimation>("Unlock Suggestion")
        ->setValue(addButtonAnimation(content, "Suggestion", emblem(kSuggestionSide, kEmblemGold, kEmblemBlue),
                                      cocos2d::CCPoint(260, 120)),
                   true);
    selector->attribute<QVAttributeSound>("Unlock Yes")->setValue(content.clickSound(), true);
    screen.addChild(selector, true);
}

} // namespace

std::shared_ptr<QVModelScreen> makeCharacterScreen(DemoContent& content) {
    // Runs before the two characters below are added, so neither of them can be taken for the
    // runner.
    makeRunnerFree(content);
    // Each purchase method needs its own detail: a price for the in-game currency, an address for
    // the web link. addCharacter sets the method and returns the character so that the detail can
    // be added here.
    set<QVAttributeFloat>(*addCharacter(content, "Sky", kSkyBlue, "kInGameCurrency"), "Price", kSkyPrice);
    set<QVAttributeString>(*addCharacter(content, "Leaf", kLeafGreen, "kWebLink"), "Web Link", std::string(kWebLink));
    auto screen = addScreen(content, "Characters");
    addLabel(content, *screen, "Characters", cocos2d::CCPoint(568, 580), 2);
    addSelector(content, *screen);
    addButton(content, *screen, "Back", "kBackButton", cocos2d::CCPoint(568, 60));
    return screen;
}
