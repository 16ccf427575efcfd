#include "DemoArt.h"
#include "DemoContent.h"
#include "ScreenParts.h"

#include "model/QVAttributePoint.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectImage.h"

#include <vector>

namespace {

constexpr int kSide = 128;
constexpr int kFrames = 8;
constexpr double kQuarterTurn = 1.5707963267948966;
// A frame every 1/15 s: 30 frames a second times the speed.
constexpr float kAnimationSpeed = 0.5f;

} // namespace

void addLogo(DemoContent& content, QVModelScreen& screen, cocos2d::CCPoint position) {
    // The diamond looks the same after a quarter turn, so the frames loop smoothly.
    std::vector<PixelImage> frames;
    for (int i = 0; i < kFrames; ++i)
        frames.push_back(emblem(kSide, kEmblemBlue, kEmblemGold, kQuarterTurn * i / kFrames));
    auto logo = content.add(QVModelObjectImage::createNamed("Logo"));
    logo->attribute<QVAttributeSprite>("Image")->setModel(content.addImage("Logo", frames, kAnimationSpeed), true);
    set<QVAttributePoint>(*logo, "Position", position);
    screen.addChild(logo, true);
}
