/*
 * Implements the vector operations that need roots or trigonometry, line intersection, and the
 * parsing of braced number pairs. The parser is layered: a field is cut at its delimiter, its
 * number is read without the locale, and two fields make a pair. The caller's pointer moves past
 * the closing brace only on success, so pairs can be read in sequence, and the caller checks what
 * follows.
 */
#include "CCPoint.h"

#include "CCGeometryParse.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace cocos2d {

// The tolerance is absolute: from magnitude 1 upwards neighbouring floats are at least FLT_EPSILON
// apart, so this becomes exact equality. An infinite component never equals itself, because inf -
// inf is NaN.
bool CCPoint::equals(const CCPoint& o) const {
    return std::fabs(x - o.x) < FLT_EPSILON && std::fabs(y - o.y) < FLT_EPSILON;
}

bool CCPoint::fuzzyEquals(const CCPoint& o, float tolerance) const {
    return x - tolerance <= o.x && o.x <= x + tolerance && y - tolerance <= o.y && o.y <= y + tolerance;
}

float CCPoint::getLength() const {
    return std::sqrt(x * x + y * y);
}

float CCPoint::getAngle() const {
    return std::atan2(y, x);
}

float CCPoint::getAngle(const CCPoint& o) const {
    // A zero vector stays zero here, so both products are 0 and so is the angle.
    const CCPoint a = normalize();
    const CCPoint b = o.normalize();
    const float angle = std::atan2(a.cross(b), a.dot(b));
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

CCPoint CCPoint::normalize() const {
    const float len = getLength();
    if (len == 0.0f) return CCPointZero;
    return CCPoint(x / len, y / len);
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const CCPoint v = *this - pivot;
    return CCPoint(pivot.x + v.x * c - v.y * s, pivot.y + v.x * s + v.y * c);
}

CCPoint CCPoint::forAngle(float a) {
    return CCPoint(std::cos(a), std::sin(a));
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* s,
                      float* t) {
    const CCPoint r = B - A;
    const CCPoint q = D - C;
    if (r.getLengthSq() == 0.0f || q.getLengthSq() == 0.0f) return false;
    const CCPoint ac = C - A;
    const float denom = r.cross(q);
    if (denom == 0.0f) {
        if (ac.cross(r) != 0.0f) return false; // parallel, distinct
        // C projected onto A-B: for A (0,0), B (4,0), C (2,0) this is 8 / 16 = 0.5.
        if (s) *s = ac.dot(r) / r.getLengthSq();
        if (t) *t = 0.0f;
        return true;
    }
    // Crossing the line equation with q removes t, and with r removes s. For A (0,0), B (2,0), C
    // (1,-1), D (1,1), denom is 4 and both parameters are 2 / 4 = 0.5, the point (1,0).
    if (s) *s = ac.cross(q) / denom;
    if (t) *t = ac.cross(r) / denom;
    return true;
}

namespace detail {

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool onlyBlanksRemain(const char* text) {
    while (isBlank(*text))
        ++text;
    return *text == '\0';
}

namespace {

// atof over [begin, end) without the C locale.
float readNumber(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin))
        ++begin;
    // from_chars rejects a leading plus, so it is skipped here; a second sign must then be
    // refused, or "+-5" would read as -5.
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && (*begin == '-' || *begin == '+')) return 0.0f;
    }
    float value = 0.0f;
    const auto res = std::from_chars(begin, end, value);
    if (res.ec == std::errc()) return value;
    // This error covers both too large and too small, so a double tells them apart: 1e39 becomes
    // infinity, 1e-50 rounds to 0.
    if (res.ec == std::errc::result_out_of_range) {
        double wide = 0.0;
        const auto wideRes = std::from_chars(begin, end, wide);
        if (wideRes.ec != std::errc()) return 0.0f;
        if (std::fabs(wide) > FLT_MAX) return std::copysign(std::numeric_limits<float>::infinity(), wide);
        return static_cast<float>(wide);
    }
    return 0.0f;
}

// A field ends at the first comma, brace or the end of the text, which must be
// the delimiter.
bool readField(const char*& text, char delimiter, float& out) {
    const char* begin = text;
    const char* p = text;
    while (*p != '\0' && *p != ',' && *p != '{' && *p != '}')
        ++p;
    if (*p != delimiter) return false;
    const char* q = begin;
    while (q < p && isBlank(*q))
        ++q;
    // A blank field fails the parse, but text that is no number reads as 0: "{,2}" is refused,
    // "{a,2}" gives (0, 2).
    if (q == p) return false;
    out = readNumber(begin, p);
    text = p + 1;
    return true;
}

} // namespace

bool parseBracedPair(const char*& text, float& first, float& second) {
    const char* p = text;
    while (isBlank(*p))
        ++p;
    if (*p != '{') return false;
    ++p;
    float a = 0.0f;
    float b = 0.0f;
    if (!readField(p, ',', a) || !readField(p, '}', b)) return false;
    first = a;
    second = b;
    text = p;
    return true;
}

} // namespace detail

CCPoint CCPointFromString(const char* text) {
    if (!text) return CCPointZero;
    float x = 0.0f;
    float y = 0.0f;
    if (!detail::parseBracedPair(text, x, y) || !detail::onlyBlanksRemain(text)) return CCPointZero;
    return CCPoint(x, y);
}

} // namespace cocos2d
