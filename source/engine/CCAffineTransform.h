#pragma once

#include "CCPoint.h"
#include "CCRect.h"
#include "CCSize.h"

namespace cocos2d {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct CCAffineTransform {
    float a, b, c, d;
    float tx, ty;
};

inline constexpr CCAffineTransform CCAffineTransformMake(float a, float b, float c, float d, float tx,
                                                         float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}
inline constexpr CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx,
                                                           float ty) {
    return CCAffineTransform{a, b, c, d, tx, ty};
}

inline constexpr CCAffineTransform CCAffineTransformIdentity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t);
// The linear part only: no translation.
CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t);
// The bounding box of the four transformed corners.
CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t);

// The following three return a transform that first translates, rotates
// (radians, counter-clockwise) or scales a point, then applies t.
CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle);
CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
// t1 applied first, then t2.
CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
// Exact equality of all six values.
bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
// The inverse; a singular transform (determinant 0) is returned unchanged.
CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

} // namespace cocos2d
