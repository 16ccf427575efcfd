#pragma once

#include "kmMat4.h"

#include <vector>

namespace cocos2d {

enum {
    KM_GL_MODELVIEW = 0x1700,
    KM_GL_PROJECTION = 0x1701,
    KM_GL_TEXTURE = 0x1702,
};

// The model-view, projection and texture matrix stacks that drawing reads
// (the backend loads the tops into its shaders). Each starts with the
// identity; the kmGL functions below work on the shared stacks, on the
// stack chosen by kmGLMatrixMode.
class CCMatrixStack {
public:
    static CCMatrixStack* shared();

    CCMatrixStack();
    // Back to one identity matrix per stack, model-view chosen.
    void reset();

    void setMode(unsigned int mode);
    void push();
    // The last matrix stays; popping it is refused with a log line.
    void pop();
    void load(const kmMat4& matrix);
    // Current = current · matrix.
    void multiply(const kmMat4& matrix);
    const kmMat4& top(unsigned int mode) const;

private:
    std::vector<kmMat4>& stack(unsigned int mode);
    const std::vector<kmMat4>& stack(unsigned int mode) const;

    std::vector<kmMat4> m_stacks[3];
    unsigned int m_mode = KM_GL_MODELVIEW;
};

void kmGLMatrixMode(unsigned int mode);
void kmGLPushMatrix();
void kmGLPopMatrix();
void kmGLLoadIdentity();
void kmGLLoadMatrix(const kmMat4* matrix);
void kmGLMultMatrix(const kmMat4* matrix);
void kmGLTranslatef(float x, float y, float z);
// Degrees, counter-clockwise about the axis.
void kmGLRotatef(float degrees, float x, float y, float z);
void kmGLScalef(float x, float y, float z);
// The top of the stack of the mode.
void kmGLGetMatrix(unsigned int mode, kmMat4* out);

} // namespace cocos2d
