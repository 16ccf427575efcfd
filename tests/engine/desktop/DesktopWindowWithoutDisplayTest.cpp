/*
 * Checks that open returns null when SDL is told to use a video driver it lacks.
 */
#include "desktop/DesktopWindow.h"

#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

TEST(DesktopWindowWithoutDisplayTest, GivesNoWindow) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", std::string("no-such-driver"));
    EXPECT_EQ(DesktopWindow::open("None", 320, 200), nullptr);
}

} // namespace
