/*
 * Puts mirrors, particles and scrolling backgrounds into a real scene, draws them through OpenGL
 * and checks the colours of single pixels. The fixture hangs a world node under the running scene;
 * a test fills that world and then asks for pixels. Each request runs one complete frame: time
 * moves on, the scene is drawn into an off-screen texture, a mirror gets its own second pass, and
 * rows are read back before the texture is released from drawing. Coordinates count from the
 * bottom left, for node positions and pixel rows alike.
 */
#include "player/objects/QVPObjectAssetMirror.h"
#include "player/objects/QVPObjectAssetParticles.h"
#include "player/objects/QVPParticleEmitter.h"
#include "player/objects/QVPObjectBackgroundLayer.h"
#include "player/world/QVPWorldUtilities.h"
#include "support/world/EffectMedia.h"

#include "CCDrawingBackend.h"
#include "CCPoolManager.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSprite.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

constexpr const char* kShaderPath = EffectMedia::kShaderPath;
// The allowed difference per colour channel, on the scale from 0 to 255, for rounding in blending
// and tinting.
constexpr int kTolerance = 12;

using Rgba = std::array<int, 4>;

// Effects in a 1136 × 640 window showing the 1136 × 640 design: one point is
// one pixel. The scene is drawn into a texture of the window's size and read
// there, as other windows of a parallel run may cover this one.
class QVPSceneryWindowTest : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        ASSERT_TRUE(view.openWindow())
            << "the window tests need an X display: run them through scripts/with-display";
        QVModelGeneralSettings::shared()->attribute<QVAttributeSize>("Design Size")->setValue(CCSize(1136, 640), true);
        target = CCRenderTexture::create(1136, 640);
        // create returns an autoreleased texture, and drawnRows empties the autorelease pool each
        // frame, so without this reference the texture would be gone at the first drawing.
        // TearDown gives the reference back.
        target->retain();
        scene->addChild(world);
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at the window assertion, and target is still null
        // then.
        if (target) target->release();
        QVModelGeneralSettings::destroyInstance();
        MediaModelTest::TearDown();
        CCShaderCache::purgeSharedShaderCache();
    }

    // One frame cleared to the colour, then the pixels of the rows.
    std::vector<std::vector<Rgba>> drawnRows(const std::vector<int>& rows, const ccColor4F& clear) {
        director()->tick(1.0f / 60);
        // Releases what was autoreleased up to here. A node that a test wants to keep needs a
        // parent or a retain before its first drawing.
        CCPoolManager::sharedPoolManager()->pop();
        view.beginFrame();
        target->beginWithClear(clear.r, clear.g, clear.b, clear.a);
        // As the world scene draws: itself, then once more into each mirror.
        scene->visit();
        // The mirror pass follows the visible one, so a mirror on screen shows what was recorded
        // in the frame before. Tests without a mirror skip the pass, as the pointer stays null.
        if (mirror) {
            mirror->beginRender();
            scene->visit();
            mirror->endRender();
        }
        // glReadPixels goes straight to OpenGL, so drawing that the backend still holds back has
        // to be sent first.
        CCDrawingBackend::current()->flush();
        std::vector<std::vector<Rgba>> read;
        for (const int y : rows) {
            std::vector<unsigned char> pixels(1136 * 4);
            // Must come before target->end(), while the texture is still the one being read. A row
            // is 1136 × 4 = 4544 bytes, and the result keeps the order of the requested rows.
            glReadPixels(0, y, 1136, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            read.emplace_back();
            for (int x = 0; x < 1136; ++x)
                read.back().push_back({pixels[x * 4], pixels[x * 4 + 1], pixels[x * 4 + 2], pixels[x * 4 + 3]});
        }
        target->end();
        return read;
    }

    // The black background makes an empty place read as 0 in red, green and blue. Two calls are
    // two frames, not two looks at the same picture.
    Rgba drawn(int x, int y) { return drawnRows({y}, ccc4f(0, 0, 0, 1))[0][x]; }

    // A square of solid colour in the world.
    void addSquare(const CCPoint& centre, const CCSize& size, const ccColor4B& colour) {
        CCSprite* square = createSolidColorSprite(size, colour);
        square->setPosition(centre);
        // Order -1 puts the square behind mirrors and particles, which are added at 0, whichever
        // comes first.
        world->addChild(square, -1);
    }

    // A 200 × 100 mirror with its centre at (568, 200), tinted by the colour.
    void addMirror(const ccColor4F& colour) {
        const auto model = QVModelObjectMirror::create();
        // Scale (2, 1) makes the mirror reach from 468 to 668 across and from 150 to 250 upwards.
        model->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(2, 1), true);
        model->attribute<QVAttributeColor>("Color")->setValue(colour, true);
        // Setting this member is what turns on the second pass in drawnRows. The world owns the
        // mirror once it is added.
        mirror = QVPObjectAssetMirror::create(model);
        mirror->setPosition(CCPoint(568, 200));
        mirror->setWorldLayer(world);
        world->addChild(mirror);
    }

    EffectMedia media;
    CCNode* world = CCNode::create();
    QVPObjectAssetMirror* mirror = nullptr;
    CCRenderTexture* target = nullptr;
};

// Both ends count: an expected 128 accepts 116 to 140.
bool near(int value, int expected) { return std::abs(value - expected) <= kTolerance; }

TEST_F(QVPSceneryWindowTest, AMirrorShowsWhatIsJustAboveItTintedAndUpsideDown) {
    media.addTintShader();
    // The mirror's colour channels run to 255, so 127.5 halves the red of whatever is reflected:
    // 255 becomes about 128.
    addMirror(ccc4f(127.5f, 255, 255, 255));
    // A red bar just above the mirror's top at 250, a green one beyond its height.
    addSquare(CCPoint(568, 265), CCSize(120, 30), ccc4(255, 0, 0, 255));
    // This bar starts at 405, which is 155 points above the mirror's top, while the mirror is 100
    // points high.
    addSquare(CCPoint(568, 420), CCSize(120, 30), ccc4(0, 255, 0, 255));
    // An overlay drawn last before the mirror's pass keeps its place.
    CCSprite* overlay = createSolidColorSprite(CCSize(100, 40), ccc4(0, 0, 255, 255));
    overlay->setPosition(CCPoint(180, 600));
    // With order 100 in the scene itself it is the last sprite before beginRender. Were it still
    // waiting in a batch then, it would land in the mirror's texture and be missing at (180, 600).
    scene->addChild(overlay, 100);
    // This frame gives the mirror its first recorded picture; the checks need a later frame to see
    // it.
    drawn(0, 0);
    EXPECT_GT(drawn(180, 600)[2], 255 - kTolerance);
    // A point at height y shows the height 250 + (250 - y). For 240 that is 260, inside the red
    // bar, which spans 250 to 280; for 170 below it is 330, between the two bars.
    const Rgba nearTop = drawn(568, 240);
    EXPECT_TRUE(near(nearTop[0], 128)) << nearTop[0];
    EXPECT_TRUE(near(nearTop[1], 0)) << nearTop[1];
    // Deeper in the mirror shows what lies 60 to 100 points above it: nothing.
    const Rgba deep = drawn(568, 170);
    EXPECT_TRUE(near(deep[0], 0) && near(deep[1], 0)) << deep[0] << " " << deep[1];
    // Beside the mirror's width nothing is reflected.
    EXPECT_TRUE(near(drawn(400, 240)[0], 0));
}

TEST_F(QVPSceneryWindowTest, AShaderThatDoesNotCompileLeavesTheReflectionUntinted) {
    media.addFile(kShaderPath, "this is not a shader");
    // A working tint of black would turn the reflection black, so a full red at (568, 240) proves
    // that no tint was applied.
    addMirror(ccc4f(0, 0, 0, 255));
    addSquare(CCPoint(568, 265), CCSize(120, 30), ccc4(255, 0, 0, 255));
    drawn(0, 0);
    const Rgba nearTop = drawn(568, 240);
    EXPECT_TRUE(near(nearTop[0], 255)) << nearTop[0];
    // -1 is how OpenGL reports a uniform that has no location.
    EXPECT_EQ(mirror->getShadeColorLocation(), -1);
}

TEST_F(QVPSceneryWindowTest, AdditiveParticlesAddRedOverBlue) {
    // Blue fills the whole window. Opaque red drawn the usual way would replace it, whereas adding
    // leaves both channels full.
    addSquare(CCPoint(568, 320), CCSize(1136, 640), ccc4(0, 0, 255, 255));
    const auto emitter = QVModelObjectParticlesEmitter::create();
    emitter->attribute<QVAttributeSprite>("Texture")->setModel(media.image(CCSize(16, 16)), true);
    emitter->attribute<QVAttributeBool>("Blend Additive")->setValue(true, true);
    for (const char* name : {"Speed", "Angle", "Life", "Start Size", "End Size"})
        emitter->attribute<QVAttributeFloat>(name)->setVariableValue(0);
    emitter->attribute<QVAttributeFloat>("Speed")->setValue(0, true);
    emitter->attribute<QVAttributeFloat>("Life")->setValue(100, true);
    emitter->attribute<QVAttributeFloat>("Start Size")->setValue(64, true);
    emitter->attribute<QVAttributeFloat>("End Size")->setValue(64, true);
    // The same value at both ends keeps the colour constant along the gradient: plain red with no
    // variation.
    for (const float stop : {0.0f, 1.0f}) {
        emitter->attribute<QVAttributeGradient>("Color")->setColor(stop, ccc4f(1, 0, 0, 1), true);
        emitter->attribute<QVAttributeGradient>("Color Variation")->setColor(stop, ccc4f(0, 0, 0, 0), true);
    }
    const auto model = QVModelObjectParticles::create();
    model->addChild(emitter, true);
    QVPObjectAssetParticles* particles = QVPObjectAssetParticles::create(model);
    particles->setPosition(CCPoint(568, 320));
    world->addChild(particles);
    // Ten steps, a sixth of a second, give the emitter time to produce particles before anything
    // is drawn.
    for (int frame = 0; frame < 10; ++frame) particles->update(1.0f / 60);
    // Stops here when nothing was emitted, so that a wrong pixel below points at the blending.
    ASSERT_GT(particles->getEmitters().at(0).system->getParticleCount(), 0u);
    const Rgba mixed = drawn(568, 320);
    EXPECT_GT(mixed[0], 255 - kTolerance);
    EXPECT_GT(mixed[2], 255 - kTolerance);
    const Rgba away = drawn(100, 100);
    EXPECT_LT(away[0], kTolerance);
}

TEST_F(QVPSceneryWindowTest, ATwoLayerParallaxLeavesNoGapWhileItScrolls) {
    const struct {
        CCSize tile;
        float y, speed;
        uint32_t colour;
    } layers[] = {{CCSize(128, 640), 320, 0.3f, 0xff406080}, {CCSize(90, 200), 100, 1.0f, 0xff20a020}};
    // Borrowed pointers: the world's references keep the layers alive while drawnRows empties the
    // pool.
    std::vector<QVPObjectBackgroundLayer*> made;
    for (const auto& layer : layers) {
        const auto model = QVModelObjectBackground::create();
        model->attribute<QVAttributeSprite>("Image")->setModel(media.image(layer.tile, layer.colour), true);
        model->setPosition(CCPoint(568, layer.y));
        model->attribute<QVAttributeFloat>("Speed")->setValue(layer.speed, true);
        made.push_back(QVPObjectBackgroundLayer::create(model));
        world->addChild(made.back());
    }
    // Magenta shows through wherever no tile is drawn. Both tile colours stay far from it, with no
    // channel above 160.
    const ccColor4F clear = ccc4f(1, 0, 1, 1);
    int gaps = 0;
    // The layers are given 300 × 4 = 1200 points of scrolling in all, more than the window's
    // width. At 128 and 90 points a tile is much narrower than the window, so the layers must keep
    // repeating it.
    for (int frame = 0; frame < 300; ++frame) {
        for (QVPObjectBackgroundLayer* layer : made) {
            layer->update(1.0f / 60);
            layer->scrollBy(4, 1.0f / 60);
        }
        // Rows 2 and 100 cross both layers. Rows 320 and 637 lie above the front layer, which ends
        // at 200, and so test the back layer alone.
        for (const auto& row : drawnRows({2, 100, 320, 637}, clear))
            for (const Rgba& pixel : row) gaps += pixel[0] > 240 && pixel[1] < 15 && pixel[2] > 240 ? 1 : 0;
    }
    EXPECT_EQ(gaps, 0);
}

} // namespace
