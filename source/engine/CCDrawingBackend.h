#pragma once

#include "ccTypes.h"

namespace cocos2d {

class CCGLProgram;
class CCTexture2D;

// Where the nodes' drawing goes. The desktop window sets one; headless there
// is none and nothing is drawn.
class CCDrawingBackend {
public:
    // Null when there is none.
    static CCDrawingBackend* current();
    // Not owned.
    static void setCurrent(CCDrawingBackend* backend);

    virtual ~CCDrawingBackend() = default;

    // How drawArrays joins its vertices into triangles.
    enum class Primitive { TriangleFan, TriangleStrip };

    // Textured quads in the space of the current model-view matrix, drawn with
    // the program (the textured-colour one when null) and the blend function.
    virtual void drawQuads(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend,
                           const ccV3F_C4B_T2F_Quad* quads, unsigned int count) = 0;
    // Draws go into the texture until the pass ends; cleared first when clear is given.
    virtual void beginTexturePass(CCTexture2D* target, const ccColor4F* clear) = 0;
    virtual void endTexturePass() = 0;
    // What is waiting is drawn: at the end of a frame and before anyone draws past the backend.
    virtual void flush() = 0;

    // Effects set their program, vertex attributes, texture and blending
    // through these and then draw their arrays; each sends what is waiting
    // first.
    virtual void useProgram(CCGLProgram& program) = 0;
    // Values were set on the program in use.
    virtual void programValuesChanged(CCGLProgram& program) = 0;
    // Bits by attribute index (position 0, colour 1, texture coordinates 2).
    virtual void enableVertexAttribs(unsigned int flags) = 0;
    virtual void bindTexture(unsigned int name) = 0;
    virtual void setBlendFunc(unsigned int source, unsigned int destination) = 0;
    // Client-side arrays of count vertices, two floats each (texture
    // coordinates may be null), drawn with the program, values, texture and
    // blending set through the calls above; only the given arrays are read.
    virtual void drawArrays(Primitive primitive, const float* positions, const float* texCoords,
                            unsigned int count) = 0;

    // A program was linked: it is compiled now. False when it does not
    // compile or link; the backend logs the driver's reason in one line.
    virtual bool compileProgram(CCGLProgram& program) = 0;

    // The texture's pixels were set; it gets its name now.
    virtual void textureLoaded(CCTexture2D& texture) = 0;
};

} // namespace cocos2d
