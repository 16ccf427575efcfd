#pragma once

#include <box2d/box2d.h>

namespace cocos2d {
class CCGLProgram;
}

// Draws a Box2D world's debug data (shapes, joints) with the position-only
// shader, one colour per primitive, in the space of the current model-view
// matrix: points are physics units times the ratio. Without a drawing
// backend (headless) it draws nothing.
class GLESDebugDraw : public b2Draw {
public:
    // Scene points per physics unit.
    static constexpr float kDefaultRatio = 20.0f;

    GLESDebugDraw();
    explicit GLESDebugDraw(float ratio);
    ~GLESDebugDraw() override;

    // Whether the developer switch QV_DEBUG_DRAW=1 asks for the debug data.
    static bool isRequested();

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    // The fill in half the colour at half opacity, then the outline in the colour.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    // The x axis in red and the y axis in green, 0.4 units long.
    void DrawTransform(const b2Transform& xf) override;
    // A square dot of that size in pixels.
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    float getRatio() const { return mRatio; }

private:
    void draw(const b2Vec2* vertices, int32 count, unsigned int mode, float r, float g, float b, float a);
    void drawFilledAndOutlined(const b2Vec2* vertices, int32 count, const b2Color& color);

    float mRatio;
    cocos2d::CCGLProgram* mProgram;
    int mColorLocation;
};
