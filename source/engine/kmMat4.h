#pragma once

#include "CCAffineTransform.h"

namespace cocos2d {

// A 4×4 matrix in column order: mat[column * 4 + row], as GL takes it.
struct kmMat4 {
    float mat[16];
};

kmMat4* kmMat4Identity(kmMat4* out);
// out = a · b; out may be a or b.
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b);
kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z);
kmMat4* kmMat4Scaling(kmMat4* out, float x, float y, float z);
// Counter-clockwise by the angle (radians) about the axis; a zero axis gives the identity.
kmMat4* kmMat4RotationAxisAngle(kmMat4* out, float x, float y, float z, float radians);
bool kmMat4AreEqual(const kmMat4* a, const kmMat4* b);

// The 2-D transform as a 4×4 matrix, and back.
void CGAffineToGL(const CCAffineTransform* transform, float* matrix);
void GLToCGAffine(const float* matrix, CCAffineTransform* transform);

} // namespace cocos2d
