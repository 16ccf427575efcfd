/*
 * Gives the runner its boost and health, and places a spinning bar and a rolling ball in the start
 * section. Moving things are built as assets with their components first and then placed as units
 * by addObject. The boost has two halves: addBehaviourControls makes the HUD button, and
 * equipCharacter the move that answers it. They are joined by kBoostControlName inside an event
 * string, so both must keep using that constant.
 */
#include "DemoWorldBehaviours.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectMeter.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <cmath>
#include <vector>

namespace {

constexpr float kBoostSpeed = 20;
constexpr float kBoostSeconds = 1;
// The button's caption "Boost (B)" names this key in plain text and has to change with it.
constexpr int kBoostKey = 'B';
constexpr int kCharacterHealth = 3;
constexpr float kSpinSpeed = 1.5f;
constexpr float kRollSpeed = 2.0f;
constexpr int kBarWidth = 240;
constexpr int kBarHeight = 16;
constexpr int kBallSide = 40;
constexpr int kBallFrames = 8;
constexpr std::uint32_t kBoostYellow = 0xFFFFE040;
constexpr std::uint32_t kSpinnerBlue = 0xFF4060C0;
constexpr std::uint32_t kBallRed = 0xFFD03030;
constexpr std::uint32_t kMarkWhite = 0xFFFFFFFF;
constexpr std::uint32_t kMeterDark = 0xFF303030;
constexpr std::uint32_t kMeterRed = 0xFFE03030;
constexpr double kPi = 3.14159265358979;

// The ball: a disc with a white mark turned by that angle (radians).
PixelImage ballImage(double turn) {
    PixelImage image(kBallSide, kBallSide);
    const double radius = kBallSide / 2.0;
    // Tests the middle of each pixel, hence the 0.5, which keeps the disc symmetric in its 40 by
    // 40 square.
    for (int y = 0; y < kBallSide; ++y)
        for (int x = 0; x < kBallSide; ++x)
            if (std::hypot(x + 0.5 - radius, y + 0.5 - radius) <= radius) image.setPixel(x, y, kBallRed);
    // The mark sits 0.6 of the radius from the centre: at turn 0 its middle is (32, 20), at a
    // quarter turn (20, 8). The sine is subtracted because image rows count downwards. At 12
    // pixels out, the 6-pixel square stays inside the disc of radius 20.
    const int markX = int(radius + std::cos(turn) * radius * 0.6);
    const int markY = int(radius - std::sin(turn) * radius * 0.6);
    image.fillRect(markX - 3, markY - 3, 6, 6, kMarkWhite);
    return image;
}

// One frame per eighth of a turn, chosen by the mapper from the body's angle.
std::shared_ptr<QVModelAnimation> ballFrames(DemoContent& content) {
    std::vector<PixelImage> frames;
    // Frame i shows the ball turned by i times 45 degrees, so the order of the frames is the order
    // of the angles and must not change.
    for (int i = 0; i < kBallFrames; ++i) frames.push_back(ballImage(2 * kPi * i / kBallFrames));
    auto image = content.add(QVModelObjectImage::createNamed("Ball Frames"));
    image->attribute<QVAttributeSprite>("Image")->setModel(content.addImage("Ball Frames", frames), true);
    auto animation = content.add(QVModelAnimation::createNamed("Ball Frames"));
    // Eight frames at the 30 frames a second of addImage last 8/30, about 0.27 seconds; the length
    // follows when kBallFrames changes.
    animation->setDuration(float(kBallFrames) / 30);
    animation->addChild(image, true);
    return animation;
}

// A velocity along x with y left empty: the body's own fall goes on.
void setAlongXOnly(QVAttributePoint& velocity, float x) {
    velocity.setValue(cocos2d::CCPoint(x, 0), true);
    cocos2d::CCDictionary* saved = velocity.saveToDictionary();
    saved->setObject(cocos2d::CCString::create("0"), "isXEmpty");
    saved->setObject(cocos2d::CCString::create("1"), "isYEmpty");
    velocity.loadFromDictionary(saved);
}

// Boosted forward for a second on the "Boost" control, with health for the
// meter; it runs only when pushed, lands without a bounce, and its speed
// limit leaves the boost whole.
void equipCharacter(DemoContent& content, QVModelAssetCharacter& character) {
    auto gameplay = content.add(QVModelComponentCharacterGameplaySettings::createNamed("Runner Gameplay"));
    set<QVAttributeBool>(*gameplay, "Forced Movement", false);
    // The limit is 30 against a boost of 20. Below 20 it would cut the boost short.
    set<QVAttributePoint>(*gameplay, "Max Speed", cocos2d::CCPoint(kBoostSpeed * 1.5f, 0));
    set<QVAttributePoint>(*gameplay, "Bounce Force", cocos2d::CCPointZero);
    character.addChild(gameplay, true);
    auto boost = content.add(QVModelComponentMove::createNamed("Boost"));
    // Built from the name of the HUD's button control; if the two differ, pressing the button has
    // no effect on the runner.
    set<QVAttributeStringList>(*boost, "Event", std::string("kButton-") + kBoostControlName + "-0");
    // With a y of plain 0 instead of an empty one, a boost in mid-air would stop the fall.
    setAlongXOnly(*boost->attribute<QVAttributePoint>("Linear Velocity"), kBoostSpeed);
    set<QVAttributeFloat>(*boost, "Timeout", kBoostSeconds);
    boost->attribute<QVAttributeAnimation>("Animation")
        ->setValue(addAnimation(content, "Boosted Runner", blockImage(kCharacterWidth, kCharacterHeight, kBoostYellow)),
                   true);
    // Components are added to the asset and not to the placed runner, so they apply wherever this
    // asset is used.
    character.addChild(boost, true);
    auto health = content.add(QVModelComponentHealth::createNamed("Runner Health"));
    set<QVAttributeFloat>(*health, "Health", float(kCharacterHealth));
    character.addChild(health, true);
}

std::shared_ptr<QVModelObjectAssetUnit> addObject(DemoContent& content, QVModelLevelSection& section,
                                                  const std::shared_ptr<QVModelAsset>& asset, const char* objectType,
                                                  const char* movement, cocos2d::CCPoint position) {
    auto unit = content.add(QVModelObjectAssetUnit::createNamed(asset->name()));
    unit->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue(objectType);
    // Comes after the object type, which fills in a movement type of its own and would otherwise
    // overwrite this one.
    set<QVAttributeStringList>(*unit, "Movement Type", std::string(movement));
    set<QVAttributePoint>(*unit, "Position", position);
    section.addChild(unit, true);
    return unit;
}

// A motor of a steady spin that leaves the body's linear velocity free.
std::shared_ptr<QVModelComponentMotor> spinningMotor(DemoContent& content, const std::string& name, float speed) {
    auto motor = content.add(QVModelComponentMotor::createNamed(name));
    set<QVAttributePoint>(*motor, "Linear Velocity", cocos2d::CCPointZero);
    set<QVAttributeFloat>(*motor, "Angular Velocity", speed);
    return motor;
}

// A bar on a pin, turned by its motor: the pin's joint has no motor of its own.
void addSpinner(DemoContent& content, QVModelLevelSection& section, cocos2d::CCPoint centre) {
    auto bar = addObstacle(content, kSpinnerName, blockImage(kBarWidth, kBarHeight, kSpinnerBlue));
    bar->addChild(spinningMotor(content, "Spinner Motor", kSpinSpeed), true);
    auto pin = addObstacle(content, "Pin", blockImage(8, 8, kMarkWhite));
    auto barUnit = addObject(content, section, bar, "kPhysicsObjectType", "kMovementPhysics", centre);
    auto pinUnit = addObject(content, section, pin, "kDecorationObjectType", "kMovementNone", centre);
    // Made after the two units, since it refers to the placed objects and not to their assets.
    auto linker = content.add(QVModelLinker::createNamed("Spinner Pin"));
    linker->attribute<QVAttributeObject>("Object A")->setValue(barUnit, true);
    linker->attribute<QVAttributeObject>("Object B")->setValue(pinUnit, true);
    section.addChild(linker, true);
}

// An octagon as round as the ball's picture.
std::shared_ptr<QVModelPolygon> ballShape(DemoContent& content) {
    auto shape = content.add(QVModelPolygon::createNamed("Ball Shape"));
    const double radius = kBallSide / 2.0;
    for (int i = 0; i < 8; ++i)
        shape->addPoint(cocos2d::CCPoint(float(radius * std::cos(kPi * i / 4)), float(radius * std::sin(kPi * i / 4))),
                        true);
    return shape;
}

// Rolled forward by a motor's steady clockwise spin, its fall left free.
void addBall(DemoContent& content, QVModelLevelSection& section, cocos2d::CCPoint position) {
    // The unturned picture is the asset's own image; while the ball rolls, the mapper picks from
    // the turned frames instead.
    auto ball = addObstacle(content, kBallName, ballImage(0));
    ball->attribute<QVAttributeShape>("Collision Shape")->setValue(ballShape(content), true);
    auto mapper = content.add(QVModelComponentRotationMapper::createNamed("Ball Mapper"));
    mapper->attribute<QVAttributeAnimation>("Animation")->setValue(ballFrames(content), true);
    ball->addChild(mapper, true);
    // Negative for clockwise, which rolls the ball to the right, the way the world scrolls.
    ball->addChild(spinningMotor(content, "Ball Motor", -kRollSpeed), true);
    addObject(content, section, ball, "kPhysicsObjectType", "kMovementPhysics", position);
}

// Returns the first section flagged as initial, or null when the world has none.
std::shared_ptr<QVModelLevelSection> initSection(const QVModelScreenScene& world) {
    for (const auto& section : world.childrenKindOf<QVModelLevelSection>())
        if (section->isInitSection()) return section;
    return nullptr;
}

} // namespace

// The character is equipped in any case; without a start section the spinner and the ball are
// skipped. Both x positions lie within that section's width of 2400.
void addWorldBehaviours(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    equipCharacter(content, *assets.character);
    const std::shared_ptr<QVModelLevelSection> start = initSection(world);
    if (!start) return;
    // Half the bar is 120 long, so at 200 above the ground it clears it by about 80 points when
    // upright.
    addSpinner(content, *start, cocos2d::CCPoint(1500, kGroundTop + 200));
    // The centre starts 40 above the ground with a radius of 20, so the ball drops 20 points
    // before it rolls.
    addBall(content, *start, cocos2d::CCPoint(1100, kGroundTop + kBallSide));
}

void addBehaviourControls(DemoContent& content, QVModelScreen& hud) {
    // The name is part of the event the runner's boost waits for, so it is more than a label.
    auto boost = content.add(QVModelObjectButtonControl::createNamed(kBoostControlName));
    set<QVAttributeStringList>(*boost, "Action", std::string("kInputControllerActionButton"));
    boost->attribute<QVAttributeSprite>("Image")->setModel(content.addImage("Boost", {buttonImage("Boost (B)")}), true);
    boost->attribute<QVAttributeKey>("Keyboard Key")->setValue(kBoostKey, true);
    set<QVAttributePoint>(*boost, "Position", cocos2d::CCPoint(960, 60));
    hud.addChild(boost, true);
    auto meter = content.add(QVModelObjectMeter::createNamed("Health"));
    meter->attribute<QVAttributeSprite>("Background Sprite")
        ->setModel(content.addImage("Health Back", {blockImage(200, 20, kMeterDark)}), true);
    // Four pixels smaller each way than the background, which leaves a dark border of 2 pixels
    // when both are centred.
    meter->attribute<QVAttributeSprite>("Progress Sprite")
        ->setModel(content.addImage("Health Bar", {blockImage(196, 16, kMeterRed)}), true);
    // The middle of the 1136-point design width. The row at height 600 is shared with Menu at 180,
    // Pause at 400 and the coins at 1040; the meter covers 468 to 668.
    set<QVAttributePoint>(*meter, "Position", cocos2d::CCPoint(568, 600));
    hud.addChild(meter, true);
}
