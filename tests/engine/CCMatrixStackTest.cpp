/*
 * Checks that the matrix stack composes transforms as OpenGL does and keeps projection and model
 * view apart. The stack is shared by the whole process, so each test resets it first.
 */
#include "CCMatrixStack.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cocos2d;

namespace {

// Matrices are column-major, so elements 12 and 13 hold the translation.
CCPoint apply(const kmMat4& m, float x, float y) {
    return CCPoint(m.mat[0] * x + m.mat[4] * y + m.mat[12], m.mat[1] * x + m.mat[5] * y + m.mat[13]);
}

void expectNear(const CCPoint& actual, const CCPoint& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

kmMat4 modelView() {
    kmMat4 top;
    kmGLGetMatrix(KM_GL_MODELVIEW, &top);
    return top;
}

} // namespace

TEST(CCMatrixStack, TranslateRotateAndMultiplyComposeLikeGl) {
    CCMatrixStack::shared()->reset();
    kmGLPushMatrix();
    kmGLTranslatef(10, 0, 0);
    kmGLRotatef(90, 0, 0, 1);
    // The last call acts on the point first: (1, 0) turns to (0, 1), then moves to (10, 1).
    expectNear(apply(modelView(), 1, 0), CCPoint(10, 1));

    CCAffineTransform shift = CCAffineTransformMake(1, 0, 0, 1, 0, 5);
    kmMat4 matrix;
    CGAffineToGL(&shift, matrix.mat);
    kmGLMultMatrix(&matrix);
    // The shift (0, 5) is turned to (-5, 0) before the translation by 10, which gives (5, 0).
    expectNear(apply(modelView(), 0, 0), CCPoint(5, 0));

    kmGLPopMatrix();
    kmMat4 identity;
    kmMat4 top = modelView();
    EXPECT_TRUE(kmMat4AreEqual(&top, kmMat4Identity(&identity)));
}

TEST(CCMatrixStack, StacksAreSeparateAndTheLastMatrixCannotBePopped) {
    CCMatrixStack::shared()->reset();
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLTranslatef(1, 2, 3);
    // Popping the last matrix leaves it in place, with its z translation of 3.
    kmGLPopMatrix();
    kmMat4 projection;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    EXPECT_EQ(projection.mat[14], 3);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    EXPECT_EQ(modelView().mat[12], 0);
    kmGLLoadMatrix(&projection);
    kmGLLoadIdentity();
    EXPECT_EQ(modelView().mat[13], 0);
    // Keeps the translated projection from reaching later tests.
    CCMatrixStack::shared()->reset();
}
