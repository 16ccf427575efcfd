/*
 * Checks the position and size that QVPWindowFrame works out from a display's bounds, for a window
 * in both orientations and for fullscreen.
 */
#include "player/desktop/QVPWindowFrame.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
    const char* name;
    SDL_Rect display;
    bool landscape;
    QVPWindowFrame expected;
};

// Portrait swaps the two halves of the display: 1920 x 1080 gives 540 x 960. The position is the
// display's centre less half the frame, with each half truncated: on 1366 x 768, x is 683 - 341 =
// 342. A position before the display's edge is moved onto it: for height 500 on a display 200
// high, 100 - 250 = -150 becomes 0.
TEST(QVPWindowFrameTest, AWindowedFrameIsHalfTheDisplayCentredOnIt) {
    const FrameCase cases[] = {
        {"landscape on 1920 x 1080", {0, 0, 1920, 1080}, true, {480, 270, 960, 540}},
        {"portrait on 1920 x 1080 stays on the display", {0, 0, 1920, 1080}, false, {690, 60, 540, 960}},
        {"landscape on 1366 x 768 truncates", {0, 0, 1366, 768}, true, {342, 192, 683, 384}},
        {"portrait on 1366 x 768", {0, 0, 1366, 768}, false, {491, 43, 384, 683}},
        {"a second display at (1920, 0)", {1920, 0, 1920, 1080}, true, {2400, 270, 960, 540}},
        {"portrait on a second display", {1920, 0, 1920, 1080}, false, {2610, 60, 540, 960}},
        {"portrait on a display above the first", {0, -1080, 1920, 1080}, false, {690, -1020, 540, 960}},
        {"portrait on a very wide display keeps its top on it", {100, 0, 1000, 200}, false, {550, 0, 100, 500}},
        {"portrait on a very tall display keeps its left side on it", {0, 50, 200, 1000}, false, {0, 500, 500, 100}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QVPWindowFrame frame = QVPWindowFrame::windowed(c.display, c.landscape);
        EXPECT_EQ(frame.x, c.expected.x);
        EXPECT_EQ(frame.y, c.expected.y);
        EXPECT_EQ(frame.width, c.expected.width);
        EXPECT_EQ(frame.height, c.expected.height);
    }
}

// The display's own position is kept, so on a second display the frame starts at x 1920 and not at
// 0.
TEST(QVPWindowFrameTest, FullscreenCoversTheWholeDisplay) {
    EXPECT_EQ(QVPWindowFrame::fullscreen({1920, 0, 1366, 768}), (QVPWindowFrame{1920, 0, 1366, 768}));
    EXPECT_EQ(QVPWindowFrame::fullscreen({0, 0, 1920, 1080}), (QVPWindowFrame{0, 0, 1920, 1080}));
}

} // namespace
