/*
 * Draws small scenes through the drawing backend in a live OpenGL context and checks the result by
 * reading single pixels back. Some tests add sprites to m_scene and let drawnPixel run a whole
 * director tick. Others call m_view.beginFrame(), draw directly and, where quads may still wait in
 * a batch, flush before reading. pixel only reads what is already in the framebuffer, so it
 * follows a drawing step. The expected values are worked out from positions, tints and blend
 * factors. The draw counter g_uNumberOfDraws shows how quads were batched.
 */
#include "desktop/GlDrawingBackend.h"
#include "gui/DesignWindowTest.h"
#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCGLProgram.h"
#include "CCImage.h"
#include "CCLabelBMFont.h"
#include "CCParticleSystemQuad.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "ccGLStateCache.h"
#include "ccShaders.h"
#include "engine/MediaFolder.h"
#include "engine/desktop/PngFile.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using namespace cocos2d;

namespace {

using Rgba = std::array<int, 4>;

// A texture of one pixel, as the solid-colour sprites make them.
CCTexture2D* solidTexture(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    // One texel suits every use here: the sprite's own size is 1 × 1, so square() can pass its
    // side straight to setScale. The colour is stored as given, without premultiplying, unlike
    // imageTexture.
    const unsigned char pixel[4] = {r, g, b, a};
    auto* texture = new CCTexture2D();
    texture->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1));
    // The reference from new goes to the autorelease pool, so a texture that no sprite retains
    // disappears when the pool is drained.
    texture->autorelease();
    return texture;
}

// A texture decoded from a PNG of one 0xAARRGGBB pixel: its pixels are premultiplied.
CCTexture2D* imageTexture(std::uint32_t argb) {
    const std::vector<unsigned char> png = pngFile(1, 1, &argb);
    CCImage image;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a texture.
    EXPECT_TRUE(image.initWithImageData(png.data(), png.size(), "pixel.png"));
    auto* texture = new CCTexture2D();
    texture->initWithImage(image);
    texture->autorelease();
    return texture;
}

// A sprite covering the square of the side around the centre.
CCSprite* square(CCTexture2D* texture, float x, float y, float side) {
    // The default anchor is the sprite's middle, so square(texture, 50, 50, 20) covers 40 to 60 on
    // both axes.
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    sprite->setPosition(CCPoint(x, y));
    sprite->setScale(side);
    return sprite;
}

// Holds the pixel reading that the tests share; m_scene, m_view and director() come from the base
// class.
class GlDrawingBackendTest : public DesignWindowTest {
protected:
    // Draws one frame and reads the pixel at (x, y) from the bottom left.
    Rgba drawnPixel(int x, int y) {
        // The whole scene is drawn again on each call. A test therefore calls this for its first
        // check of a frame and pixel for the further ones.
        director()->tick(0);
        return pixel(x, y);
    }
    static Rgba pixel(int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

};

// Channels may differ by rounding.
::testing::AssertionResult near(const Rgba& actual, const Rgba& expected) {
    // Alpha is left out: expectations such as {255, 0, 0} leave the fourth element at 0, which an
    // opaque pixel would not match. The tolerance of 2 accepts both 127 and 128 for a half.
    for (int i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > 2)
            return ::testing::AssertionFailure()
                   << "(" << actual[0] << "," << actual[1] << "," << actual[2] << ") instead of ("
                   << expected[0] << "," << expected[1] << "," << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

TEST_F(GlDrawingBackendTest, DrawsSpritesWhereTheyAreWithTheirTint) {
    m_scene->addChild(square(solidTexture(255, 0, 0, 255), 50, 50, 20));
    CCSprite* tinted = square(solidTexture(255, 255, 255, 255), 200, 100, 20);
    // The tint multiplies the texel, so white times (0, 255, 0) reads back as pure green.
    tinted->setColor(ccc3(0, 255, 0));
    m_scene->addChild(tinted);
    EXPECT_TRUE(near(drawnPixel(50, 50), {255, 0, 0}));
    // (41, 41) is just inside the corner of the square from 40 to 60, and (38, 50) just outside
    // its left edge. Together they catch a wrong size or a shift of a few pixels.
    EXPECT_TRUE(near(pixel(41, 41), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(38, 50), {0, 0, 0})) << "outside the square";
    EXPECT_TRUE(near(pixel(200, 100), {0, 255, 0}));
}

// Builds one entry of the plist's frames. The source size is fixed at 16 × 16, so rect has to be
// that size too, as both callers' frames are.
std::string atlasFrame(const std::string& name, const std::string& rect) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{16,16}</string></dict>";
}

TEST_F(GlDrawingBackendTest, DrawsAtlasFramesAndLabelGlyphs) {
    MediaFolder folder;
    std::vector<std::uint32_t> sheet(32 * 16);
    // Columns 0 to 15 of each row are opaque red and 16 to 31 opaque blue, so the colour on screen
    // tells which frame was sampled.
    for (std::size_t i = 0; i < sheet.size(); ++i)
        sheet[i] = i % 32 < 16 ? 0xFFFF0000 : 0xFF0000FF;
    const std::vector<unsigned char> png = pngFile(32, 16, sheet.data());
    folder.write("sheet.png", std::string(png.begin(), png.end()));
    folder.writeAtlas("sheet.plist", 2,
                      atlasFrame("left", "{{0,0},{16,16}}") + atlasFrame("right", "{{16,0},{16,16}}"),
                      "sheet.png");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheet.plist");
    CCSprite* right = CCSprite::createWithSpriteFrameName("right");
    ASSERT_NE(right, nullptr);
    // The frames stand in swapped order on screen, the right one at x 50 and the left one at x
    // 100. Drawing the sheet unsplit or mixing up the frames would show the wrong colours.
    right->setPosition(CCPoint(50, 50));
    m_scene->addChild(right);
    CCSprite* left = CCSprite::createWithSpriteFrameName("left");
    left->setPosition(CCPoint(100, 50));
    m_scene->addChild(left);

    // Glyphs of 4 × 8 pixels, one row down from the line's top, advancing 5.
    folder.writeFont("font.fnt");
    CCLabelBMFont* label = CCLabelBMFont::create("AB", "font.fnt");
    ASSERT_NE(label, nullptr);
    // With the anchor at the lower left, the text starts exactly at x 200. Advancing 5 with glyphs
    // 4 wide puts the first at 200 to 204 and the second at 205 to 209, so 212 is past the end.
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPoint(200, 100));
    label->setColor(ccc3(0, 255, 0));
    m_scene->addChild(label);

    EXPECT_TRUE(near(drawnPixel(50, 50), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(100, 50), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(201, 104), {0, 255, 0})) << "in the first glyph";
    EXPECT_TRUE(near(pixel(206, 104), {0, 255, 0})) << "in the second glyph";
    EXPECT_TRUE(near(pixel(212, 104), {0, 0, 0})) << "after the text";
}

TEST_F(GlDrawingBackendTest, BlendsPremultipliedAndAdditively) {
    m_scene->addChild(square(solidTexture(0, 255, 0, 255), 100, 100, 100));
    // Half-transparent red: premultiplied to (128, 0, 0, 128) and blended with (ONE, ONE_MINUS_SRC_ALPHA).
    m_scene->addChild(square(imageTexture(0x80FF0000), 70, 100, 20));
    // The same red added with (SRC_ALPHA, ONE).
    CCSprite* additive = square(solidTexture(255, 0, 0, 128), 130, 100, 20);
    // The raw texel (255, 0, 0, 128) is not premultiplied, so the source factor has to apply the
    // alpha: 255 × 128 / 255 adds 128 of red.
    additive->setBlendFunc({CC_GL_SRC_ALPHA, CC_GL_ONE});
    m_scene->addChild(additive);
    // On the left, the premultiplied red gives 128 and the green beneath keeps 255 × (1 - 128/255)
    // = 127. On the right, the destination factor ONE keeps the green at 255.
    EXPECT_TRUE(near(drawnPixel(70, 100), {128, 127, 0}));
    EXPECT_TRUE(near(pixel(130, 100), {128, 255, 0}));
    // The additive sprite was added last, so its blend function would still be set here if the
    // backend did not restore the usual one.
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(source, GL_ONE) << "blending returns to the premultiplied function between draws";
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(GlDrawingBackendTest, DrawsAdditiveParticles) {
    m_scene->addChild(square(solidTexture(0, 0, 255, 255), 100, 100, 100));
    CCParticleSystemQuad* particles = CCParticleSystemQuad::createWithTotalParticles(10);
    particles->setTexture(solidTexture(255, 255, 255, 255));
    particles->setBlendAdditive(true);
    particles->setDuration(-1);
    particles->setEmissionRate(100);
    // A life of 10 seconds, equal start and end colours and zero variances keep the emitted
    // particles alive and unchanged until the pixel is read.
    particles->setLife(10);
    particles->setLifeVar(0);
    particles->setSpeed(0);
    particles->setSpeedVar(0);
    particles->setStartSize(20);
    particles->setStartSizeVar(0);
    particles->setStartColor({1, 0, 0, 0.5f});
    particles->setStartColorVar({0, 0, 0, 0});
    particles->setEndColor({1, 0, 0, 0.5f});
    particles->setEndColorVar({0, 0, 0, 0});
    particles->setPosition(CCPoint(100, 100));
    m_scene->addChild(particles);
    particles->resetSystem();
    // Emission is driven by hand, as the frame drawn below passes no time. At 100 particles a
    // second, 0.05 seconds gives about five, below the limit of ten.
    particles->update(0.05f);
    ASSERT_GE(particles->getParticleCount(), 1u);
    const Rgba drawn = drawnPixel(100, 100);
    // One particle at half alpha already adds about 127 of red, so the bound holds however many
    // overlap. Adding leaves the blue beneath at its full 255.
    EXPECT_GT(drawn[0], 100) << "red is added";
    EXPECT_EQ(drawn[2], 255) << "over the blue";
}

// The expected counts 1, 3 and 5 are those of single frames, not a running sum: the counter starts
// again with each tick.
TEST_F(GlDrawingBackendTest, BatchesConsecutiveQuadsOfOneTextureProgramAndBlend) {
    CCTexture2D* red = solidTexture(255, 0, 0, 255);
    CCTexture2D* green = solidTexture(0, 255, 0, 255);
    for (int i = 0; i < 3; ++i)
        m_scene->addChild(square(red, 20.0f + 30 * i, 20, 10));
    director()->tick(0);
    EXPECT_EQ(g_uNumberOfDraws, 1u);

    m_scene->addChild(square(green, 200, 20, 10));
    // This sprite shares its texture with the first three but cannot join their batch, since the
    // green one comes between them and drawing order must hold. The batches are three reds, one
    // green, one red.
    m_scene->addChild(square(red, 230, 20, 10));
    director()->tick(0);
    EXPECT_EQ(g_uNumberOfDraws, 3u) << "a texture change ends a batch";

    // Without batching, each of the five sprites costs a draw of its own. The pixels checked
    // afterwards show that the picture stays the same.
    m_view.getDrawingBackend()->setBatching(false);
    director()->tick(0);
    EXPECT_EQ(g_uNumberOfDraws, 5u);
    EXPECT_TRUE(near(pixel(80, 20), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(200, 20), {0, 255, 0}));
}

TEST_F(GlDrawingBackendTest, DrawsPrimitivesInTheCurrentSpace) {
    m_view.beginFrame();
    ccDrawSolidRect(CCPoint(10, 10), CCPoint(50, 40), ccc4f(0, 0, 1, 1));
    ccDrawColor4F(1, 1, 1, 1);
    // On pixel centres, so the outline covers whole pixels.
    ccDrawRect(CCPoint(100.5f, 100.5f), CCPoint(150.5f, 150.5f));
    // The pixels are read without a flush, so the primitives have to reach OpenGL within their own
    // calls.
    EXPECT_TRUE(near(pixel(30, 25), {0, 0, 255}));
    EXPECT_TRUE(near(pixel(60, 25), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(125, 100), {255, 255, 255})) << "on the outline";
    EXPECT_TRUE(near(pixel(125, 125), {0, 0, 0})) << "inside the outline";
}

TEST_F(GlDrawingBackendTest, RendersIntoATextureAndShowsIt) {
    CCRenderTexture* target = CCRenderTexture::create(40, 40);
    target->setPosition(CCPoint(100, 100));
    m_scene->addChild(target);
    // Passes run inside a frame, under its projection.
    m_view.beginFrame();
    // Between beginWithClear and end, drawing goes into the texture instead of the window. The two
    // calls must pair, or later drawing would land in the texture too.
    target->beginWithClear(1, 0, 0, 1);
    // The window's lower-left 20 × 20 points land on the texture's lower-left pixels.
    square(solidTexture(0, 255, 0, 255), 10, 10, 20)->visit();
    target->end();
    // The 40 × 40 target centred on (100, 100) covers 80 to 120, so its green lower-left quarter
    // is shown at 80 to 100. (90, 110) would be green instead of red if the texture were shown
    // upside down.
    EXPECT_TRUE(near(drawnPixel(90, 90), {0, 255, 0})) << "the drawn corner, lower left";
    EXPECT_TRUE(near(pixel(110, 110), {255, 0, 0})) << "the cleared rest";
    EXPECT_TRUE(near(pixel(90, 110), {255, 0, 0}));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport left at the texture's size would report 40 here and distort everything drawn
    // later.
    EXPECT_EQ(viewport[2], 320) << "the design viewport is back";

    CCRenderTexture* empty = CCRenderTexture::create(0, 0);
    m_scene->addChild(empty);
    empty->beginWithClear(0, 0, 1, 1);
    // The square spans 10 to 310 across, so (300, 190) lies within it and well clear of the first
    // target, which ends at 120.
    square(solidTexture(0, 0, 255, 255), 160, 100, 300)->visit();
    empty->end();
    EXPECT_TRUE(near(drawnPixel(300, 190), {0, 0, 0})) << "an empty texture takes nothing";
}

// Draws a textured square as client-side arrays with its own program, the
// way the light, trail and flag effects do.
void drawEffectSquare(CCTexture2D* texture, float x, float y, float side, const ccColor4F& colour,
                      CCDrawingBackend::Primitive primitive = CCDrawingBackend::Primitive::TriangleStrip) {
    // Here (x, y) is the lower-left corner, not the centre as in square(). The program has to be
    // in use before its uniforms are set, because OpenGL writes them to the current program.
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor);
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), colour.r, colour.g,
                                      colour.b, colour.a);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    ccGLBindTexture2D(texture->getName());
    const bool fan = primitive == CCDrawingBackend::Primitive::TriangleFan;
    // The fan goes round the corners; the strip zigzags through them.
    const GLfloat strip[] = {x, y, x + side, y, x, y + side, x + side, y + side};
    const GLfloat round[] = {x, y, x + side, y, x + side, y + side, x, y + side};
    // One set of texture coordinates serves both vertex orders. That is enough while the textures
    // passed in are a single colour; a patterned one would need its own order for the fan.
    const GLfloat coordinates[] = {0, 0, 1, 0, 0, 1, 1, 1};
    // The arrays are locals, so drawArrays must have finished with them, or copied them, by the
    // time it returns, even if a flush comes later.
    CCDrawingBackend::current()->drawArrays(primitive, fan ? round : strip, coordinates, 4);
}

TEST_F(GlDrawingBackendTest, EffectsDrawWithTheirOwnGlCallsBetweenTheBatches) {
    CCTexture2D* white = solidTexture(255, 255, 255, 255);
    m_view.beginFrame();
    square(solidTexture(255, 0, 0, 255), 60, 60, 40)->visit(); // waits in a batch
    drawEffectSquare(white, 60, 60, 20, {0, 0.5f, 0, 0.5f});   // premultiplied half green over it
    square(white, 150, 60, 20)->visit();
    drawEffectSquare(white, 200, 60, 20, {0, 0, 1, 1});
    // glReadPixels knows nothing of the backend's batches, so quads still waiting must be sent
    // before the pixels are read.
    CCDrawingBackend::current()->flush();
    // The red sprite covers 40 to 80 and the effect 60 to 80. At (70, 70) half of the red remains,
    // 255 × (1 - 0.5), and half green is added. Drawn in the wrong order, the pixel would be plain
    // red.
    EXPECT_TRUE(near(pixel(70, 70), {128, 128, 0})) << "the sprite went out before the effect";
    EXPECT_TRUE(near(pixel(50, 50), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(150, 60), {255, 255, 255})) << "a sprite after an effect";
    EXPECT_TRUE(near(pixel(210, 70), {0, 0, 255}));
}

TEST_F(GlDrawingBackendTest, DrawsArraysAsFansAndStripsAndCountsEachDraw) {
    CCTexture2D* white = solidTexture(255, 255, 255, 255);
    m_view.beginFrame();
    // Taken after beginFrame, so the difference holds just the two draws below. They share texture
    // and program yet count as two, because arrays are not merged.
    const unsigned int before = g_uNumberOfDraws;
    drawEffectSquare(white, 40, 40, 20, {1, 0, 0, 1}, CCDrawingBackend::Primitive::TriangleFan);
    drawEffectSquare(white, 100, 40, 20, {0, 1, 0, 1}, CCDrawingBackend::Primitive::TriangleStrip);
    EXPECT_EQ(g_uNumberOfDraws - before, 2u);
    CCDrawingBackend::current()->flush();
    // Checks (42, 57) and (58, 41), which lie on opposite sides of the fan's diagonal from (40,
    // 40) to (60, 60). If either triangle were missing, one of them would be black.
    for (int corner : {0, 1})
        EXPECT_TRUE(near(pixel(42 + corner * 16, 57 - corner * 16), {255, 0, 0})) << "the whole square";
    EXPECT_TRUE(near(pixel(110, 50), {0, 255, 0}));
    EXPECT_TRUE(near(pixel(80, 50), {0, 0, 0}));
}

TEST_F(GlDrawingBackendTest, ArraysWithAProgramThatDoesNotCompileDrawNothing) {
    auto* program = new CCGLProgram();
    ASSERT_TRUE(program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, "void main() { x; }"));
    // The compile error is expected, so the log is captured and dropped to keep it out of the test
    // output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(program->link());
    testing::internal::GetCapturedStderr();
    m_view.beginFrame();
    // Leaves a working program current in OpenGL. If the failed program were merely skipped when
    // it is put to use, the next arrays would be painted with this one and show at (20, 20).
    drawEffectSquare(solidTexture(255, 255, 255, 255), 100, 100, 20, {1, 0, 0, 1}); // a good program before
    program->use();
    const GLfloat square[] = {10, 10, 30, 10, 30, 30, 10, 30};
    CCDrawingBackend::current()->drawArrays(CCDrawingBackend::Primitive::TriangleFan, square, nullptr, 4);
    CCDrawingBackend::current()->flush();
    EXPECT_TRUE(near(pixel(110, 110), {255, 0, 0}));
    EXPECT_TRUE(near(pixel(20, 20), {0, 0, 0})) << "not with the program before";
    program->release();
}

// A fragment shader as games ship them: ES precision words and the built-in names.
const char* const kReflectionShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec4 u_shadeColor;

void main() {
    lowp vec4 colour = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor;
    gl_FragColor = colour * u_shadeColor + 0.0 * CC_Time;
}
)";

TEST_F(GlDrawingBackendTest, CompilesAGamesEsStyleFragmentShaderWithTheBuiltInVertexShader) {
    auto* program = new CCGLProgram();
    // The shader uses CC_Time without declaring it and lowp, which desktop GLSL may not know, so
    // it compiles only if the program supplies what is needed around the source.
    ASSERT_TRUE(program->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, kReflectionShader));
    // Attribute locations take effect when a program is linked, so they are bound before link().
    // The uniform is set after updateUniforms().
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_shadeColor"), 0, 0.5f, 1, 1);
    CCSprite* sprite = square(solidTexture(255, 255, 255, 255), 100, 100, 20);
    sprite->setShaderProgram(program);
    // The sprite retains the program, so dropping the test's own reference leaves it usable for
    // the check of getProgram() below.
    program->release();
    m_scene->addChild(sprite);
    // White times (0, 0.5, 1, 1) gives (0, 128, 255). The CC_Time term is multiplied by zero and
    // does not change the colour.
    EXPECT_TRUE(near(drawnPixel(100, 100), {0, 128, 255}));
    EXPECT_NE(program->getProgram(), 0u);
}

TEST_F(GlDrawingBackendTest, AShaderThatDoesNotCompileDrawsNothing) {
    auto* program = new CCGLProgram();
    ASSERT_TRUE(
        program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, "void main() { nonsense; }"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(program->link()) << "compiled at once while a backend is current";
    const std::string log = testing::internal::GetCapturedStderr();
    // rfind with position 0 can match only at the start, so this asks whether the log begins with
    // the prefix. The next two checks ask for a single newline, at the very end, and for some
    // driver text after the prefix.
    EXPECT_EQ(log.rfind("[GlProgramTable] - fragment shader does not compile: ", 0), 0u) << log;
    EXPECT_EQ(log.find('\n'), log.size() - 1) << "the driver's log on one line: " << log;
    EXPECT_GT(log.size(), std::string("[GlProgramTable] - fragment shader does not compile: \n").size());
    CCSprite* sprite = square(solidTexture(255, 255, 255, 255), 100, 100, 20);
    sprite->setShaderProgram(program);
    program->release();
    m_scene->addChild(sprite);
    m_scene->addChild(square(solidTexture(255, 0, 0, 255), 200, 100, 20));
    EXPECT_TRUE(near(drawnPixel(100, 100), {0, 0, 0}));
    EXPECT_TRUE(near(pixel(200, 100), {255, 0, 0})) << "the other sprites still draw";
    // Draws a second frame, so a failed program must stay without effect and not fall back to
    // whatever program the red sprite left current.
    EXPECT_TRUE(near(drawnPixel(100, 100), {0, 0, 0})) << "and again the next frame";
}

} // namespace
