/*
 * Draws the scenery's pictures in code and builds the objects that show them. The two background
 * layers are added to the world itself, while the pool, its ledge and the fountain become children
 * of the section named "Start". That section and the platform asset must therefore exist before
 * addScenery is called. Without a "Start" section the world gets the backgrounds alone.
 */
#include "DemoWorldScenery.h"

#include "DemoArt.h"
#include "DemoContent.h"
#include "DemoWorldParts.h"

#include "model/QVAttributeAsset.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeObjectAsset.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/game/QVMediaPath.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"
#include "packagewriter/ImageFiles.h"

#include <cmath>
#include <string>

namespace {

// The evening sky, which the far layer shows across the whole view: dark
// enough for the lights to show.
constexpr std::uint32_t kDuskBlue = 0xFF283C64;
// The top byte is the alpha: these colours are opaque, while the 0 that the tree and dot pictures
// start from is clear.
constexpr std::uint32_t kHillGreen = 0xFF34563A;
constexpr std::uint32_t kTrunkBrown = 0xFF4A3018;
constexpr std::uint32_t kLeafGreen = 0xFF1F5A2A;
constexpr int kDotSide = 16;

// The mirror's tint: the reflection times "u_shadeColor", a little darker
// with depth so the water reads as water.
constexpr const char* kWaterShader = R"(#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec4 u_shadeColor;

void main() {
    vec4 reflected = texture2D(CC_Texture0, v_texCoord);
    gl_FragColor = vec4(reflected.rgb * u_shadeColor.rgb, reflected.a) * u_shadeColor.a;
}
)";

// Sky over a rolling hill, the full height of the view so the far layer leaves no gap.
PixelImage hillsImage() {
    PixelImage image(128, 640, kDuskBlue);
    for (int x = 0; x < image.width(); ++x) {
        // Rows count from the top, so a larger value means a lower hill: row 500 at column 32, row
        // 420 at column 96. The sine makes one full turn over the 128 columns, so the right edge
        // meets the left one without a step when copies stand side by side.
        const int top = 460 + int(40 * std::sin(x * 2 * 3.14159265 / image.width()));
        image.fillRect(x, top, 1, image.height() - top, kHillGreen);
    }
    return image;
}

// A tree on a clear ground.
PixelImage treeImage() {
    PixelImage image(96, 220, 0);
    // The trunk is 16 wide around column 48, the middle of the picture. It starts at row 120 and
    // the crown runs down to row 129, so they overlap by ten rows and no gap shows between them.
    image.fillRect(40, 120, 16, 100, kTrunkBrown);
    for (int y = 0; y < 130; ++y) {
        // The crown widens by a pixel on both sides every three rows, from a half width of 12 at
        // the tip to 22 at row 30.
        const int half = 12 + y / 3;
        image.fillRect(48 - half, y, 2 * half, 1, kLeafGreen);
    }
    return image;
}

// A soft white disc on a clear ground.
PixelImage dotImage() {
    PixelImage image(kDotSide, kDotSide, 0);
    // For 16 pixels the centre is 7.5, between the two middle ones, which keeps the disc
    // symmetric. The outermost rows and columns stay clear: even pixel (0, 7) is about 7.52 away,
    // just over the radius of 7.5.
    const double centre = (kDotSide - 1) / 2.0;
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x)
            if (std::hypot(x - centre, y - centre) <= centre) image.setPixel(x, y, 0xFFFFFFFF);
    return image;
}

// The farther layer is given the lower speed and the lower z depth: 0.2 and -20 for the hills
// against 0.6 and -10 for the trees. Keep the two in step, or a layer that moves like a distant
// one would be drawn in front.
void addBackground(DemoContent& content, QVModelScreenScene& world, const char* name, const PixelImage& image,
                   cocos2d::CCPoint position, float speed, int zDepth) {
    auto background = content.add(QVModelObjectBackground::createNamed(name));
    background->attribute<QVAttributeSprite>("Image")->setModel(content.addImage(name, {image}), true);
    set<QVAttributePoint>(*background, "Position", position);
    set<QVAttributeFloat>(*background, "Speed", speed);
    set<QVAttributeInt>(*background, "Z Depth", zDepth);
    world.addChild(background, true);
}

// The ledge over the pool: a placed copy of a platform kept outside the sections.
void addLedge(DemoContent& content, QVModelLevelSection& section, const WorldAssets& assets) {
    auto platform = content.add(QVModelObjectAssetUnit::createNamed("Ledge"));
    platform->attribute<QVAttributeAsset>("Asset")->setValue(assets.platform, true);
    platform->attribute<QVAttributeStringList>("Object Type")->setValue("kPlatformObjectType");
    auto ledge = content.add(QVModelObjectInstance::createNamed("Ledge"));
    // The platform supplies the asset and object type but gets no position and joins no section;
    // the instance that refers to it has both.
    ledge->attribute<QVAttributeObjectAsset>("Reference")->setValue(platform, true);
    set<QVAttributePoint>(*ledge, "Position", cocos2d::CCPoint(kPoolX, kLedgeY));
    section.addChild(ledge, true);
}

void addPool(DemoContent& content, QVModelLevelSection& section, const WorldAssets& assets) {
    content.addFile("shaders/WaterReflection.fsh", kWaterShader);
    auto pool = content.add(QVModelObjectMirror::createNamed("Pool"));
    // Half the height is added because the position is the centre: the water spans from the ground
    // to 100 points above it.
    set<QVAttributePoint>(*pool, "Position", cocos2d::CCPoint(kPoolX, kGroundTop + kPoolHeight / 2));
    // A scale of 1 stands for 100 points, so the 300 by 100 pool becomes 3 by 1.
    set<QVAttributePoint>(*pool, "Scale", cocos2d::CCPoint(kPoolWidth / 100, kPoolHeight / 100));
    // ccc4f only packs its four numbers, so the tint goes in on its 0..255 scale, unlike the
    // fountain's colours, which run from 0 to 1.
    set<QVAttributeColor>(*pool, "Color", cocos2d::ccc4f(kPoolTint[0], kPoolTint[1], kPoolTint[2], kPoolTint[3]));
    // Behind the play, in front of the backgrounds: the runner passes in front of the water.
    set<QVAttributeInt>(*pool, "Z Depth", -1);
    section.addChild(pool, true);
    addLedge(content, section, assets);
}

// The dot as a file of its own as well: particles take a sprite's texture file.
std::shared_ptr<QVModelSpriteContainer> addDot(DemoContent& content) {
    const PixelImage dot = dotImage();
    auto image = content.addImage("Particle Dot", {dot});
    // The container's first child is the sprite of the only picture passed in. The static cast
    // does not check this, so it relies on addImage putting a sprite there.
    const auto sprite = std::static_pointer_cast<QVModelSprite>(image->getChildren().front());
    // The file name carries the sprite's id, so the image has to be added before the file can be
    // named.
    content.addFile(qvMediaName("effects/QVModelSprite_ID", sprite->id(), ".png"), pngFile(dot));
    return image;
}

std::shared_ptr<QVModelObjectParticlesEmitter> addEmitter(DemoContent& content,
                                                          const std::shared_ptr<QVModelSpriteContainer>& dot,
                                                          const cocos2d::ccColor4F& colour, bool additive) {
    auto emitter = content.add(QVModelObjectParticlesEmitter::createNamed(additive ? "Sparkle" : "Spray"));
    emitter->attribute<QVAttributeSprite>("Texture")->setModel(dot, true);
    // At 60 particles a second, each living 1.5 s, about 90 are alive at once, which stays under
    // this limit of 120. Raising the rate or the life above that product would make the limit cut
    // the flow.
    set<QVAttributeFloat>(*emitter, "Total Particles", 120.0f);
    set<QVAttributeFloat>(*emitter, "Emission Rate", 60.0f);
    set<QVAttributeBool>(*emitter, "Blend Additive", additive);
    set<QVAttributeFloat>(*emitter, "Speed", 220.0f);
    set<QVAttributeFloat>(*emitter, "Life", 1.5f);
    set<QVAttributeFloat>(*emitter, "Start Size", 14.0f);
    set<QVAttributeFloat>(*emitter, "End Size", 6.0f);
    // A drop sent straight up at 220 points a second stops rising after 0.88 s, about 97 points
    // up, and falls for the rest of its 1.5 s.
    set<QVAttributePoint>(*emitter, "Gravity", cocos2d::CCPoint(0, -250));
    // Falling drops stay where they are in the world while the view scrolls on.
    emitter->attribute<QVAttributeStringList>("Position Type")->setValue("kCCPositionTypeRelative");
    // Both ends of the gradient get the same colour, so a particle keeps its colour through its
    // life. The variation has no alpha part and changes only red, green and blue.
    for (const float stop : {0.0f, 1.0f}) {
        emitter->attribute<QVAttributeGradient>("Color")->setColor(stop, colour, true);
        emitter->attribute<QVAttributeGradient>("Color Variation")->setColor(stop, cocos2d::ccc4f(0.1f, 0.1f, 0.1f, 0), true);
    }
    return emitter;
}

// Both emitters share one dot, so its picture and file are added once. They differ in colour and
// blending: a blue spray drawn normally and a paler white sparkle that adds its light.
void addFountain(DemoContent& content, QVModelLevelSection& section) {
    const auto dot = addDot(content);
    auto fountain = content.add(QVModelObjectParticles::createNamed("Fountain"));
    set<QVAttributePoint>(*fountain, "Position", cocos2d::CCPoint(kFountainX, kGroundTop));
    fountain->addChild(addEmitter(content, dot, cocos2d::ccc4f(0.3f, 0.6f, 1, 1), false), true);
    fountain->addChild(addEmitter(content, dot, cocos2d::ccc4f(1, 1, 1, 0.8f), true), true);
    section.addChild(fountain, true);
}

// Gives the first section of that name, or null when there is none, which the caller must check.
std::shared_ptr<QVModelLevelSection> startSection(const QVModelScreenScene& world) {
    for (const auto& section : world.levelSections())
        if (section->name() == "Start") return section;
    return nullptr;
}

} // namespace

void addScenery(DemoContent& content, QVModelScreenScene& world, const WorldAssets& assets) {
    // The 640-high picture is centred at 320, so it covers heights 0 to 640.
    addBackground(content, world, "Far Hills", hillsImage(), cocos2d::CCPoint(568, 320), 0.2f, -20);
    // 110 is half the tree picture's height of 220 and puts the trunk's foot on the ground; change
    // the two together.
    addBackground(content, world, "Near Trees", treeImage(), cocos2d::CCPoint(568, kGroundTop + 110), 0.6f, -10);
    if (const auto start = startSection(world)) {
        addPool(content, *start, assets);
        addFountain(content, *start);
    }
}
