/*
 * Pins down the geometry types, the text parsers for points, sizes and rectangles, the affine
 * transforms and the colour conversions. Parsing and rectangle predicates run from tables, and a
 * failure prints the input so that the row can be found. Plain arithmetic is compared exactly or
 * within float rounding, while results that go through an angle or an inverse get an explicit
 * tolerance. The tests share only constants, except that the locale test changes process-wide
 * state and has to put it back.
 */
#include "CCGeometry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kPi = 3.14159265358979f;

struct PairCase {
    const char* text;
    float a, b;
};

// The shape of the text decides first: a wrong brace or comma, or an empty component, zeroes both
// values, so "{1,}" gives (0, 0) and not (1, 0). Once the shape is right, each component is read
// by itself, so "{abc,3}" loses only its first value.
const PairCase kPairCases[] = {
    {"{1,2}", 1, 2},
    {"{1.5,-2.25}", 1.5f, -2.25f},
    {"  { 3 , 4 }  ", 3, 4},
    {"{\t-0.5,\t+7}", -0.5f, 7},
    {"{1e2,2.5E-1}", 100, 0.25f},
    {"{.5,5.}", 0.5f, 5},
    {"{12px,3}", 12, 3}, // like atof: the longest number
    {"{abc,3}", 0, 3},   // like atof: no number gives 0
    {"", 0, 0},
    {"garbage", 0, 0},
    {"1,2", 0, 0},
    {"{1}", 0, 0},
    {"{1,}", 0, 0},
    {"{,2}", 0, 0},
    {"{1, }", 0, 0},
    {"{1,2", 0, 0},
    {"{1,2,3}", 0, 0},
    {"{1,2} tail", 0, 0},
    {"{{1,2}}", 0, 0},
};

TEST(CCGeometryParse, PointsAndSizesFromText) {
    for (const auto& c : kPairCases) {
        const CCPoint p = CCPointFromString(c.text);
        EXPECT_FLOAT_EQ(p.x, c.a) << c.text;
        EXPECT_FLOAT_EQ(p.y, c.b) << c.text;
        const CCSize s = CCSizeFromString(c.text);
        EXPECT_FLOAT_EQ(s.width, c.a) << c.text;
        EXPECT_FLOAT_EQ(s.height, c.b) << c.text;
    }
    EXPECT_EQ(CCPointFromString(nullptr), CCPointZero);
    EXPECT_EQ(CCSizeFromString(nullptr), CCSizeZero);
    // 1e40 is beyond the float range (about 3.4e38), so it becomes infinity; it is neither clamped
    // nor rejected.
    EXPECT_TRUE(std::isinf(CCPointFromString("{1e40,0}").x));
}

struct RectCase {
    const char* text;
    CCRect expected;
};

// The same all-or-nothing rule holds for rectangles: "{{1,2},{3}}" does not keep its good first
// pair but gives the default rectangle.
const RectCase kRectCases[] = {
    {"{{1,2},{3,4}}", {1, 2, 3, 4}},
    {"{{-1.25,2e1},{3.5,0.125}}", {-1.25f, 20, 3.5f, 0.125f}},
    {" { { 1 , 2 } , { 3 , 4 } } ", {1, 2, 3, 4}},
    {"{{1,2},{3,4}", {}},
    {"{{1,2}{3,4}}", {}},
    {"{{1,2},{3}}", {}},
    {"{1,2,3,4}", {}},
    {"{1,2}", {}},
    {"{{1,2},{3,4},{5,6}}", {}},
    {"rect", {}},
    {"", {}},
};

TEST(CCGeometryParse, RectsFromText) {
    for (const auto& c : kRectCases) {
        const CCRect r = CCRectFromString(c.text);
        EXPECT_FLOAT_EQ(r.origin.x, c.expected.origin.x) << c.text;
        EXPECT_FLOAT_EQ(r.origin.y, c.expected.origin.y) << c.text;
        EXPECT_FLOAT_EQ(r.size.width, c.expected.size.width) << c.text;
        EXPECT_FLOAT_EQ(r.size.height, c.expected.size.height) << c.text;
    }
    EXPECT_EQ(CCRectFromString(nullptr), CCRectZero);
}

TEST(CCGeometryParse, IgnoresADecimalCommaLocale) {
    // A null name only queries the locale. The result is copied because a later setlocale call may
    // overwrite the returned string.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE"}) {
        // An installed locale is not enough: it must really use a comma, or the test would prove
        // nothing.
        if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            found = name;
            break;
        }
    }
    if (!found) {
        // A locale without a decimal comma may have been set by the loop, so the old one is
        // restored before skipping too.
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // A number reader that follows the locale would stop at the point here and give 1 instead of
    // 1.5.
    const CCPoint p = CCPointFromString("{1.5,-2.25}");
    const CCRect r = CCRectFromString("{{0.5,1.5},{2.5,3.5}}");
    // Restored before the checks, so that failure messages and later tests run under the original
    // locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_FLOAT_EQ(p.x, 1.5f) << found;
    EXPECT_FLOAT_EQ(p.y, -2.25f) << found;
    EXPECT_TRUE(r.equals(CCRectMake(0.5f, 1.5f, 2.5f, 3.5f))) << found;
}

TEST(CCPoint, ArithmeticAndComparison) {
    const CCPoint a(1, 2), b(3, -4);
    EXPECT_EQ(a + b, ccp(4, -2));
    EXPECT_EQ(ccpSub(a, b), ccp(-2, 6));
    EXPECT_EQ(ccpMult(a, 2.0f), ccp(2, 4));
    EXPECT_EQ(-a, ccpNeg(a));
    EXPECT_FLOAT_EQ(ccpDot(a, b), -5.0f);
    EXPECT_FLOAT_EQ(ccpLength(b), 5.0f);
    // The difference is (-2, 6), and 4 + 36 = 40.
    EXPECT_FLOAT_EQ(ccpDistance(a, b), std::sqrt(40.0f));
    EXPECT_TRUE(ccpNormalize(b).fuzzyEquals(ccp(0.6f, -0.8f), 1e-6f));
    // The zero vector has no length to divide by and comes back unchanged.
    EXPECT_EQ(CCPointZero.normalize(), CCPointZero);
    // Fuzzy comparison is inclusive at the tolerance, per component.
    EXPECT_TRUE(ccp(1, 1).fuzzyEquals(ccp(1.5f, 0.5f), 0.5f));
    // y differs by 0.6, which fails the test even though x, at exactly 0.5, passes.
    EXPECT_FALSE(ccp(1, 1).fuzzyEquals(ccp(1.5f, 0.4f), 0.5f));
    EXPECT_NE(a, b);
}

TEST(CCPoint, RotatesCounterClockwise) {
    EXPECT_TRUE(ccp(1, 0).rotateByAngle(CCPointZero, kPi / 2).fuzzyEquals(ccp(0, 1), 1e-6f));
    // Relative to the pivot (2, 1) the point is (1, 0); a quarter turn makes it (0, 1), and adding
    // the pivot back gives (2, 2).
    EXPECT_TRUE(ccpRotateByAngle(ccp(3, 1), ccp(2, 1), kPi / 2).fuzzyEquals(ccp(2, 2), 1e-6f));
    EXPECT_TRUE(CCPoint::forAngle(kPi / 2).fuzzyEquals(ccp(0, 1), 1e-6f));
    EXPECT_TRUE(ccpForAngle(-kPi / 2).fuzzyEquals(ccp(0, -1), 1e-6f));
    EXPECT_FLOAT_EQ(ccpToAngle(ccp(0, 2)), kPi / 2);
}

TEST(CCPoint, SignedAngleBetweenVectors) {
    struct Case {
        CCPoint from, to;
        float angle;
    };
    // The angle runs from the first vector to the second, positive counter-clockwise, and lengths
    // do not matter. It takes the short way round: (-1, -1) lies at 225°, which is reported as
    // -135°.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},
        {{0, 1}, {1, 0}, -kPi / 2},
        {{2, 0}, {-5, 0}, kPi},
        {{1, 1}, {3, 3}, 0},
        {{1, 0}, {1, 1e-8f}, 0},   // below the float epsilon
        {{0, 0}, {0, 1}, 0},       // no direction
        {{1, 0}, {-1, -1}, -3 * kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.from.getAngle(c.to), c.angle, 1e-6f) << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y;
    }
    // The table's tolerance of 1e-6 would also accept a raw angle of 1e-8, so this exact check
    // proves that tiny angles are turned into 0.
    EXPECT_EQ(ccp(1, 0).getAngle(ccp(1, 1e-8f)), 0.0f);
}

TEST(CCPoint, LineIntersection) {
    float s = -1, t = -1;
    // Crossing, beyond the first segment's end.
    ASSERT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(1, 1), ccp(0, 4), ccp(4, 0), &s, &t));
    // The first line is (s, s) and the second is x + y = 4, so they meet at (2, 2): twice the
    // first segment's length, and halfway along the second.
    EXPECT_FLOAT_EQ(s, 2.0f);
    EXPECT_FLOAT_EQ(t, 0.5f);
    // Parallel and distinct: false, parameters untouched.
    s = t = -1;
    EXPECT_FALSE(ccpLineIntersect(ccp(0, 0), ccp(1, 0), ccp(0, 1), ccp(5, 1), &s, &t));
    EXPECT_EQ(s, -1.0f);
    EXPECT_EQ(t, -1.0f);
    // Collinear: true, both parameters name C.
    ASSERT_TRUE(ccpLineIntersect(ccp(0, 0), ccp(2, 0), ccp(3, 0), ccp(5, 0), &s, &t));
    // C is (3, 0), which is 3 / 2 = 1.5 lengths along the first segment and the very start of the
    // second.
    EXPECT_FLOAT_EQ(s, 1.5f);
    EXPECT_FLOAT_EQ(t, 0.0f);
    // No line.
    EXPECT_FALSE(ccpLineIntersect(ccp(1, 1), ccp(1, 1), ccp(0, 4), ccp(4, 0), &s, &t));
}

struct RectPredicate {
    CCRect r;
    CCPoint p;
    bool contains;
    CCRect other;
    bool intersects;
};

// All edges are inclusive, for points and for rectangles. The two false rows miss by only 0.01:
// the last of them has a top edge at -5 + 4.99 = -0.01, just short of 0.
const RectPredicate kRectPredicates[] = {
    {{0, 0, 10, 10}, {5, 5}, true, {5, 5, 10, 10}, true},  // overlap
    {{0, 0, 10, 10}, {10, 10}, true, {10, 0, 5, 5}, true}, // corner point inside, touching edge
    {{0, 0, 10, 10}, {0, 0}, true, {10, 10, 5, 5}, true},  // origin inside, touching corner
    {{0, 0, 10, 10}, {10.01f, 5}, false, {10.01f, 0, 5, 5}, false},
    {{0, 0, 10, 10}, {5, -0.01f}, false, {0, -5, 10, 4.99f}, false},
    {{-5, -5, 2, 2}, {-4, -4}, true, {-20, -20, 40, 40}, true}, // inside another
};

TEST(CCRect, PredicatesTable) {
    for (const auto& c : kRectPredicates) {
        EXPECT_EQ(c.r.containsPoint(c.p), c.contains) << c.p.x << "," << c.p.y;
        EXPECT_EQ(c.r.intersectsRect(c.other), c.intersects) << c.other.origin.x << "," << c.other.origin.y;
        // Intersection must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersectsRect(c.r), c.intersects);
    }
}

TEST(CCRect, EdgesAndUnion) {
    const CCRect r = CCRectMake(1, 2, 4, 6);
    EXPECT_FLOAT_EQ(r.getMinX(), 1);
    EXPECT_FLOAT_EQ(r.getMidX(), 3);
    EXPECT_FLOAT_EQ(r.getMaxX(), 5);
    EXPECT_FLOAT_EQ(r.getMinY(), 2);
    EXPECT_FLOAT_EQ(r.getMidY(), 5);
    EXPECT_FLOAT_EQ(r.getMaxY(), 8);
    // x runs from -1 to 5 and y from 2 to 3 + 10 = 13, hence a size of 6 by 11.
    EXPECT_EQ(r.unionWithRect(CCRectMake(-1, 3, 1, 10)), CCRectMake(-1, 2, 6, 11));
    // The zero rectangle is a point at the origin, and the union includes it.
    EXPECT_EQ(CCRectZero.united(r), CCRectMake(0, 0, 5, 8));
    EXPECT_EQ(CCRect(CCPoint(1, 2), CCSizeMake(4, 6)), r);
    EXPECT_NE(r, CCRectZero);
    EXPECT_EQ(CCSizeMake(2, 3), CCSize(2, 3));
}

TEST(CCAffineTransform, ApplyAndInvert) {
    CCAffineTransform t = CCAffineTransformIdentity;
    t = CCAffineTransformTranslate(t, 10, 20);
    t = CCAffineTransformRotate(t, 0.7f);
    // Unequal factors, one of them negative, give a determinant of -6, so the inverse has to cope
    // with mirroring as well as stretching.
    t = CCAffineTransformScale(t, 2, -3);
    const CCAffineTransform inv = CCAffineTransformInvert(t);
    for (const CCPoint p : {ccp(0, 0), ccp(1, 2), ccp(-7.5f, 3.25f)}) {
        const CCPoint back = CCPointApplyAffineTransform(CCPointApplyAffineTransform(p, t), inv);
        EXPECT_TRUE(back.fuzzyEquals(p, 1e-4f)) << back.x << "," << back.y;
    }
    const CCAffineTransform id = CCAffineTransformConcat(t, inv);
    EXPECT_NEAR(id.a, 1, 1e-5f);
    EXPECT_NEAR(id.b, 0, 1e-5f);
    EXPECT_NEAR(id.c, 0, 1e-5f);
    EXPECT_NEAR(id.d, 1, 1e-5f);
    // The offsets of 10 and 20 carry more rounding error than the matrix part, hence the wider
    // tolerance.
    EXPECT_NEAR(id.tx, 0, 1e-4f);
    EXPECT_NEAR(id.ty, 0, 1e-4f);
    // A singular transform is returned as it stands.
    const CCAffineTransform flat = CCAffineTransformMake(1, 2, 2, 4, 5, 6);
    // The determinant is 1·4 - 2·2 = 0, so there is no inverse to compute.
    EXPECT_TRUE(CCAffineTransformEqualToTransform(CCAffineTransformInvert(flat), flat));
}

TEST(CCAffineTransform, ComponentsAndOrder) {
    // x' = a·x + c·y + tx, y' = b·x + d·y + ty.
    const CCAffineTransform m = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
    // x' = 1 + 3 + 5 = 9 and y' = 2 + 4 + 6 = 12.
    EXPECT_EQ(CCPointApplyAffineTransform(ccp(1, 1), m), ccp(9, 12));
    // A size has no position, so tx and ty are left out: 1 + 3 = 4 and 2 + 4 = 6.
    EXPECT_EQ(CCSizeApplyAffineTransform(CCSizeMake(1, 1), m), CCSizeMake(4, 6));
    // Rotation by +90° turns x into y (counter-clockwise).
    const CCAffineTransform rot = CCAffineTransformRotate(CCAffineTransformIdentity, kPi / 2);
    EXPECT_TRUE(CCPointApplyAffineTransform(ccp(1, 0), rot).fuzzyEquals(ccp(0, 1), 1e-6f));
    // Concat(t1, t2) applies t1 first; Translate(t, ...) moves the point before t.
    const CCAffineTransform scale = CCAffineTransformScale(CCAffineTransformIdentity, 2, 2);
    const CCAffineTransform move = CCAffineTransformTranslate(CCAffineTransformIdentity, 10, 0);
    // Scaling first takes x from 1 to 2 and then to 12; moving first takes it from 1 to 11 and
    // then to 22.
    EXPECT_EQ(CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformConcat(scale, move)), ccp(12, 2));
    EXPECT_EQ(CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformConcat(move, scale)), ccp(22, 2));
    EXPECT_EQ(CCPointApplyAffineTransform(ccp(1, 1), CCAffineTransformTranslate(scale, 10, 0)), ccp(22, 2));
    // Rect: bounding box of the rotated corners.
    const CCRect box = CCRectApplyAffineTransform(CCRectMake(0, 0, 2, 1), rot);
    // The corners (0, 0), (2, 0), (0, 1) and (2, 1) turn into (0, 0), (0, 2), (-1, 0) and (-1, 2),
    // so width and height swap and the origin moves to the left.
    EXPECT_TRUE(box.origin.fuzzyEquals(ccp(-1, 0), 1e-6f));
    EXPECT_NEAR(box.size.width, 1, 1e-6f);
    EXPECT_NEAR(box.size.height, 2, 1e-6f);
}

} // namespace

#include "ccTypes.h"

namespace {

TEST(ccTypes, ColourConversionsAreUnclamped) {
    const ccColor4F c = ccc4FFromccc3B(ccc3(255, 0, 51));
    // Each byte is divided by 255, so 51 becomes 0.2; a colour without alpha becomes opaque.
    EXPECT_EQ(c, ccc4f(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(ccc4FFromccc4B(ccc4(0, 0, 0, 102)).a, 0.4f);
    const _ccColor4F bright{2.5f, -1.0f, 0.0f, 1.0f}; // stays as it is
    EXPECT_FLOAT_EQ(bright.r, 2.5f);
    EXPECT_FLOAT_EQ(bright.g, -1.0f);
    EXPECT_EQ(ccWHITE, ccc3(255, 255, 255));
}

} // namespace
