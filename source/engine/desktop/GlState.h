#pragma once

namespace cocos2d {

// The GL state that drawing shares: blending is on between draws with the
// premultiplied-alpha function (ONE, ONE_MINUS_SRC_ALPHA), and the viewport
// of the design area, which a pass into a texture changes and restores.
class GlState {
public:
    // Once the context exists.
    static void setDefaults();

    static void setDesignViewport(int x, int y, int width, int height);
    static void restoreDesignViewport();
};

} // namespace cocos2d
