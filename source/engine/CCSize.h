/*
 * Holds a width and a height with component-wise arithmetic that returns new values and also works
 * in constant expressions.
 */
#pragma once

namespace cocos2d {

class CCSize {
public:
    float width = 0.0f;
    float height = 0.0f;

    constexpr CCSize() = default;
    constexpr CCSize(float w, float h) : width(w), height(h) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }

    // The operators don't clamp, so sides can go negative: (3,4) - (5,1) gives (-2,3).
    constexpr CCSize operator+(const CCSize& o) const { return CCSize(width + o.width, height + o.height); }
    constexpr CCSize operator-(const CCSize& o) const { return CCSize(width - o.width, height - o.height); }
    constexpr CCSize operator*(float s) const { return CCSize(width * s, height * s); }
    constexpr CCSize operator/(float s) const { return CCSize(width / s, height / s); }

    // Equal within FLT_EPSILON per component; operator== means the same.
    bool equals(const CCSize& o) const;
    // Equality by tolerance isn't transitive: 0 equals 0.8 epsilon and that equals 1.6 epsilon,
    // but 0 doesn't equal 1.6 epsilon. Don't rely on it for hashing or sorting.
    bool operator==(const CCSize& o) const { return equals(o); }
    bool operator!=(const CCSize& o) const { return !equals(o); }
};

inline constexpr CCSize CCSizeZero{0.0f, 0.0f};

inline constexpr CCSize CCSizeMake(float w, float h) {
    return CCSize(w, h);
}

// "{w,h}", read like CCPointFromString; other text gives the zero size.
CCSize CCSizeFromString(const char* text);

} // namespace cocos2d
