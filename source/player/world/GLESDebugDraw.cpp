/*
 * Turns Box2D's debug callbacks into OpenGL draw calls. Each shape is reduced to a list of points
 * in physics units and handed to draw, which scales them by the ratio and issues one call in one
 * colour. Solid shapes take two such calls, and circles are first approximated by a polygon. The
 * shader program is looked up once at construction and retained until destruction.
 */
#include "player/world/GLESDebugDraw.h"

#include "CCDirector.h"
#include "CCDrawingBackend.h"
#include "CCGLProgram.h"
#include "CCShaderCache.h"
#include "ccGLStateCache.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kCircleSegments = 16;
// Sixteen steps of this angle make 6.283, a full turn, so it has to change together with
// kCircleSegments.
constexpr float kCircleStep = 0.3926991f;
constexpr float kAxisLength = 0.4f;

} // namespace

GLESDebugDraw::GLESDebugDraw() : GLESDebugDraw(kDefaultRatio) {}

GLESDebugDraw::GLESDebugDraw(float ratio)
    : mRatio(ratio),
      mProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_Position_uColor)),
      mColorLocation(mProgram ? mProgram->getUniformLocationForName("u_color") : -1) {
    // Held, so that a purge of the shader cache leaves it valid.
    if (mProgram) mProgram->retain();
}

GLESDebugDraw::~GLESDebugDraw() {
    if (mProgram) mProgram->release();
}

bool GLESDebugDraw::isRequested() {
    const char* value = std::getenv("QV_DEBUG_DRAW");
    // Only the exact value "1" counts; an unset variable or "true" leaves the drawing off.
    return value && std::strcmp(value, "1") == 0;
}

void GLESDebugDraw::draw(const b2Vec2* vertices, int32 count, unsigned int mode, float r, float g, float b,
                         float a) {
    if (!mProgram || count <= 0 || !CCDrawingBackend::current()) return;
    std::vector<GLfloat> points;
    points.reserve(std::size_t(count) * 2);
    for (int32 i = 0; i < count; ++i) points.insert(points.end(), {vertices[i].x * mRatio, vertices[i].y * mRatio});
    // The program has to be in use before its uniforms are set, since OpenGL applies them to the
    // current program.
    mProgram->use();
    mProgram->setUniformsForBuiltins();
    mProgram->setUniformLocationWith4f(mColorLocation, r, g, b, a);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position);
    // The points are packed x, y pairs, hence 2 components and stride 0. The vector must outlive
    // glDrawArrays, which reads through this pointer.
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points.data());
    glDrawArrays(mode, 0, count);
    CC_INCREMENT_GL_DRAWS(1);
}

void GLESDebugDraw::drawFilledAndOutlined(const b2Vec2* vertices, int32 count, const b2Color& color) {
    // The fill goes first so that the outline lies over it. A fan spreads from the first vertex,
    // which fills convex shapes such as Box2D's polygons.
    draw(vertices, count, GL_TRIANGLE_FAN, color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 0.5f);
    draw(vertices, count, GL_LINE_LOOP, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    draw(vertices, vertexCount, GL_LINE_LOOP, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    drawFilledAndOutlined(vertices, vertexCount, color);
}

namespace {

std::vector<b2Vec2> circlePoints(const b2Vec2& center, float radius) {
    std::vector<b2Vec2> points;
    points.reserve(kCircleSegments);
    for (int k = 0; k < kCircleSegments; ++k) {
        const float theta = float(k) * kCircleStep;
        points.push_back(center + radius * b2Vec2(std::cos(theta), std::sin(theta)));
    }
    return points;
}

} // namespace

void GLESDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    const std::vector<b2Vec2> points = circlePoints(center, radius);
    draw(points.data(), kCircleSegments, GL_LINE_LOOP, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) {
    const std::vector<b2Vec2> points = circlePoints(center, radius);
    drawFilledAndOutlined(points.data(), kCircleSegments, color);
    // The spoke from the centre to the rim makes the body's rotation visible.
    DrawSegment(center, center + radius * axis, color);
}

void GLESDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    const b2Vec2 points[2] = {p1, p2};
    draw(points, 2, GL_LINES, color.r, color.g, color.b, 1.0f);
}

void GLESDebugDraw::DrawTransform(const b2Transform& xf) {
    // At the default ratio of 20, an axis of 0.4 units is 8 scene points long.
    DrawSegment(xf.p, xf.p + kAxisLength * xf.q.GetXAxis(), b2Color(1, 0, 0));
    DrawSegment(xf.p, xf.p + kAxisLength * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

void GLESDebugDraw::DrawPoint(const b2Vec2& p, float size, const b2Color& color) {
    // Checked here as well as in draw, because glPointSize is itself an OpenGL call.
    if (!CCDrawingBackend::current()) return;
    glPointSize(size);
    draw(&p, 1, GL_POINTS, color.r, color.g, color.b, 1.0f);
    // The point size is global OpenGL state, so it is put back to 1 for whatever draws points
    // next.
    glPointSize(1.0f);
}
