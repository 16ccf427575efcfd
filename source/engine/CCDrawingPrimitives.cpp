/*
 * Turns rectangles into four-point polygons for the renderer that is set; outlines take the shared
 * current colour, solid ones bring their own and leave it unchanged.
 */
#include "CCDrawingPrimitives.h"

namespace cocos2d {

namespace {

CCPrimitiveRenderer* s_renderer = nullptr;
ccColor4F s_colour{1, 1, 1, 1};

std::vector<CCPoint> corners(const CCPoint& origin, const CCPoint& destination) {
    // Goes round the edge, not across: (0,0) and (4,3) give (0,0), (4,0), (4,3), (0,3).
    return {origin, CCPoint(destination.x, origin.y), destination, CCPoint(origin.x, destination.y)};
}

void draw(const std::vector<CCPoint>& vertices, const ccColor4F& colour, bool filled) {
    if (s_renderer) s_renderer->drawPolygon(vertices, colour, filled);
}

} // namespace

void ccDrawSetRenderer(CCPrimitiveRenderer* renderer) {
    s_renderer = renderer;
}

void ccDrawColor4F(float r, float g, float b, float a) {
    s_colour = ccc4f(r, g, b, a);
}

void ccDrawRect(const CCPoint& origin, const CCPoint& destination) {
    draw(corners(origin, destination), s_colour, false);
}

void ccDrawSolidRect(const CCPoint& origin, const CCPoint& destination, const ccColor4F& colour) {
    draw(corners(origin, destination), colour, true);
}

} // namespace cocos2d
