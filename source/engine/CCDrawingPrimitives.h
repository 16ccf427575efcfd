#pragma once

#include "CCGeometry.h"
#include "ccTypes.h"

#include <vector>

namespace cocos2d {

// Where the primitives go: the backend draws each polygon through the
// current matrix stacks; headless there is none and nothing is drawn.
class CCPrimitiveRenderer {
public:
    virtual ~CCPrimitiveRenderer() = default;
    // Points in the current model-view space; an outline is closed.
    virtual void drawPolygon(const std::vector<CCPoint>& vertices, const ccColor4F& colour, bool filled) = 0;
};

// The renderer is not owned; null (the start) draws nothing.
void ccDrawSetRenderer(CCPrimitiveRenderer* renderer);

// The colour of the outlines drawn after it; opaque white at the start.
void ccDrawColor4F(float r, float g, float b, float a);
// The outline of the rectangle with opposite corners origin and destination.
void ccDrawRect(const CCPoint& origin, const CCPoint& destination);
void ccDrawSolidRect(const CCPoint& origin, const CCPoint& destination, const ccColor4F& colour);

} // namespace cocos2d
