/*
 * Runs the game's process entry with a real desktop window and checks its exit status, output, log
 * and the window it leaves. A close request has to be posted before runEntry(), as it is what ends
 * the main loop and lets the call return.
 */
#include "player/desktop/ProcessEntryTest.h"

#include "desktop/DesktopWindow.h"
#include "engine/desktop/IcoFile.h"

#include <gtest/gtest.h>

namespace {

using QVPProcessEntryWindowTest = ProcessEntryTest;

TEST_F(QVPProcessEntryWindowTest, OpensTheGamesWindowInTheSavedModeAndRunsTheMainLoopUntilItCloses) {
    writeLoose(game);
    const std::uint32_t pixels[2][2] = {{0xFF112233, 0xFF445566}, {0xFF778899, 0xFFAABBCC}};
    const Bytes icon = icoFile({{2, 2, 32, bitmap32(pixels)}});
    folder.write("icon.ico", std::string(icon.begin(), icon.end()));
    // The main loop ends when it first looks at the events.
    ASSERT_TRUE(cocos2d::DesktopWindow::postCloseRequest());

    testing::internal::CaptureStdout();
    const auto [status, log] = runEntry();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << log;
    // rfind with start position 0 can match only at the beginning, so this asks whether the output
    // starts with that text.
    EXPECT_EQ(out.rfind("Steam Started: %b0", 0), 0u) << out;
    EXPECT_EQ(log.find("no icon"), std::string::npos) << log;
    // Fatal, because the checks below dereference the window.
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->title(), "Entry Test");
    EXPECT_FALSE(window()->isFullscreen());
    EXPECT_EQ(window()->position().x, 480);
    EXPECT_EQ(window()->position().y, 270);
    EXPECT_EQ(window()->size().width, 960);
    EXPECT_EQ(window()->size().height, 540);
}

TEST_F(QVPProcessEntryWindowTest, AMissingIconIsNotReported) {
    writeLoose(game);
    ASSERT_TRUE(cocos2d::DesktopWindow::postCloseRequest());
    testing::internal::CaptureStdout();
    const auto [status, log] = runEntry();
    // Ends the capture begun above; the text itself is not needed.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(log.find("icon"), std::string::npos) << log;
}

} // namespace
