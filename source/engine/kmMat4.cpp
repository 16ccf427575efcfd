/*
 * Builds, multiplies and compares 4x4 float matrices and converts them to and from 2D affine
 * transforms. Elements are stored column by column, so row r of column c is at c * 4 + r and a
 * translation sits in 12 to 14. The builders start from the identity, overwrite the elements they
 * need and return out.
 */
#include "kmMat4.h"

#include <cmath>
#include <cstring>

namespace cocos2d {

kmMat4* kmMat4Identity(kmMat4* out) {
    std::memset(out->mat, 0, sizeof out->mat);
    out->mat[0] = out->mat[5] = out->mat[10] = out->mat[15] = 1.0f;
    return out;
}

// The result applies b first, then a. It is collected in a local matrix, so out may be the same
// object as a or b.
kmMat4* kmMat4Multiply(kmMat4* out, const kmMat4* a, const kmMat4* b) {
    kmMat4 product;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a->mat[k * 4 + row] * b->mat[column * 4 + k];
            product.mat[column * 4 + row] = sum;
        }
    }
    *out = product;
    return out;
}

kmMat4* kmMat4Translation(kmMat4* out, float x, float y, float z) {
    kmMat4Identity(out);
    out->mat[12] = x;
    out->mat[13] = y;
    out->mat[14] = z;
    return out;
}

kmMat4* kmMat4Scaling(kmMat4* out, float x, float y, float z) {
    kmMat4Identity(out);
    out->mat[0] = x;
    out->mat[5] = y;
    out->mat[10] = z;
    return out;
}

// The axis is normalised first, and a zero axis gives the identity. A quarter turn about z sets
// element 1 to 1 and element 4 to -1, which takes the x axis to the y axis.
kmMat4* kmMat4RotationAxisAngle(kmMat4* out, float x, float y, float z, float radians) {
    kmMat4Identity(out);
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f) return out;
    x /= length;
    y /= length;
    z /= length;
    const float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    const float rows[3][3] = {{t * x * x + c, t * x * y - s * z, t * x * z + s * y},
                              {t * x * y + s * z, t * y * y + c, t * y * z - s * x},
                              {t * x * z - s * y, t * y * z + s * x, t * z * z + c}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out->mat[column * 4 + row] = rows[row][column];
    return out;
}

// Compares bytes, so 0.0 and -0.0 count as different.
bool kmMat4AreEqual(const kmMat4* a, const kmMat4* b) {
    return std::memcmp(a->mat, b->mat, sizeof a->mat) == 0;
}

// Gives x' = a * x + c * y + tx and y' = b * x + d * y + ty, with z unchanged.
void CGAffineToGL(const CCAffineTransform* t, float* m) {
    const float matrix[16] = {t->a, t->b, 0, 0, t->c, t->d, 0, 0, 0, 0, 1, 0, t->tx, t->ty, 0, 1};
    std::memcpy(m, matrix, sizeof matrix);
}

// Reads back the six elements CGAffineToGL() fills from the transform and drops the rest.
void GLToCGAffine(const float* m, CCAffineTransform* t) {
    *t = CCAffineTransform{m[0], m[1], m[4], m[5], m[12], m[13]};
}

} // namespace cocos2d
