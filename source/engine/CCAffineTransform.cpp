/*
 * Does the arithmetic of 2D affine transforms on points, sizes and rectangles, and derives new
 * transforms from given ones. Each function returns a new value and leaves its arguments as they
 * were, so calls can be nested.
 */
#include "CCAffineTransform.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

CCPoint CCPointApplyAffineTransform(const CCPoint& p, const CCAffineTransform& t) {
    return CCPoint(t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty);
}

CCSize CCSizeApplyAffineTransform(const CCSize& s, const CCAffineTransform& t) {
    return CCSize(t.a * s.width + t.c * s.height, t.b * s.width + t.d * s.height);
}

CCRect CCRectApplyAffineTransform(const CCRect& r, const CCAffineTransform& t) {
    const CCPoint p1 = CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMinY()), t);
    const CCPoint p2 = CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMinY()), t);
    const CCPoint p3 = CCPointApplyAffineTransform(CCPoint(r.getMinX(), r.getMaxY()), t);
    const CCPoint p4 = CCPointApplyAffineTransform(CCPoint(r.getMaxX(), r.getMaxY()), t);
    // Any corner can become the extreme one, so all four are compared: a 4 by 2 box at the origin,
    // turned by 90 degrees, spans x from -2 to 0 and y from 0 to 4.
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return CCRect(minX, minY, maxX - minX, maxY - minY);
}

CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty) {
    // The offset goes through the linear part of t: under a scale of 2, moving by 5 adds 10 to tx.
    return {t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& t, float angle) {
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    return {t.a * c + t.c * s, t.b * c + t.d * s, t.c * c - t.a * s, t.d * c - t.b * s, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy) {
    return {t.a * sx, t.b * sx, t.c * sy, t.d * sy, t.tx, t.ty};
}

CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2) {
    return t1.a == t2.a && t1.b == t2.b && t1.c == t2.c && t1.d == t2.d && t1.tx == t2.tx && t1.ty == t2.ty;
}

CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t) {
    const float det = t.a * t.d - t.b * t.c;
    if (det == 0.0f) return t;
    // With a scale of 2 and tx 10, det is 4 and k is 0.25, which gives a = 0.5 and tx = -5, so x =
    // 10 maps back to 0.
    const float k = 1.0f / det;
    return {
        k * t.d, -k * t.b, -k * t.c, k * t.a, k * (t.c * t.ty - t.d * t.tx), k * (t.b * t.tx - t.a * t.ty)};
}

} // namespace cocos2d
