#include "play/DemoPlayer.h"

#include "DemoArt.h"

#include "desktop/DesktopWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Where the menu places its logo, a badge of 128 points.
const cocos2d::CCPoint kLogoCentre(220, 300);
// Inside the badge's disc but outside its diamond, however far it has turned.
const cocos2d::CCPoint kLogoDisc(220, 345);

// What the advertising controller says from the start to the menu's banner
// request, in this order, with the demo's one banner network of the desktop.
const std::vector<std::string> kAdLines = {
    "[QVAdController] warning: unknown platform",
    "[QVAdController] initAdNetworks",
    "[QVAdController] warning: unable to update network priority from remote config",
    "[QVAdController] init sdks",
    "[QVAdController] banner from demo-banners is not ready (None); continuing",
    "[QVAdController] no banners were ready to show",
};

// The lines of the log that begin with the controller's name.
std::vector<std::string> adLines(const std::string& log) {
    std::vector<std::string> lines;
    const std::string prefix = "[QVAdController]";
    for (size_t start = 0; start < log.size();) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

using QVDemoMenuPlayTest = DemoPlayer;

TEST_F(QVDemoMenuPlayTest, ShowsTheSavedCoinsAndTheLogoLogsTheMissingBannerAndClosesOnRequest) {
    prepareSave(42);
    bool closed = false;
    const Run run = play([&] {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
        EXPECT_EQ(shownScoreText(), "42");
        EXPECT_EQ(drawnColour(kLogoCentre), kEmblemGold & 0xFFFFFF);
        EXPECT_EQ(drawnColour(kLogoDisc), kEmblemBlue & 0xFFFFFF);
        cocos2d::DesktopWindow::postCloseRequest();
        closed = runUntil([&] { return windowClosing(); });
    });
    EXPECT_TRUE(closed) << "the close request leaves the window open";
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(adLines(run.log), kAdLines) << run.log;
}

} // namespace
