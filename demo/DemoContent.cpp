/*
 * Collects the models that make up the demo and offers helpers that build screens, labels and
 * buttons from them. DemoContent adds each model to itself and keeps picture and sound data beside
 * the sprite or sound model it belongs to. The helpers add a model, fill in its attributes by name
 * and hang it under its screen. They rely on the font, atlas and click sound that the constructor
 * makes first.
 */
#include "DemoContent.h"

#include "BitmapFontFiles.h"
#include "DemoArt.h"
#include "DemoSounds.h"
#include "model/QVAnimationCurve.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSound.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectLabel.h"

#include "CCDictionary.h"
#include "CCString.h"

namespace {

// Frames count at 30 a second in the screens' transitions.
constexpr float kFrame = 1.0f / 30;
// At 30 frames a second the slide takes half a second and the fade a third.
constexpr int kSlideInFrames = 15;
constexpr int kFadeOutFrames = 10;
constexpr float kSlideDistance = 600;

// A straight curve from the first value to the second over that time.
QVAnimationCurve* ramp(float from, float to, float seconds) {
    auto* curve = new QVAnimationCurve();
    curve->setInterpolation(QVAnimationCurve::Linear);
    curve->addPoint(from, 0);
    curve->addPoint(to, seconds);
    return curve;
}

// Intro (state 0): in from the left; exit (state 2): fading to nothing.
void animateButton(QVModelObjectButton& button) {
    // The curves hold offsets from the button's own values: x starts 600 units to the left and
    // ends at 0, its set place, while y has no curve. Opacity falls by 1 in the same manner.
    button.attribute("Position")->setAnimations({ramp(-kSlideDistance, 0, kSlideInFrames * kFrame), nullptr}, 0);
    button.attribute("Opacity")->setAnimations({ramp(0, -1, kFadeOutFrames * kFrame)}, 2);
}

} // namespace

// Makes what later calls share: addImage needs the atlas, addLabel the font's id and addButton the
// click sound.
DemoContent::DemoContent() {
    add(QVModelGeneralSettings::shared());
    mFont = add(QVModelFont::createNamed("Pixel Font"));
    set<QVAttributeInt>(*mFont, "Line Height", BitmapFontFiles::kLineHeight);
    mAtlas = add(QVModelAtlas::createNamed("Demo Atlas"));
    // The leading colons pick the free function that makes the sound's bytes; without them the
    // member of the same name, which returns the model, would be found.
    mClickSound = addSound("Click", ::clickSound());
}

// Makes one container with a sprite for each frame, played at the given speed. An empty list gives
// a container without sprites.
std::shared_ptr<QVModelSpriteContainer> DemoContent::addImage(const std::string& name,
                                                              const std::vector<PixelImage>& frames,
                                                              float animationSpeed) {
    auto container = add(QVModelSpriteContainer::createNamed(name));
    set<QVAttributeFloat>(*container, "Animation Speed", animationSpeed);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Sprite names count from 1, so the first frame of "Back" is "Back 1".
        auto sprite = add(QVModelSprite::createNamed(name + " " + std::to_string(i + 1)));
        const cocos2d::CCSize size(float(frames[i].width()), float(frames[i].height()));
        set<QVAttributeSize>(*sprite, "Size", size);
        set<QVAttributeSize>(*sprite, "SourceSize", size);
        // The pictures are untrimmed, so the source rectangle starts at 0,0 and covers the full
        // size.
        set<QVAttributeRect>(*sprite, "Source Rect", cocos2d::CCRect(0, 0, size.width, size.height));
        // The sprite belongs to two lists: the atlas, which holds the sprites of all images, and
        // the container, which holds this image's frames in order.
        mAtlas->addChild(sprite, true);
        container->addChild(sprite, true);
        // Keeps the pixels with their sprite, since the model itself is given just sizes here.
        mFrames.push_back({sprite, frames[i]});
    }
    return container;
}

std::shared_ptr<QVModelSound> DemoContent::addSound(const std::string& name, std::string bytes) {
    auto sound = add(QVModelSound::createNamed(name));
    mSounds.push_back({sound, std::move(bytes)});
    return sound;
}

// Sets an enum attribute by loading it from a dictionary, with the number as text under "value".
// The attribute is used without a check, so the model must have one of that name.
void setEnum(QVModel& model, const char* name, int value) {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(cocos2d::CCString::createWithFormat("%d", value), "value");
    model.attribute(name)->loadFromDictionary(dictionary);
}

// The key also serves as the model's name. The two frame counts set how long the screen's opening
// and closing last.
std::shared_ptr<QVModelScreen> addScreen(DemoContent& content, const std::string& key, int openFrames,
                                         int closeFrames) {
    auto screen = content.add(QVModelScreen::createNamed(key));
    screen->setKey(key, true);
    set<QVAttributeInt>(*screen, "Open Animation Frames", openFrames);
    set<QVAttributeInt>(*screen, "Close Animation Frames", closeFrames);
    return screen;
}

// Makes a centred label of fixed text. A caller that wants a live value, as addCoinsText does,
// changes the action on the label returned.
std::shared_ptr<QVModelObjectLabel> addLabel(DemoContent& content, QVModelScreen& screen, const std::string& text,
                                             cocos2d::CCPoint position, float scale) {
    auto label = content.add(QVModelObjectLabel::createNamed(text));
    set<QVAttributeStringList>(*label, "Action", std::string("kCustomVector"));
    set<QVAttributeString>(*label, "Text", text);
    set<QVAttributeStringList>(*label, "Alignment", std::string("kCCTextAlignmentCenter"));
    // Refers to the font by its id as text, so the font must already be in the content.
    set<QVAttributeStringList>(*label, "Font", std::to_string(content.font()->id()));
    set<QVAttributePoint>(*label, "Position", position);
    set<QVAttributePoint>(*label, "Scale", cocos2d::CCPoint(scale, scale));
    // The size is worked out from the fixed-width font: "Credits" at scale 2 is 7 x 24 x 2 = 336
    // wide and 64 high. It counts bytes, so the text should hold one-byte characters.
    set<QVAttributeSize>(*label, "Calculated Size",
                         cocos2d::CCSize(float(text.size() * BitmapFontFiles::kAdvance) * scale,
                                         float(BitmapFontFiles::kLineHeight) * scale));
    screen.addChild(label, true);
    return label;
}

// The name is used three times: for the button, for its image and as the caption drawn on it.
std::shared_ptr<QVModelObjectButton> addButton(DemoContent& content, QVModelScreen& screen, const std::string& name,
                                               const std::string& action, cocos2d::CCPoint position) {
    auto button = content.add(QVModelObjectButton::createNamed(name));
    set<QVAttributeStringList>(*button, "Action", action);
    // Each call draws and adds an image of its own, even when two screens have a button of the
    // same name; the click sound is shared.
    button->attribute<QVAttributeSprite>("Image")->setModel(content.addImage(name, {buttonImage(name)}), true);
    button->attribute<QVAttributeSound>("Click Sound")->setValue(content.clickSound(), true);
    set<QVAttributePoint>(*button, "Position", position);
    animateButton(*button);
    screen.addChild(button, true);
    return button;
}
