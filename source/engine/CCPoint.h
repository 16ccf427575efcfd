#pragma once

// A 2D point or vector in scene points: the class with its operations and
// the ccp* free functions.

namespace cocos2d {

class CCPoint {
public:
    float x = 0.0f;
    float y = 0.0f;

    constexpr CCPoint() = default;
    constexpr CCPoint(float px, float py) : x(px), y(py) {}

    void setPoint(float px, float py) {
        x = px;
        y = py;
    }

    constexpr CCPoint operator+(const CCPoint& o) const { return CCPoint(x + o.x, y + o.y); }
    constexpr CCPoint operator-(const CCPoint& o) const { return CCPoint(x - o.x, y - o.y); }
    constexpr CCPoint operator-() const { return CCPoint(-x, -y); }
    constexpr CCPoint operator*(float s) const { return CCPoint(x * s, y * s); }
    constexpr CCPoint operator/(float s) const { return CCPoint(x / s, y / s); }
    CCPoint& operator+=(const CCPoint& o) { return *this = *this + o; }
    CCPoint& operator-=(const CCPoint& o) { return *this = *this - o; }
    CCPoint& operator*=(float s) { return *this = *this * s; }

    // Equal within FLT_EPSILON per component; operator== means the same.
    bool equals(const CCPoint& o) const;
    bool operator==(const CCPoint& o) const { return equals(o); }
    bool operator!=(const CCPoint& o) const { return !equals(o); }
    // Each component of o lies in [component - tolerance, component + tolerance].
    bool fuzzyEquals(const CCPoint& o, float tolerance) const;

    float getLength() const;
    float length() const { return getLength(); }
    constexpr float getLengthSq() const { return x * x + y * y; }
    float getDistance(const CCPoint& o) const { return (*this - o).getLength(); }
    // The angle of the vector in radians, atan2(y, x).
    float getAngle() const;
    // The signed angle in radians that turns this vector onto o,
    // counter-clockwise positive, in (-pi, pi]; 0 when below FLT_EPSILON.
    float getAngle(const CCPoint& o) const;
    constexpr float dot(const CCPoint& o) const { return x * o.x + y * o.y; }
    constexpr float cross(const CCPoint& o) const { return x * o.y - y * o.x; }
    // The unit vector in this direction; the zero vector stays zero.
    CCPoint normalize() const;
    // This point rotated about pivot by angle radians, counter-clockwise.
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;

    // (cos a, sin a).
    static CCPoint forAngle(float a);
};

inline constexpr CCPoint operator*(float s, const CCPoint& p) {
    return p * s;
}

inline constexpr CCPoint CCPointZero{0.0f, 0.0f};

inline constexpr CCPoint ccp(float x, float y) {
    return CCPoint(x, y);
}
inline constexpr CCPoint CCPointMake(float x, float y) {
    return CCPoint(x, y);
}
inline constexpr CCPoint ccpAdd(const CCPoint& a, const CCPoint& b) {
    return a + b;
}
inline constexpr CCPoint ccpSub(const CCPoint& a, const CCPoint& b) {
    return a - b;
}
inline constexpr CCPoint ccpMult(const CCPoint& p, float s) {
    return p * s;
}
inline constexpr CCPoint ccpNeg(const CCPoint& p) {
    return -p;
}
inline constexpr float ccpDot(const CCPoint& a, const CCPoint& b) {
    return a.dot(b);
}
inline constexpr float ccpCross(const CCPoint& a, const CCPoint& b) {
    return a.cross(b);
}
inline constexpr float ccpLengthSQ(const CCPoint& p) {
    return p.getLengthSq();
}
inline float ccpLength(const CCPoint& p) {
    return p.getLength();
}
inline CCPoint ccpNormalize(const CCPoint& p) {
    return p.normalize();
}
inline float ccpDistance(const CCPoint& a, const CCPoint& b) {
    return a.getDistance(b);
}
inline CCPoint ccpRotateByAngle(const CCPoint& p, const CCPoint& pivot, float angle) {
    return p.rotateByAngle(pivot, angle);
}
inline CCPoint ccpForAngle(float a) {
    return CCPoint::forAngle(a);
}
inline float ccpToAngle(const CCPoint& p) {
    return p.getAngle();
}
inline bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float tolerance) {
    return a.fuzzyEquals(b, tolerance);
}

// The infinite lines A-B and C-D meet at A + s·(B - A) = C + t·(D - C).
// Returns false only when the lines are parallel and distinct, or when A == B
// or C == D (no line). Collinear lines return true with t = 0 and s the
// parameter of C along A-B, so both parameters name the same point (C).
// s and t may be null when not wanted; they are left alone on false.
bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* s,
                      float* t);

// "{x,y}" with optional blanks; each number is read like atof, but always with
// '.' as the decimal point whatever the C locale. Text of another shape gives
// the zero point.
CCPoint CCPointFromString(const char* text);

} // namespace cocos2d
