/*
 * Keeps three matrix stacks and applies each change to the top of the chosen one. The kmGL
 * functions build a matrix where needed and pass it to the single shared instance, so the chosen
 * mode and the stacks are state common to all their callers. Pushes and pops must balance within a
 * mode. No stack is ever empty, which is what lets the top be read without a check.
 */
#include "CCMatrixStack.h"

#include "DebugLog.h"

namespace cocos2d {

namespace {
constexpr float kRadiansPerDegree = 0.01745329252f;
} // namespace

CCMatrixStack* CCMatrixStack::shared() {
    static CCMatrixStack stacks;
    return &stacks;
}

CCMatrixStack::CCMatrixStack() {
    reset();
}

void CCMatrixStack::reset() {
    kmMat4 identity;
    kmMat4Identity(&identity);
    for (auto& matrices : m_stacks)
        matrices.assign(1, identity);
    m_mode = KM_GL_MODELVIEW;
}

void CCMatrixStack::setMode(unsigned int mode) {
    // An unknown mode leaves the previous one chosen, so m_mode is always a valid index for the
    // unchecked stack lookup.
    if (mode < KM_GL_MODELVIEW || mode > KM_GL_TEXTURE) {
        debugLog("[CCMatrixStack] - unknown matrix mode 0x%x", mode);
        return;
    }
    m_mode = mode;
}

void CCMatrixStack::push() {
    std::vector<kmMat4>& matrices = stack(m_mode);
    // The new top starts as a copy, so later changes leave the matrix below intact for pop to
    // bring back.
    matrices.push_back(matrices.back());
}

void CCMatrixStack::pop() {
    std::vector<kmMat4>& matrices = stack(m_mode);
    if (matrices.size() == 1) {
        debugLog("[CCMatrixStack] - pop of the last matrix");
        return;
    }
    matrices.pop_back();
}

void CCMatrixStack::load(const kmMat4& matrix) {
    stack(m_mode).back() = matrix;
}

void CCMatrixStack::multiply(const kmMat4& matrix) {
    kmMat4& current = stack(m_mode).back();
    // The output is also the left operand, so kmMat4Multiply must cope with writing over its
    // input.
    kmMat4Multiply(&current, &current, &matrix);
}

const kmMat4& CCMatrixStack::top(unsigned int mode) const {
    return stack(mode).back();
}

std::vector<kmMat4>& CCMatrixStack::stack(unsigned int mode) {
    // The modes are consecutive: KM_GL_TEXTURE, 0x1702, minus 0x1700 gives index 2.
    return m_stacks[mode - KM_GL_MODELVIEW];
}

const std::vector<kmMat4>& CCMatrixStack::stack(unsigned int mode) const {
    // The mode comes straight from the caller of top here, so an unknown one falls back to the
    // model-view stack.
    return m_stacks[mode >= KM_GL_MODELVIEW && mode <= KM_GL_TEXTURE ? mode - KM_GL_MODELVIEW : 0];
}

void kmGLMatrixMode(unsigned int mode) {
    CCMatrixStack::shared()->setMode(mode);
}
void kmGLPushMatrix() {
    CCMatrixStack::shared()->push();
}
void kmGLPopMatrix() {
    CCMatrixStack::shared()->pop();
}

void kmGLLoadIdentity() {
    kmMat4 identity;
    CCMatrixStack::shared()->load(*kmMat4Identity(&identity));
}

void kmGLLoadMatrix(const kmMat4* matrix) {
    CCMatrixStack::shared()->load(*matrix);
}
void kmGLMultMatrix(const kmMat4* matrix) {
    CCMatrixStack::shared()->multiply(*matrix);
}

void kmGLTranslatef(float x, float y, float z) {
    kmMat4 translation;
    // Multiplying on the right makes the latest call act on points first: after a translation by
    // 10 and a scale by 2, x = 3 becomes 3 × 2 + 10 = 16.
    CCMatrixStack::shared()->multiply(*kmMat4Translation(&translation, x, y, z));
}

void kmGLRotatef(float degrees, float x, float y, float z) {
    kmMat4 rotation;
    CCMatrixStack::shared()->multiply(
        *kmMat4RotationAxisAngle(&rotation, x, y, z, degrees * kRadiansPerDegree));
}

void kmGLScalef(float x, float y, float z) {
    kmMat4 scaling;
    CCMatrixStack::shared()->multiply(*kmMat4Scaling(&scaling, x, y, z));
}

void kmGLGetMatrix(unsigned int mode, kmMat4* out) {
    *out = CCMatrixStack::shared()->top(mode);
}

} // namespace cocos2d
