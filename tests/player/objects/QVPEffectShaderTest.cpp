/*
 * Checks that an effect shader holds on to its texture and program by itself, and that drawing
 * copes with a missing backend or a missing texture. PNG files are written to a media folder,
 * loaded through effectTexture() and drawn as a square, and a recording backend shows what reached
 * it.
 */
#include "support/engine/RecordingDrawingBackend.h"

#include "player/objects/QVPEffectShader.h"

#include "CCPoolManager.h"
#include "CCShaderCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "engine/MediaFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cocos2d;

namespace {

class QVPEffectShaderTest : public testing::Test {
protected:
    // The shared cache outlives a test and its backend, so it is emptied before the next test
    // brings a new one.
    void TearDown() override { CCShaderCache::purgeSharedShaderCache(); }

    // A square strip.
    static void drawSquare(const QVPEffectShader& shader) {
        // In strip order the first three corners make one triangle and the last three the other.
        const float square[] = {0, 0, 10, 0, 0, 10, 10, 10};
        shader.draw(CCDrawingBackend::Primitive::TriangleStrip, square, square, 4, ccColor4F{1, 1, 1, 1});
    }

    MediaFolder folder;
};

TEST_F(QVPEffectShaderTest, KeepsItsTextureAndProgramThroughAPurgeOfTheCaches) {
    RecordingDrawingBackend backend;
    folder.writePng("data/fx/flagMap.png", 2, 2, ccc4(255, 0, 0, 255));
    QVPEffectShader shader(QVPEffectShader::effectTexture(nullptr, "/fx/flagMap.png"));
    ASSERT_NE(shader.getTexture(), nullptr);
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
    // Emptying the autorelease pool drops the last borrowed references, so what survives is held
    // by the shader itself.
    CCPoolManager::sharedPoolManager()->pop();
    drawSquare(shader);
    ASSERT_EQ(backend.arrayDraws().size(), 1u);
    EXPECT_EQ(backend.arrayDraws()[0].texture, shader.getTexture()->getName());
    EXPECT_EQ(backend.arrayDraws()[0].uniforms.at("u_color"), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(QVPEffectShaderTest, ATextureMadeBeforeTheBackendGetsItsNameAtTheDraw) {
    folder.writePng("data/fx/trailMap.png", 2, 2, ccc4(0, 255, 0, 255));
    QVPEffectShader shader(QVPEffectShader::effectTexture(nullptr, "/fx/trailMap.png"));
    ASSERT_NE(shader.getTexture(), nullptr);
    EXPECT_EQ(shader.getTexture()->getName(), 0u);
    // This draw comes before any backend exists and must do nothing; the single draw recorded
    // later proves it.
    drawSquare(shader);
    RecordingDrawingBackend backend;
    drawSquare(shader);
    ASSERT_EQ(backend.arrayDraws().size(), 1u) << "nothing was drawn without a backend";
    EXPECT_NE(backend.arrayDraws()[0].texture, 0u);
    EXPECT_EQ(backend.arrayDraws()[0].texture, shader.getTexture()->getName());
}

TEST_F(QVPEffectShaderTest, WithoutATextureNothingIsDrawn) {
    RecordingDrawingBackend backend;
    // No file of this name is written to the folder, so there is no texture to load.
    QVPEffectShader shader(QVPEffectShader::effectTexture(nullptr, "/fx/missing.png"));
    EXPECT_FALSE(shader.canDraw());
    drawSquare(shader);
    EXPECT_TRUE(backend.arrayDraws().empty());
}

} // namespace
