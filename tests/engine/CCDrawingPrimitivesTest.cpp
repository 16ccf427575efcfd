/*
 * Checks that rectangle calls arrive at the installed renderer as polygons, and that the cached GL
 * state reflects the calls that set it. RecordingRenderer copies each polygon, so the vertices can
 * be read after the drawing call has returned. The renderer, the drawing colour and the cached
 * state are shared by the whole process, so the tests put them back when done.
 */
#include "CCDrawingPrimitives.h"
#include "ccGLStateCache.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

struct Drawn {
    std::vector<CCPoint> vertices;
    ccColor4F colour;
    bool filled;
};

class RecordingRenderer : public CCPrimitiveRenderer {
public:
    void drawPolygon(const std::vector<CCPoint>& vertices, const ccColor4F& colour, bool filled) override {
        drawn.push_back({vertices, colour, filled});
    }
    std::vector<Drawn> drawn;
};

} // namespace

TEST(CCDrawingPrimitives, RectanglesReachTheRendererInTheirColours) {
    RecordingRenderer renderer;
    ccDrawSetRenderer(&renderer);
    ccDrawColor4F(0.75f, 0.75f, 0.75f, 0.75f);
    ccDrawRect(CCPoint(-200, -2), CCPoint(200, 2));
    ccDrawSolidRect(CCPoint(-200, -2), CCPoint(0, 2), ccc4f(0.75f, 0.75f, 0.75f, 0.75f));
    // The renderer is a local object and must be detached before it goes out of scope. The
    // rectangle drawn next has nowhere to go and is dropped, so the count stays at 2.
    ccDrawSetRenderer(nullptr);
    ccDrawRect(CCPoint(0, 0), CCPoint(1, 1));
    ccDrawColor4F(1, 1, 1, 1);

    ASSERT_EQ(renderer.drawn.size(), 2u);
    // The corners run from the first point along the bottom edge and back along the top, and the
    // first one is not repeated at the end.
    const std::vector<CCPoint> outline{CCPoint(-200, -2), CCPoint(200, -2), CCPoint(200, 2),
                                       CCPoint(-200, 2)};
    EXPECT_EQ(renderer.drawn[0].vertices, outline);
    EXPECT_FALSE(renderer.drawn[0].filled);
    EXPECT_EQ(renderer.drawn[0].colour, ccc4f(0.75f, 0.75f, 0.75f, 0.75f));
    EXPECT_EQ(renderer.drawn[1].vertices[2], CCPoint(0, 2));
    EXPECT_TRUE(renderer.drawn[1].filled);
}

TEST(ccGLStateCache, StartsWithPremultipliedBlendingAndRecordsWhatDrawsSet) {
    // Earlier drawing in the same process may have changed the cache, so the defaults can be
    // checked only after a reset.
    ccGLInvalidateStateCache();
    EXPECT_EQ(ccGLCurrentState().blendSource, CC_GL_ONE);
    EXPECT_EQ(ccGLCurrentState().blendDestination, CC_GL_ONE_MINUS_SRC_ALPHA);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    ccGLBindTexture2D(7);
    ccGLBlendFunc(CC_GL_SRC_ALPHA, CC_GL_ONE);
    // Position is bit 1 and texture coordinates are bit 4, which together make 5.
    EXPECT_EQ(ccGLCurrentState().vertexAttribs, 5u);
    EXPECT_EQ(ccGLCurrentState().boundTexture, 7u);
    EXPECT_EQ(ccGLCurrentState().blendDestination, CC_GL_ONE);
    ccGLInvalidateStateCache();
    EXPECT_EQ(ccGLCurrentState().boundTexture, 0u);
}
