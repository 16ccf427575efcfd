/*
 * Makes the building blocks that the demo world's sections share. An image becomes an animation
 * and a collision box, both go into an asset, and units place that asset in a section. Everything
 * made here is added to the content before something else refers to it. Assets come first, since
 * addUnit and addGround take them ready made, and a section has to exist before units can be put
 * in it.
 */
#include "DemoWorldParts.h"

#include "DemoArt.h"
#include "DemoContent.h"

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeFloat.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectImage.h"

std::shared_ptr<QVModelAnimation> addAnimation(DemoContent& content, const std::string& name,
                                               const PixelImage& frame) {
    // The frame is wrapped twice: the stored image goes into an image object, and that object
    // becomes the animation's only child. All three share the one name.
    auto image = content.add(QVModelObjectImage::createNamed(name));
    image->attribute<QVAttributeSprite>("Image")->setModel(content.addImage(name, {frame}), true);
    auto animation = content.add(QVModelAnimation::createNamed(name));
    animation->addChild(image, true);
    return animation;
}

void addBox(DemoContent& content, QVModelAsset& asset, const PixelImage& image) {
    auto box = content.add(QVModelPolygon::createNamed(asset.name() + " Shape"));
    // The box is taken from the picture's pixel size, one point to a pixel. An asset with a
    // different image needs its own box.
    box->makeBox(cocos2d::CCSize(float(image.width()), float(image.height())), cocos2d::CCPoint(0, 0), true);
    asset.attribute<QVAttributeShape>("Collision Shape")->setValue(box, true);
}

std::shared_ptr<QVModelAssetObstacle> addObstacle(DemoContent& content, const std::string& name,
                                                  const PixelImage& image) {
    auto asset = content.add(QVModelAssetObstacle::createNamed(name));
    asset->attribute<QVAttributeAnimation>("Idle Animation")->setValue(addAnimation(content, name, image), true);
    addBox(content, *asset, image);
    return asset;
}

WorldAssets addWorldAssets(DemoContent& content) {
    const PixelImage character = characterImage(kCharacterWidth, kCharacterHeight);
    auto hero = content.add(QVModelAssetCharacter::createNamed("Runner"));
    // The character keeps its picture under "Default Animation", where obstacles use "Idle
    // Animation".
    hero->attribute<QVAttributeAnimation>("Default Animation")->setValue(addAnimation(content, "Runner", character),
                                                                         true);
    addBox(content, *hero, character);
    // The values follow the order of the fields in WorldAssets. Ground and platform have the same
    // type, so swapping them would still compile.
    return {addObstacle(content, "Ground", blockImage(kTileWidth, kGroundHeight, kGroundGreen)),
            addObstacle(content, "Platform", blockImage(kPlatformWidth, kPlatformHeight, kPlatformBrown)), hero};
}

// The asset must not be null, as its name becomes the unit's name. Callers that need another
// object type set it afterwards, over the one given here.
void addUnit(DemoContent& content, QVModelLevelSection& section, const std::shared_ptr<QVModelAsset>& asset,
             cocos2d::CCPoint position, float stretch) {
    auto unit = content.add(QVModelObjectAssetUnit::createNamed(asset->name()));
    unit->attribute<QVAttributeAsset>("Asset")->setValue(asset, true);
    // Not silent: the object type fills in its collision, destroy and movement types.
    unit->attribute<QVAttributeStringList>("Object Type")->setValue("kPlatformObjectType");
    set<QVAttributePoint>(*unit, "Position", position);
    // Only x is stretched, so the height, and with it the top edge, stays where it was.
    set<QVAttributePoint>(*unit, "Scale", cocos2d::CCPoint(stretch, 1));
    section.addChild(unit, true);
}

void addGround(DemoContent& content, QVModelLevelSection& section, const WorldAssets& assets, float width) {
    // One tile is centred and stretched instead of many being laid. For a width of 1600 it sits at
    // x 800 with a stretch of 1600 / 200 = 8. Its centre lies at 100 - 30 = 70, which puts the top
    // at kGroundTop. The width is a float, so the division keeps its fraction.
    addUnit(content, section, assets.ground, cocos2d::CCPoint(width / 2, kGroundTop - kGroundHeight / 2.0f),
            width / kTileWidth);
}

std::shared_ptr<QVModelLevelSection> addSection(DemoContent& content, QVModelScreenScene& world,
                                                const std::string& name, float width) {
    auto section = content.add(QVModelLevelSection::createNamed(name));
    // Sets the section's width only. The ground is a separate call and has to be given the same
    // width.
    set<QVAttributeFloat>(*section, "Width", width);
    world.addChild(section, true);
    return section;
}
