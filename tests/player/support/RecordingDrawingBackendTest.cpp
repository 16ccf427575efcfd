/*
 * Checks a drawing backend that writes down linked programs and array draws together with the
 * state in force at each draw. The backend is not handed to the program or the texture, yet it
 * sees them, so each test constructs it before using them.
 */
#include "support/engine/RecordingDrawingBackend.h"

#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "CCTexture2D.h"
#include "ccGLStateCache.h"
#include "ccShaders.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

TEST(RecordingDrawingBackendTest, CompilesProgramsWhenTheyAreLinked) {
    RecordingDrawingBackend backend;
    CCGLProgram program;
    ASSERT_TRUE(program.initWithVertexShaderByteArray(ccPositionTexture_uColor_vert, ccPositionTexture_uColor_frag));
    EXPECT_TRUE(program.link());
    ASSERT_EQ(backend.compiledPrograms().size(), 1u);
    EXPECT_EQ(backend.compiledPrograms()[0], &program);
    EXPECT_TRUE(program.isLinked());
}

TEST(RecordingDrawingBackendTest, KeepsEachArrayDrawWithTheStateAtThatTime) {
    RecordingDrawingBackend backend;
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor);
    auto* texture = new CCTexture2D();
    const unsigned char pixel[4] = {255, 255, 255, 255};
    ASSERT_TRUE(texture->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(1, 1)));
    ASSERT_NE(texture->getName(), 0u) << "loaded textures get names";

    const int colour = program->getUniformLocationForName("u_color");
    program->use();
    program->setUniformLocationWith4f(colour, 1, 0.5f, 0, 1);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    ccGLBindTexture2D(texture->getName());
    ccGLBlendFunc(CC_GL_ONE, CC_GL_ONE);
    // Pairs of x and y: the corners (0, 0), (10, 0) and (0, 10).
    const float fan[] = {0, 0, 10, 0, 0, 10};
    const float coordinates[] = {0.5f, 0.5f, 1, 0.5f, 0.5f, 1};
    backend.drawArrays(CCDrawingBackend::Primitive::TriangleFan, fan, coordinates, 3);
    // Colour and blending change between the draws; the first record must still hold 1, 0.5, 0, 1
    // and CC_GL_ONE, so the state has to be copied at the draw.
    program->setUniformLocationWith4f(colour, 0, 0, 0, 0);
    ccGLBlendFunc(CC_GL_ONE, CC_GL_ONE_MINUS_SRC_ALPHA);
    // A count of 2 leaves the third corner out, and null coordinates are recorded as an empty
    // list.
    backend.drawArrays(CCDrawingBackend::Primitive::TriangleStrip, fan, nullptr, 2);

    ASSERT_EQ(backend.arrayDraws().size(), 2u);
    const RecordingDrawingBackend::ArrayDraw& first = backend.arrayDraws()[0];
    EXPECT_EQ(first.primitive, CCDrawingBackend::Primitive::TriangleFan);
    ASSERT_EQ(first.vertices.size(), 3u);
    EXPECT_EQ(first.vertices[1].x, 10);
    ASSERT_EQ(first.texCoords.size(), 3u);
    EXPECT_EQ(first.texCoords[2].y, 1);
    EXPECT_EQ(first.texture, texture->getName());
    EXPECT_EQ(first.blend.dst, CC_GL_ONE);
    EXPECT_EQ(first.program, program);
    EXPECT_EQ(first.uniforms.at("u_color"), (std::vector<float>{1, 0.5f, 0, 1}));
    const RecordingDrawingBackend::ArrayDraw& second = backend.arrayDraws()[1];
    EXPECT_EQ(second.primitive, CCDrawingBackend::Primitive::TriangleStrip);
    EXPECT_EQ(second.vertices.size(), 2u);
    EXPECT_TRUE(second.texCoords.empty());
    EXPECT_EQ(second.uniforms.at("u_color"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(second.blend.dst, CC_GL_ONE_MINUS_SRC_ALPHA);
    // The texture was made with new and is not autoreleased, so this gives back the test's own
    // reference. Both clean-ups run while the backend, declared first, still exists.
    texture->release();
    CCShaderCache::purgeSharedShaderCache();
}

} // namespace
