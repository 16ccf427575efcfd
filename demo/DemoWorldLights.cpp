/*
 * Draws three effect textures in code, stores them as PNG files and places the objects of the
 * start section that go with them. addDemoLights writes the files first, then looks up the section
 * by name and hands it to one helper for each effect. The helpers add their objects to the content
 * and then to the section. The trail also needs the character to be in the section already, since
 * it takes its position from there.
 */
#include "DemoWorldLights.h"

#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributeObjectAsset.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectTrail.h"
#include "packagewriter/ImageFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Side of all three maps in pixels. The gradients and the band are worked out from it, so they
// scale with it.
constexpr int kMapSide = 64;
// Where they stand, in world points.
const cocos2d::CCPoint kFlagPosition(760, 340);
// Straight above the shelf: same x, 80 points higher. Move the two together to keep the shelf
// under the light.
const cocos2d::CCPoint kLightPosition(450, 380);
const cocos2d::CCPoint kShelfPosition(450, 300);

// Packs an opacity from 0 to 1 into the top byte over the colour's low 24 bits. 0.5 gives
// lround(127.5) = 128, or 0x80. The clamp matters because lightMap passes negative values for
// pixels outside its circle, which would otherwise wrap into a wrong alpha.
std::uint32_t argb(double alpha, std::uint32_t rgb) {
    return (std::uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)) << 24) | (rgb & 0xFFFFFF);
}

// White in the middle, fading to clear at the edge of the inscribed circle.
PixelImage lightMap() {
    PixelImage image(kMapSide, kMapSide);
    // Distances are taken from pixel centres, hence the 0.5, which keeps the spot symmetric on an
    // even side. The four middle pixels get 1 - 0.707 / 32 = 0.978, an alpha of 249. A corner
    // pixel gives 1 - 44.5 / 32, below zero, and is clamped to clear.
    const double half = kMapSide / 2.0;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            image.setPixel(x, y, argb(1 - std::hypot(x + 0.5 - half, y + 0.5 - half) / half, 0xFFFFFF));
    return image;
}

// Rows run across the ribbon: pale blue, solid along its middle, clear at its edges.
PixelImage trailMap() {
    PixelImage image(kMapSide, kMapSide);
    for (int y = 0; y < kMapSide; ++y) {
        // 1 in the middle and 0 at the edge. Row 0 gives 1 - 31.5 / 32 = 0.016, an alpha of 4, and
        // row 31 gives 0.984, an alpha of 251.
        const double across = 1 - std::fabs(y + 0.5 - kMapSide / 2.0) / (kMapSide / 2.0);
        image.fillRect(0, y, kMapSide, 1, argb(across, 0x80D0FF));
    }
    return image;
}

// A red flag with a gold band along its middle.
PixelImage flagMap() {
    PixelImage image(kMapSide, kMapSide, 0xFFD02020);
    // With a side of 64 the band starts at row 24 and is 16 high, leaving 24 red rows on either
    // side.
    image.fillRect(0, kMapSide * 3 / 8, kMapSide, kMapSide / 4, 0xFFFFC030);
    return image;
}

// The first section of that name wins. Null when there is none, which the caller has to check.
std::shared_ptr<QVModelLevelSection> sectionNamed(const QVModelScreenScene& world, const std::string& name) {
    for (const auto& section : world.childrenOfType<QVModelLevelSection>())
        if (section->name() == name) return section;
    return nullptr;
}

void addFlag(DemoContent& content, QVModelLevelSection& start) {
    auto flag = content.add(QVModelObjectFlag::createNamed("Start Flag"));
    set<QVAttributePoint>(*flag, "Position", kFlagPosition);
    set<QVAttributeFloat>(*flag, "Length", 160.0f);
    set<QVAttributeFloat>(*flag, "Start Width", 36.0f);
    set<QVAttributeFloat>(*flag, "End Width", 28.0f);
    set<QVAttributeFloat>(*flag, "Wave Height", 40.0f);
    start.addChild(flag, true);
}

// At the character's own place, so that the linker attaches it there.
void addTrail(DemoContent& content, QVModelLevelSection& start) {
    const auto characters = start.childrenOfType<QVModelObjectAssetCharacter>();
    // Checked before anything is created, so a section without a character gets neither a trail
    // nor a linker without a target.
    if (characters.empty()) return;
    auto trail = content.add(QVModelObjectTrail::createNamed("Runner Trail"));
    set<QVAttributePoint>(*trail, "Position", characters.front()->getPosition(0, 0));
    set<QVAttributeFloat>(*trail, "Start Width", 12.0f);
    set<QVAttributeFloat>(*trail, "End Width", 2.0f);
    set<QVAttributeFloat>(*trail, "Speed", 20.0f);
    set<QVAttributeFloat>(*trail, "Wave Height", 30.0f);
    start.addChild(trail, true);
    auto linker = content.add(QVModelLinker::createNamed("Runner Trail Linker"));
    // The linker refers to both objects, so it comes last, once the trail has its place and is in
    // the section.
    linker->attribute<QVAttributeObject>("Object A")->setValue(characters.front(), true);
    linker->attribute<QVAttributeObject>("Object B")->setValue(trail, true);
    start.addChild(linker, true);
}

// A placed copy of a platform kept outside the sections: the start's units stay its ground.
void addShelf(DemoContent& content, QVModelLevelSection& start, const WorldAssets& assets) {
    auto platform = content.add(QVModelObjectAssetUnit::createNamed("Shelf"));
    platform->attribute<QVAttributeAsset>("Asset")->setValue(assets.platform, true);
    platform->attribute<QVAttributeStringList>("Object Type")->setValue("kPlatformObjectType");
    auto shelf = content.add(QVModelObjectInstance::createNamed("Shelf"));
    // The platform gets no position of its own. The instance refers to it and carries the position
    // instead.
    shelf->attribute<QVAttributeObjectAsset>("Reference")->setValue(platform, true);
    set<QVAttributePoint>(*shelf, "Position", kShelfPosition);
    start.addChild(shelf, true);
}

void addLight(DemoContent& content, QVModelLevelSection& start) {
    auto light = content.add(QVModelObjectLight::createNamed("Shelf Light"));
    set<QVAttributePoint>(*light, "Position", kLightPosition);
    set<QVAttributeFloat>(*light, "Radius", 14.0f);
    set<QVAttributeBool>(*light, "Cast Shadow", true);
    set<QVAttributeColor>(*light, "Color", cocos2d::ccc4f(255, 240, 200, 255));
    start.addChild(light, true);
}

} // namespace

void addDemoLights(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    // The maps are written before the section is looked up, so they are in the content even when
    // there is no "Start" section.
    content.addFile("fx/lightMap.png", pngFile(lightMap()));
    content.addFile("fx/trailMap.png", pngFile(trailMap()));
    content.addFile("fx/flagMap.png", pngFile(flagMap()));
    const auto start = sectionNamed(world, "Start");
    if (!start) return;
    addFlag(content, *start);
    addTrail(content, *start);
    addShelf(content, *start, assets);
    addLight(content, *start);
}
