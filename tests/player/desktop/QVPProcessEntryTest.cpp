/*
 * Checks how QVPProcessEntry opens the game and how it ends when the package or the display fails.
 * Each test lays out the data beside the executable, runs the entry or just its opening step, and
 * looks at the status, the log and the window.
 */
#include "player/desktop/ProcessEntryTest.h"

#include <gtest/gtest.h>

namespace {

// Without a display.
class QVPProcessEntryTest : public ProcessEntryTest {
protected:
    static bool hasWindow() { return window() != nullptr; }

    // SDL finds no driver of this name, so starting its video fails on every machine, even on one
    // with a display.
    ScopedEnvironment noDisplay{"SDL_VIDEODRIVER", std::string("no-such-driver")};
};

TEST_F(QVPProcessEntryTest, WithoutPackageOrDataFolderItEndsWithStatusOneAndNoWindow) {
    const auto [status, log] = runEntry();
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("[QVPProcessEntry] the game package cannot be opened"), std::string::npos) << log;
    EXPECT_FALSE(hasWindow());
}

TEST_F(QVPProcessEntryTest, ABrokenPackageEndsWithStatusOneAndNoWindow) {
    folder.write("data/data.pkg", "not a zip at all");
    // The loose folder would open by itself, so status 1 shows that the entry does not fall back
    // to it.
    writeLoose(game);
    const auto [status, log] = runEntry();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(controller.isArchiveMode()) << "a package that is there is used, not the folder";
    EXPECT_NE(log.find("cannot be opened"), std::string::npos) << log;
    EXPECT_FALSE(hasWindow());
}

TEST_F(QVPProcessEntryTest, ALooseDataFolderOpensAndNamesTheSavesAfterTheGame) {
    writeLoose(game);
    folder.write("data/data.pkg", "");
    ASSERT_TRUE(entry.openPackage());
    EXPECT_FALSE(controller.isArchiveMode()) << "an empty package counts as none";
    // The game is called "Entry Test"; in the path its space becomes an underscore.
    EXPECT_NE(cocos2d::CCUserDefault::getXMLFilePath().find("/qvplayer/Entry_Test/"), std::string::npos)
        << cocos2d::CCUserDefault::getXMLFilePath();
}

TEST_F(QVPProcessEntryTest, WithoutADisplayItEndsWithStatusOne) {
    // The game itself can be opened here, so the failure comes from the display.
    writeLoose(game);
    const auto [status, log] = runEntry();
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("[QVPProcessEntry] no display"), std::string::npos) << log;
    EXPECT_FALSE(hasWindow());
}

} // namespace
