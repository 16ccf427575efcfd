#include "player/desktop/QVPProcessEntry.h"

#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPAppDelegate.h"
#include "support/model/PackageTest.h"

#include "CCEGLView.h"
#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A game folder as the executable's folder, its saves in a folder of their
// own, and no display.
class QVPProcessEntryTest : public PackageTest {
protected:
    QVPProcessEntryTest() {
        controller.reset();
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeString>("Application Name")->setValue("Entry Test", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(10, true);
        game.addPacks("QVModelGeneralSettings.0", {settings});
        controller.reset();
    }
    ~QVPProcessEntryTest() override { cocos2d::CCUserDefault::setGameName(""); }

    // The exit status and what was logged.
    std::pair<int, std::string> runEntry() {
        testing::internal::CaptureStderr();
        const int status = entry.run();
        return {status, testing::internal::GetCapturedStderr()};
    }

    static bool hasWindow() { return cocos2d::CCEGLView::sharedOpenGLView()->getWindow() != nullptr; }

    TemporaryFolder saves;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", saves.path().string()};
    ScopedEnvironment noDisplay{"SDL_VIDEODRIVER", std::string("no-such-driver")};
    QVTestGamePackage game{"5"};
    QVPAppDelegate delegate;
    QVPProcessEntry entry{delegate};
};

TEST_F(QVPProcessEntryTest, WithoutPackageOrDataFolderItEndsWithStatusOneAndNoWindow) {
    const auto [status, log] = runEntry();
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("[QVPProcessEntry] the game package cannot be opened"), std::string::npos) << log;
    EXPECT_FALSE(hasWindow());
}

TEST_F(QVPProcessEntryTest, ABrokenPackageEndsWithStatusOneAndNoWindow) {
    folder.write("data/data.pkg", "not a zip at all");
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
    EXPECT_NE(cocos2d::CCUserDefault::getXMLFilePath().find("/qvplayer/Entry_Test/"), std::string::npos)
        << cocos2d::CCUserDefault::getXMLFilePath();
}

TEST_F(QVPProcessEntryTest, WithoutADisplayItEndsWithStatusOne) {
    writeLoose(game);
    const auto [status, log] = runEntry();
    EXPECT_EQ(status, 1);
    EXPECT_NE(log.find("[QVPProcessEntry] no display"), std::string::npos) << log;
    EXPECT_FALSE(hasWindow());
}

} // namespace
