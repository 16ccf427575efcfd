#pragma once

#include "CCDrawingBackend.h"
#include "CCGeometry.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCGLProgram;
class CCTexture2D;
} // namespace cocos2d

// A drawing backend for headless tests: while it lives it is the current
// backend, and it keeps what the nodes and effects draw instead of drawing
// it. Textures get names of their own, programs compile and every call is
// recorded as it arrives.
class RecordingDrawingBackend : public cocos2d::CCDrawingBackend {
public:
    // One drawArrays call with the state it was drawn with.
    struct ArrayDraw {
        Primitive primitive;
        std::vector<cocos2d::CCPoint> vertices;
        // Empty when the draw had none.
        std::vector<cocos2d::CCPoint> texCoords;
        unsigned int texture;
        cocos2d::ccBlendFunc blend;
        unsigned int vertexAttribs;
        cocos2d::CCGLProgram* program;
        // The program's values by uniform name at the time of the draw.
        std::map<std::string, std::vector<float>> uniforms;
    };
    // One drawQuads call.
    struct QuadDraw {
        cocos2d::CCTexture2D* texture;
        cocos2d::CCGLProgram* program;
        cocos2d::ccBlendFunc blend;
        std::vector<cocos2d::ccV3F_C4B_T2F_Quad> quads;
    };

    RecordingDrawingBackend();
    ~RecordingDrawingBackend() override;
    RecordingDrawingBackend(const RecordingDrawingBackend&) = delete;
    RecordingDrawingBackend& operator=(const RecordingDrawingBackend&) = delete;

    const std::vector<ArrayDraw>& arrayDraws() const { return m_arrayDraws; }
    const std::vector<QuadDraw>& quadDraws() const { return m_quadDraws; }
    // The targets of the texture passes begun, in order.
    const std::vector<cocos2d::CCTexture2D*>& passes() const { return m_passes; }
    // The passes begun and not yet ended.
    int openPasses() const { return m_openPasses; }
    const std::vector<cocos2d::CCGLProgram*>& compiledPrograms() const { return m_compiled; }
    // Forgets what was drawn so far (a new frame); the state stays.
    void clear();

    void drawQuads(cocos2d::CCTexture2D* texture, cocos2d::CCGLProgram* program, const cocos2d::ccBlendFunc& blend,
                   const cocos2d::ccV3F_C4B_T2F_Quad* quads, unsigned int count) override;
    void beginTexturePass(cocos2d::CCTexture2D* target, const cocos2d::ccColor4F* clear) override;
    void endTexturePass() override;
    void flush() override {}
    void useProgram(cocos2d::CCGLProgram&) override {}
    void programValuesChanged(cocos2d::CCGLProgram&) override {}
    void enableVertexAttribs(unsigned int flags) override { m_vertexAttribs = flags; }
    void bindTexture(unsigned int name) override { m_texture = name; }
    void setBlendFunc(unsigned int source, unsigned int destination) override { m_blend = {source, destination}; }
    void drawArrays(Primitive primitive, const float* positions, const float* texCoords,
                    unsigned int count) override;
    bool compileProgram(cocos2d::CCGLProgram& program) override;
    void textureLoaded(cocos2d::CCTexture2D& texture) override;

private:
    cocos2d::CCDrawingBackend* m_previous;
    std::vector<ArrayDraw> m_arrayDraws;
    std::vector<QuadDraw> m_quadDraws;
    std::vector<cocos2d::CCTexture2D*> m_passes;
    std::vector<cocos2d::CCGLProgram*> m_compiled;
    int m_openPasses = 0;
    unsigned int m_vertexAttribs = 0;
    unsigned int m_texture = 0;
    cocos2d::ccBlendFunc m_blend{cocos2d::CC_GL_ONE, cocos2d::CC_GL_ONE_MINUS_SRC_ALPHA};
    unsigned int m_nextTextureName = 0;
};
