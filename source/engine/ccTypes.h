/*
 * Defines the plain aggregates in which colours, blend factors and vertices travel from nodes to
 * the GL code. Byte colours are the compact form stored in vertices, and the conversions turn them
 * into float colours in the 0 to 1 range. The vertex structs nest into triangles and quads whose
 * memory is read directly as vertex arrays, so member order and size are part of the contract.
 */
#pragma once

// Plain colour, blending and vertex types. No GL
// header is included: GL enum values are plain unsigned ints.

namespace cocos2d {

struct ccColor3B {
    unsigned char r, g, b;
};

struct ccColor4B {
    unsigned char r, g, b, a;
};

// Floats, never clamped.
typedef struct _ccColor4F {
    float r, g, b, a;
} ccColor4F;

inline constexpr bool operator==(const ccColor3B& x, const ccColor3B& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b;
}
inline constexpr bool operator!=(const ccColor3B& x, const ccColor3B& y) {
    return !(x == y);
}
inline constexpr bool operator==(const ccColor4B& x, const ccColor4B& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline constexpr bool operator!=(const ccColor4B& x, const ccColor4B& y) {
    return !(x == y);
}
// Exact comparison without a tolerance: colours that reach the same shade by different arithmetic
// can differ, and a NaN channel makes a colour unequal even to itself.
inline constexpr bool operator==(const ccColor4F& x, const ccColor4F& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
inline constexpr bool operator!=(const ccColor4F& x, const ccColor4F& y) {
    return !(x == y);
}

inline constexpr ccColor3B ccc3(unsigned char r, unsigned char g, unsigned char b) {
    return {r, g, b};
}
inline constexpr ccColor4B ccc4(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    return {r, g, b, a};
}
inline constexpr ccColor4F ccc4f(float r, float g, float b, float a) {
    return {r, g, b, a};
}
// Divides by 255, so 255 becomes exactly 1 and 127 about 0.498. A three-channel colour has no
// alpha and comes out opaque.
inline constexpr ccColor4F ccc4FFromccc3B(ccColor3B c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}
inline constexpr ccColor4F ccc4FFromccc4B(ccColor4B c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}
inline constexpr bool ccc4FEqual(ccColor4F x, ccColor4F y) {
    return x == y;
}

inline constexpr ccColor3B ccWHITE{255, 255, 255};
inline constexpr ccColor3B ccYELLOW{255, 255, 0};
inline constexpr ccColor3B ccBLUE{0, 0, 255};
inline constexpr ccColor3B ccGREEN{0, 255, 0};
inline constexpr ccColor3B ccRED{255, 0, 0};
inline constexpr ccColor3B ccMAGENTA{255, 0, 255};
inline constexpr ccColor3B ccBLACK{0, 0, 0};
inline constexpr ccColor3B ccORANGE{255, 127, 0};
inline constexpr ccColor3B ccGRAY{166, 166, 166};

// Source and destination factors, GL enum values.
struct ccBlendFunc {
    unsigned int src;
    unsigned int dst;
};

inline constexpr unsigned int CC_GL_ZERO = 0;
inline constexpr unsigned int CC_GL_ONE = 1;
inline constexpr unsigned int CC_GL_SRC_ALPHA = 0x0302;
inline constexpr unsigned int CC_GL_ONE_MINUS_SRC_ALPHA = 0x0303;
// The result is source * 1 + destination * 0, so the source replaces what was there, whatever its
// alpha.
inline constexpr ccBlendFunc kCCBlendFuncDisable{CC_GL_ONE, CC_GL_ZERO};

struct ccVertex2F {
    float x, y;
};

struct ccVertex3F {
    float x, y, z;
};

struct ccTex2F {
    float u, v;
};

struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

struct ccV2F_C4F_T2F {
    ccVertex2F vertices;
    ccColor4F colors;
    ccTex2F texCoords;
};

struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

struct ccV2F_C4B_T2F_Triangle {
    ccV2F_C4B_T2F a, b, c;
};

// Corners run bottom row first here, while ccV3F_C4B_T2F_Quad runs by columns from the top left.
// Brace initialisers and index lists written for one order do not fit the other.
struct ccV2F_C4B_T2F_Quad {
    ccV2F_C4B_T2F bl, br, tl, tr;
};

// In memory order the corners form a triangle strip: tl, bl, tr and then bl, tr, br.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl, bl, tr, br;
};

struct ccV2F_C4F_T2F_Quad {
    ccV2F_C4F_T2F bl, br, tl, tr;
};

// Vertex arrays hand these to GL with fixed strides.
static_assert(sizeof(ccV2F_C4B_T2F) == 20, "ccV2F_C4B_T2F must be packed");
// 12 bytes of position, 4 of colour and 8 of texture coordinates make 24, and four corners make
// 96. A new or widened member breaks these sums and the strides that rely on them.
static_assert(sizeof(ccV3F_C4B_T2F) == 24, "ccV3F_C4B_T2F must be packed");
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "ccV3F_C4B_T2F_Quad must be packed");

} // namespace cocos2d
