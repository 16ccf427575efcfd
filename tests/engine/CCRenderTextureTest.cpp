/*
 * Checks that a pass into a render texture uses its own projection, that both matrix stacks are
 * restored afterwards, and that the sprite shows the result upright. The fixture loads a known
 * window projection and a shifted model-view, so anything a pass leaves behind shows up as a
 * changed matrix. The stacks are shared, hence the resets before and after each test.
 */
#include "CCRenderTexture.h"
#include "CCMatrixStack.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "SceneGraphTest.h"

using namespace cocos2d;

namespace {

kmMat4 top(unsigned int mode) {
    kmMat4 matrix;
    kmGLGetMatrix(mode, &matrix);
    return matrix;
}

// Applies a column-major matrix to a point with z = 0; mat[12] and mat[13] hold the translation.
// There is no divide by w, so it suits matrices without perspective.
CCPoint project(const kmMat4& m, float x, float y) {
    return CCPoint(m.mat[0] * x + m.mat[4] * y + m.mat[12], m.mat[1] * x + m.mat[5] * y + m.mat[13]);
}

class CCRenderTextureTest : public SceneGraphTest {
protected:
    void SetUp() override {
        SceneGraphTest::SetUp();
        CCMatrixStack::shared()->reset();
        // The window projection: 0..1136 × 0..640 onto -1..1.
        kmMat4 scale, shift, window;
        // The scaling acts first, then the shift: x = 1136 becomes 2 and then 1, while x = 0 ends
        // at -1.
        kmMat4Multiply(&window, kmMat4Translation(&shift, -1, -1, 0),
                       kmMat4Scaling(&scale, 2.0f / 1136, 2.0f / 640, 1));
        kmGLMatrixMode(KM_GL_PROJECTION);
        kmGLLoadMatrix(&window);
        kmGLMatrixMode(KM_GL_MODELVIEW);
        kmGLTranslatef(5, 6, 0);
    }
    void TearDown() override {
        CCMatrixStack::shared()->reset();
        SceneGraphTest::TearDown();
    }
};

} // namespace

TEST_F(CCRenderTextureTest, PassKeepsTheModelViewMapsWindowPointsToPixelsAndRestoresBoth) {
    CCRenderTexture* target = CCRenderTexture::create(100, 50);
    ASSERT_NE(target->getSprite(), nullptr);
    EXPECT_EQ(target->getSprite()->getContentSize(), CCSize(100, 50));
    const kmMat4 modelView = top(KM_GL_MODELVIEW), projection = top(KM_GL_PROJECTION);

    target->beginWithClear(0, 0, 0, 0);
    EXPECT_TRUE(target->isDrawing());
    kmMat4 inside = top(KM_GL_MODELVIEW);
    EXPECT_TRUE(kmMat4AreEqual(&inside, &modelView));
    const kmMat4 pass = top(KM_GL_PROJECTION);
    for (const CCPoint& corner : {CCPoint(0, 0), CCPoint(100, 50)}) {
        const CCPoint ndc = project(pass, corner.x, corner.y);
        EXPECT_NEAR(ndc.x, corner.x == 0 ? -1 : 1, 1e-5f);
        EXPECT_NEAR(ndc.y, corner.y == 0 ? -1 : 1, 1e-5f);
    }
    // Leaves the model-view changed on purpose, as end() has to undo it.
    kmGLTranslatef(40, 0, 0);
    kmGLRotatef(30, 0, 0, 1);
    target->end();

    kmMat4 after = top(KM_GL_MODELVIEW), restored = top(KM_GL_PROJECTION);
    EXPECT_TRUE(kmMat4AreEqual(&after, &modelView));
    EXPECT_TRUE(kmMat4AreEqual(&restored, &projection));
    target->end();
    after = top(KM_GL_MODELVIEW);
    EXPECT_TRUE(kmMat4AreEqual(&after, &modelView)) << "a second end pops nothing";
}

TEST_F(CCRenderTextureTest, ZeroAndNegativeSizesGiveAnEmptyTextureThatStillWorks) {
    for (const auto& size : {std::pair<int, int>(0, 0), std::pair<int, int>(-30, 20)}) {
        CCRenderTexture* target = CCRenderTexture::create(size.first, size.second);
        ASSERT_NE(target->getSprite(), nullptr);
        EXPECT_EQ(target->getSprite()->getContentSize().width, 0);
        target->begin();
        target->end();
        EXPECT_FALSE(target->isDrawing());
    }
}

TEST_F(CCRenderTextureTest, ItsSpriteShowsTheTextureUprightFromBottomUpRows) {
    CCRenderTexture* target = CCRenderTexture::create(8, 4);
    const ccV3F_C4B_T2F_Quad& quad = target->getSprite()->getQuad();
    // Rows are stored bottom first, so v = 0 belongs to the lower edge; swapped, the picture would
    // stand on its head.
    EXPECT_EQ(quad.bl.texCoords.v, 0);
    EXPECT_EQ(quad.tl.texCoords.v, 1);
    EXPECT_TRUE(target->getSprite()->getTexture()->hasRowsFromBottom());
    EXPECT_EQ(target->getSprite()->getParent(), target);
}
