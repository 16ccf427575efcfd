#pragma once

#include "CCDrawingBackend.h"
#include "CCDrawingPrimitives.h"
#include "desktop/GlProgramTable.h"
#include "desktop/GlQuadBatch.h"
#include "desktop/GlTextureTable.h"

#include <vector>

namespace cocos2d {

// Draws the nodes into the current GL context. Consecutive quads with the
// same texture, program and blend function wait in one batch and go out as
// one draw call; anything else that draws (primitives, a texture pass, the
// end of the frame) sends the batch first. Blending is left at
// (ONE, ONE_MINUS_SRC_ALPHA) after every draw.
//
// While it lives it is the current backend and the primitives' renderer.
class GlDrawingBackend : public CCDrawingBackend, public CCPrimitiveRenderer {
public:
    GlDrawingBackend();
    ~GlDrawingBackend() override;
    GlDrawingBackend(const GlDrawingBackend&) = delete;
    GlDrawingBackend& operator=(const GlDrawingBackend&) = delete;

    // Without batching every node's quads are a draw call of their own.
    void setBatching(bool batching) { m_batching = batching; }

    void drawQuads(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend,
                   const ccV3F_C4B_T2F_Quad* quads, unsigned int count) override;
    void beginTexturePass(CCTexture2D* target, const ccColor4F* clear) override;
    void endTexturePass() override;
    void flush() override;

    void useProgram(CCGLProgram& program) override;
    void programValuesChanged(CCGLProgram& program) override;
    void enableVertexAttribs(unsigned int flags) override;
    void bindTexture(unsigned int name) override;
    void setBlendFunc(unsigned int source, unsigned int destination) override;
    void drawArrays(Primitive primitive, const float* positions, const float* texCoords,
                    unsigned int count) override;
    bool compileProgram(CCGLProgram& program) override;
    void textureLoaded(CCTexture2D& texture) override;

    void drawPolygon(const std::vector<CCPoint>& vertices, const ccColor4F& colour, bool filled) override;

private:
    struct BatchKey {
        CCTexture2D* texture = nullptr;
        CCGLProgram* program = nullptr;
        ccBlendFunc blend{0, 0};
    };
    struct Pass {
        unsigned int frameBuffer;
        int width;
        int height;
    };

    bool continuesBatch(const CCTexture2D* texture, const CCGLProgram* program,
                        const ccBlendFunc& blend) const;
    void startBatch(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend);
    void bindPass() const;

    GlProgramTable m_programs;
    GlTextureTable m_textures;
    GlQuadBatch m_batch;
    BatchKey m_key;
    bool m_batching = true;
    // The batch sets values on its program while it goes out; those are not news.
    bool m_flushing = false;
    std::vector<Pass> m_passes;
};

} // namespace cocos2d
