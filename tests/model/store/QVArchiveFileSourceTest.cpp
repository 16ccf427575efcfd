/*
 * Reads media through the file utility while an encrypted package is mounted under "data/".
 * SetUp() writes a package with one damaged entry and a loose image beside it, then points the
 * resource root at the game folder. The tests mount the package and compare what contentsOf()
 * returns for entries that are intact, damaged, absent or locked by a wrong password. The file
 * utility is a shared instance, so TearDown() purges it to keep roots and mounts out of the next
 * test.
 */
#include "model/store/QVArchiveFileSource.h"
#include "CCFileUtils.h"
#include "engine/TemporaryFolder.h"
#include "packagewriter/QVTestScrambler.h"
#include "packagewriter/QVTestZipBuilder.h"

#include <gtest/gtest.h>

#include <thread>

using cocos2d::CCFileUtils;

namespace {

// The builder takes this plain text; a mount takes the form made by packagePasswordText().
const char kPassword[] = "media password";

class QVArchiveFileSourceTest : public testing::Test {
protected:
    void SetUp() override {
        // The first entry is stored uncompressed, so its 3000 bytes cover the offset damaged
        // below. Deflated, a run of one letter would shrink to a few bytes and the damage would
        // land elsewhere.
        std::vector<unsigned char> archive = QVTestZipBuilder()
                                                 .encryption(QVTestZipBuilder::Encryption::Aes256, kPassword)
                                                 .compression(QVTestZipBuilder::Compression::Stored)
                                                 .addFile("broken.png", std::string(3000, 'b'))
                                                 .compression(QVTestZipBuilder::Compression::Deflated)
                                                 .addDirectory("images/")
                                                 .addFile("images/QVModelSprite_7.png", "sprite in package")
                                                 .addFile("sounds/QVModelSound_3.mp3", "sound in package")
                                                 .bytes();
        // Flipping all eight bits changes the byte whatever its value was.
        archive[200] ^= 0xFF; // inside the data of the first entry
        packagePath =
            folder.write("game/data/data.pkg", std::string(archive.begin(), archive.end())).string();
        // Exists on disk alone, to show that a name the package lacks is still found there.
        folder.write("game/data/Default.png", "loading image on disk");
        files()->setResourceRoot((folder.path() / "game").string());
    }
    void TearDown() override { CCFileUtils::purgeFileUtils(); }

    static CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }

    void mount(const std::string& passwordText) {
        // The prefix is not part of the entry names: "data/images/QVModelSprite_7.png" is the
        // entry "images/QVModelSprite_7.png".
        files()->mount("data/", std::make_shared<QVArchiveFileSource>(packagePath, passwordText));
    }

    // The file as the file utility reads it, or "<null>".
    static std::string contentsOf(const std::string& name) {
        unsigned long size = 0;
        // The caller owns the returned array and has to release it with delete[], after the string
        // has copied its bytes.
        unsigned char* bytes = files()->getFileData(name, "rb", &size);
        if (!bytes) return "<null>";
        std::string contents(reinterpret_cast<char*>(bytes), size);
        delete[] bytes;
        return contents;
    }

    TemporaryFolder folder;
    std::string packagePath;
};

TEST_F(QVArchiveFileSourceTest, MediaUnderDataResolveToPackageEntries) {
    mount(packagePasswordText(kPassword));
    EXPECT_EQ(contentsOf("data/images/QVModelSprite_7.png"), "sprite in package");
    EXPECT_EQ(contentsOf("data/sounds/QVModelSound_3.mp3"), "sound in package");
    EXPECT_TRUE(files()->isFileExist("data/sounds/QVModelSound_3.mp3"));
    // The package has an entry for this directory, but a directory does not count as a file.
    EXPECT_FALSE(files()->isFileExist("data/images"));
    EXPECT_EQ(contentsOf("data/Default.png"), "loading image on disk");
    EXPECT_EQ(contentsOf("data/images/QVModelSprite_8.png"), "<null>");
}

TEST_F(QVArchiveFileSourceTest, DamagedEntriesAndAWrongPasswordReadAsNothing) {
    mount(packagePasswordText(kPassword));
    // Capturing starts just before the damaged read, so the message found is the one that this
    // read printed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(contentsOf("data/broken.png"), "<null>");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Bad archive"), std::string::npos);

    mount(packagePasswordText("wrong"));
    EXPECT_EQ(contentsOf("data/images/QVModelSprite_7.png"), "<null>");
    // A zip encrypts the data of its entries but not their names, so the file is still found
    // although it cannot be read.
    EXPECT_TRUE(files()->isFileExist("data/images/QVModelSprite_7.png"));
}

// Both threads go through the one mounted source but read different entries, so bytes mixed up
// between them would show as wrong contents.
TEST_F(QVArchiveFileSourceTest, ThreadsReadThePackageAtOnce) {
    mount(packagePasswordText(kPassword));
    auto readMany = [](const std::string& name, const std::string& expected) {
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(contentsOf(name), expected);
    };
    std::thread sounds(readMany, "data/sounds/QVModelSound_3.mp3", "sound in package");
    readMany("data/images/QVModelSprite_7.png", "sprite in package");
    // Must be joined before the test ends: destroying a running std::thread terminates the
    // program, and the thread still uses the mounted package.
    sounds.join();
}

TEST_F(QVArchiveFileSourceTest, APackageThatCannotBeOpenedIsRaised) {
    // The constructor itself has to raise the error, so a missing package is noticed before
    // anything is mounted.
    EXPECT_THROW(QVArchiveFileSource((folder.path() / "missing.pkg").string(), ""), std::system_error);
}

} // namespace
