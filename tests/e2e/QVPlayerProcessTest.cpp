/*
 * Runs the built player as a separate process and judges it from outside, by its streams, exit
 * status and save file. Each test gets its own copy of the installation and its own data folder,
 * so it may damage either one freely. The saved values are read and edited through the engine's
 * own store, in the test process, while no player is running.
 */
#include "e2e/PlayerProcess.h"

#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// A bound for each single wait, not an expected duration: playToMenuAndClose() can spend it three
// times.
constexpr std::chrono::seconds kHangGuard{120};
const char* const kGameName = "QVPlayer Demo";
// The save folder: the name with its blank made safe.
const char* const kSaveFolderName = "QVPlayer_Demo";
// The first test only asks that these keys exist after a close, whatever their values are.
const char* const kSavedKeys[] = {
    "KC_Version",           "QVP_Scores",         "QVP_LockStates",          "QQV_Checkpoints",
    "QVP_RefillPowerup_count", "QVP_Inventory_count", "QVP_Characters_count", "QVP_selectedCharacter",
    "QVP_removeAds",        "QVP_fullscreen",     "QVP_muteEffectsSound",    "QVP_muteBackgroundSound",
};

// A copy of the built player with its demo files, and a save folder of its own.
class QVPlayerProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(QV_PLAYER_DIR, m_install.path(), fs::copy_options::recursive);
        // The save folder is made in advance because a test may put a save file there before the
        // player first starts.
        fs::create_directories(saveFolder());
    }

    PlayerProcess start() const {
        // The object is built directly in the caller's variable, which is needed since
        // PlayerProcess cannot be copied.
        return PlayerProcess(m_install.path() / "qvplayer",
                             {{"XDG_DATA_HOME", m_saves.path().string()}, {"SDL_AUDIODRIVER", "dummy"}});
    }

    fs::path saveFolder() const { return m_saves.path() / "qvplayer" / kSaveFolderName; }
    fs::path saveFile() const { return saveFolder() / "UserDefault.xml"; }
    void breakPackage() const { m_install.write("data/data.pkg", std::string(4096, 'x')); }

    // The saved store as the engine reads it back; a malformed file reads as empty.
    template <typename Check> void withSavedStore(Check check) const {
        // The store must look in the same data home that start() hands to the child. The purge
        // before the check forces a fresh read of the file, and the one after it keeps these
        // values from later users.
        ScopedEnvironment dataHome("XDG_DATA_HOME", m_saves.path().string());
        cocos2d::CCUserDefault::setGameName(kGameName);
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        check(*cocos2d::CCUserDefault::sharedUserDefault());
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    // Plays until the menu shows, then closes the window as the desktop does.
    int playToMenuAndClose(PlayerProcess& player) const {
        // These are EXPECT checks because fatal ones need a function returning void. After a
        // failed wait the player is still signalled and waited for.
        EXPECT_TRUE(player.waitForLog("End loading data", kHangGuard)) << player.log();
        EXPECT_TRUE(player.waitForLog("[QVServices] Screen On Enter: Menu", kHangGuard)) << player.log();
        player.sendSignal(SIGTERM);
        // A status of 0 shows that the player handled the signal and left by itself, since a
        // process killed by SIGTERM gives -1.
        return player.wait(kHangGuard);
    }

    // Any entry other than the save file itself counts as left over.
    bool leftTemporaryFiles() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(saveFolder())) {
            if (entry.path().filename() != "UserDefault.xml") return true;
        }
        return false;
    }

    TemporaryFolder m_install;
    TemporaryFolder m_saves;
};

TEST_F(QVPlayerProcessTest, PlaysTheDemoToItsMenuAndSavesTheWholeProgressOnClose) {
    PlayerProcess player = start();
    EXPECT_EQ(playToMenuAndClose(player), 0) << player.log();

    // The text is compared literally, percent sign included, and must open the output. The search
    // for "First: " starts behind its 18 characters.
    const std::string steam = "Steam Started: %b0";
    ASSERT_EQ(player.output().compare(0, steam.size(), steam), 0) << player.output();
    EXPECT_NE(player.output().find("First: ", steam.size()), std::string::npos) << player.output();
    EXPECT_NE(player.output().find(", Second: "), std::string::npos) << player.output();

    ASSERT_TRUE(fs::exists(saveFile()));
    EXPECT_FALSE(leftTemporaryFiles());
    withSavedStore([](cocos2d::CCUserDefault& store) {
        for (const char* key : kSavedKeys) {
            // The default comes back only for an absent key, so a key saved with an empty value
            // still passes.
            EXPECT_NE(store.getStringForKey(key, "<missing>"), "<missing>") << key;
        }
    });
}

TEST_F(QVPlayerProcessTest, ARerunKeepsTheSavedScoresAndReplacesTheFileWhole) {
    const std::string scores = "World 1:12.5 250 0 40 300 0 3 17 0";
    {
        PlayerProcess first = start();
        ASSERT_EQ(playToMenuAndClose(first), 0) << first.log();
    }
    withSavedStore([&](cocos2d::CCUserDefault& store) {
        store.setStringForKey("QVP_Scores", scores);
        ASSERT_TRUE(store.flush());
    });
    // Taken after the test's own flush, so the inode comparison below covers just the second
    // player's save.
    struct stat before {};
    ASSERT_EQ(::stat(saveFile().c_str(), &before), 0);

    PlayerProcess second = start();
    EXPECT_EQ(playToMenuAndClose(second), 0) << second.log();

    struct stat after {};
    ASSERT_EQ(::stat(saveFile().c_str(), &after), 0);
    // A different inode means a new file took the old one's place instead of the old one being
    // rewritten.
    EXPECT_NE(before.st_ino, after.st_ino);
    withSavedStore([&](cocos2d::CCUserDefault& store) {
        // Looks for the scores inside the value, so the player may store more around them.
        EXPECT_NE(store.getStringForKey("QVP_Scores").find(scores), std::string::npos)
            << store.getStringForKey("QVP_Scores");
    });
}

TEST_F(QVPlayerProcessTest, ABrokenPackageEndsWithStatusOneAndLeavesTheSaveAlone) {
    const std::string seeded =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefault>"
        "<entry key=\"QVP_Scores\" value=\"World 1:12.5 250 0 40 300 0 3 17 0\"/></userDefault>\n";
    std::ofstream(saveFile(), std::ios::binary) << seeded;
    breakPackage();

    PlayerProcess player = start();
    EXPECT_EQ(player.wait(kHangGuard), 1) << player.log();
    // The comparison is byte for byte, so even saving the same values in another layout would
    // fail.
    EXPECT_EQ(readWholeFile(saveFile()), seeded);
}

}  // namespace
