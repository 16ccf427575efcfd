/*
 * Checks the built-in shader programs, a program made from a package's fragment shader, and the
 * matrices handed to a program. Building one takes a fixed order: initialise from two sources, add
 * attributes, link, update the uniforms, then look them up by name. The cache and the matrix
 * stacks are shared, so the tests that use them purge or reset them at the end.
 */
#include "CCShaderCache.h"
#include "CCGLProgram.h"
#include "CCMatrixStack.h"
#include "ccShaders.h"

#include <gtest/gtest.h>

#include <vector>

using namespace cocos2d;

namespace {

// Holds the awkward cases for finding uniforms: a declaration followed by a comment, one inside a
// comment, an array, two names in one statement, and CC_Time used without a declaration.
const char* const kWaterReflection = R"(#version 100
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D CC_Texture0;
uniform vec4 u_shadeColor; // tint
/* uniform vec4 u_commentedOut; */
uniform float u_waves[4], u_speed;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_shadeColor * CC_Time.x * u_speed;
}
)";

} // namespace

TEST(CCShaderCache, BuiltInProgramsExistWithTheirUniforms) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const char* key : {"ShaderPosition_uColor", "ShaderPositionTexture_uColor"}) {
        CCGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_TRUE(program->isLinked());
        EXPECT_GE(program->getUniformLocationForName("u_color"), 0) << key;
        EXPECT_GE(program->getUniformLocationForName("CC_MVPMatrix"), 0) << key;
        EXPECT_EQ(program->getUniformLocationForName("u_missing"), -1) << key;
    }
    for (const char* key : {"ShaderPositionTextureColor", "ShaderPositionTextureA8Color"}) {
        CCGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_EQ(program->getUniformValue(program->getUniformLocationForName("CC_Texture0")),
                  std::vector<float>{0});
        EXPECT_EQ(program->getAttributes().at("a_color"), 1u);
    }
    EXPECT_EQ(cache->programForKey("NoSuchShader"), nullptr);
    CCShaderCache::purgeSharedShaderCache();
}

TEST(CCGLProgram, PackageFragmentShaderLinksAgainstTheEngineConventions) {
    auto* program = new CCGLProgram();
    ASSERT_TRUE(program->initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, kWaterReflection));
    // In OpenGL attribute bindings take effect at link time, so they have to be added before
    // link().
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    program->use();
    EXPECT_EQ(CCGLProgram::current(), program);

    // a_color is bound to 1 as well, although only the other two were added above.
    const std::map<std::string, unsigned int> bound{{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}};
    EXPECT_EQ(program->getAttributes(), bound);
    for (const char* name : {"CC_Texture0", "u_shadeColor", "u_waves", "u_speed", "CC_Time", "CC_PMatrix"})
        EXPECT_GE(program->getUniformLocationForName(name), 0) << name;
    // Neither commented-out text nor a varying counts as a uniform, so both give -1.
    EXPECT_EQ(program->getUniformLocationForName("u_commentedOut"), -1);
    EXPECT_EQ(program->getUniformLocationForName("v_texCoord"), -1);

    const int shade = program->getUniformLocationForName("u_shadeColor");
    program->setUniformLocationWith4f(shade, 0.5f, 0.25f, 1, 1);
    EXPECT_EQ(program->getUniformValue(shade), (std::vector<float>{0.5f, 0.25f, 1, 1}));
    // Writing to location -1 must do nothing, as in OpenGL, so that callers can pass on a failed
    // lookup.
    program->setUniformLocationWith4f(-1, 1, 1, 1, 1);

    const std::string& source = program->getFragmentSource();
    // GLSL allows nothing but comments and white space before #version, so text added to the
    // source has to follow it.
    EXPECT_EQ(source.rfind("#version 100\n", 0), 0u) << "the version line stays first";
    EXPECT_EQ(source.find("precision mediump"), std::string::npos);
    EXPECT_NE(source.find("#define lowp"), std::string::npos);
    EXPECT_NE(source.find("uniform vec4 CC_Time;"), std::string::npos);
    // Drops the last reference while the program is still in use; current() must be cleared with
    // it or it would point to a destroyed object.
    program->release();
    EXPECT_EQ(CCGLProgram::current(), nullptr);

    CCGLProgram empty;
    EXPECT_FALSE(empty.initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, ""));
    // After a failed initialisation linking has to fail as well.
    EXPECT_FALSE(empty.link());
}

TEST(CCGLProgram, BuiltInMatricesComeFromTheMatrixStacks) {
    CCMatrixStack::shared()->reset();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLScalef(2, 2, 1);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLTranslatef(10, 20, 0);
    CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor);
    program->setUniformsForBuiltins();
    const std::vector<float>& mvp =
        program->getUniformValue(program->getUniformLocationForName("CC_MVPMatrix"));
    ASSERT_EQ(mvp.size(), 16u);
    EXPECT_EQ(mvp[0], 2);
    // The model-view shift is scaled by the projection: 2 * 10 = 20 and 2 * 20 = 40. Multiplied in
    // the other order, the matrix would keep 10 and 20 here.
    EXPECT_EQ(mvp[12], 20);
    EXPECT_EQ(mvp[13], 40);
    CCMatrixStack::shared()->reset();
    CCShaderCache::purgeSharedShaderCache();
}
