#pragma once

#include "packagewriter/PixelImage.h"

#include "CCGeometry.h"

#include <memory>
#include <string>

class DemoContent;
class QVModelAnimation;
class QVModelAsset;
class QVModelAssetCharacter;
class QVModelAssetObstacle;
class QVModelLevelSection;
class QVModelScreenScene;

// What the demo world's sections are built from: its sizes, its assets and
// the calls that place them.

// Ground tiles are scaled along the section; its top lies at kGroundTop.
constexpr int kTileWidth = 200;
constexpr int kGroundHeight = 60;
constexpr float kGroundTop = 100;
constexpr int kPlatformWidth = 200;
constexpr int kPlatformHeight = 24;
constexpr int kCharacterWidth = 48;
constexpr int kCharacterHeight = 64;

struct WorldAssets {
    std::shared_ptr<QVModelAssetObstacle> ground;
    std::shared_ptr<QVModelAssetObstacle> platform;
    std::shared_ptr<QVModelAssetCharacter> character;
};

// The ground, the platform and the character "Runner".
WorldAssets addWorldAssets(DemoContent& content);

// An animation of one image frame.
std::shared_ptr<QVModelAnimation> addAnimation(DemoContent& content, const std::string& name,
                                               const PixelImage& frame);

// A collision box of the image's size, centred on the asset.
void addBox(DemoContent& content, QVModelAsset& asset, const PixelImage& image);

// An obstacle asset drawn with the image, with a box of its size.
std::shared_ptr<QVModelAssetObstacle> addObstacle(DemoContent& content, const std::string& name,
                                                  const PixelImage& image);

// A static platform of the asset at that place of the section, stretched along it.
void addUnit(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAsset>& asset,
             cocos2d::CCPoint position, float stretch = 1);

// Ground along the whole width of the section.
void addGround(DemoContent& content, QVModelLevelSection& section, const WorldAssets& assets, float width);

// A level section of that width, a child of the world.
std::shared_ptr<QVModelLevelSection> addSection(DemoContent& content, QVModelScreenScene& world,
                                                const std::string& name, float width);
