/*
 * Checks how file names are resolved, read and measured under a resource root, and how mounted
 * sources take over part of that tree. The fixture builds a real folder with a root named game and
 * one file outside it, then points the shared file utilities at that root. contentsOf() reads
 * through the public interface and turns failures into marker texts, so success and failure are
 * compared in the same way. Root and mounts live in the shared instance, which is purged after
 * each test.
 */
#include "CCFileUtils.h"

#include "MemorySource.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <unistd.h>

using namespace cocos2d;

namespace {

class CCFileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = m_folder.path() / "game";
        m_folder.write("game/data/Keys.pack", "keys on disk");
        m_folder.write("game/data/images/a.png", "image on disk");
        // Lies beside the root, not in it, so a name that climbs out would find a real file.
        m_folder.write("secret.txt", "outside the root");
        files()->setResourceRoot(m_root.string());
    }
    void TearDown() override { CCFileUtils::purgeFileUtils(); }

    static CCFileUtils* files() { return CCFileUtils::sharedFileUtils(); }

    // The file's contents as getFileData gives them, or "<null>" when it gives no buffer.
    static std::string contentsOf(const std::string& name) {
        // Starts at a value that is not zero, so a failed read that leaves the size untouched
        // shows up as "<null with size>".
        unsigned long size = 12345;
        unsigned char* bytes = files()->getFileData(name, "rb", &size);
        if (!bytes) return size == 0 ? "<null>" : "<null with size>";
        std::string contents(reinterpret_cast<char*>(bytes), size);
        // The buffer belongs to the caller and comes from new[].
        delete[] bytes;
        return contents;
    }

    std::string rooted(const std::string& relative) const { return (m_root / relative).string(); }

    TemporaryFolder m_folder;
    std::filesystem::path m_root;
};

TEST_F(CCFileUtilsTest, ResolvesNamesAgainstTheResourceRoot) {
    EXPECT_EQ(files()->fullPathForFilename("data/Keys.pack"), rooted("data/Keys.pack"));
    EXPECT_EQ(files()->fullPathForFilename("./data//images/a.png"), rooted("data/images/a.png"));
    EXPECT_EQ(files()->fullPathForFilename("/usr/share/file.txt"), "/usr/share/file.txt");
    EXPECT_EQ(files()->fullPathForFilename(""), "");
}

TEST_F(CCFileUtilsTest, TheDefaultRootIsTheExecutablesFolder) {
    // Discards the instance that SetUp() gave a root, so the next call makes a new one with its
    // default. On Linux /proc/self/exe is a link to the running program.
    CCFileUtils::purgeFileUtils();
    std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(files()->fullPathForFilename("data/data.pkg"),
              (std::filesystem::path(executable).parent_path() / "data/data.pkg").string());
}

TEST_F(CCFileUtilsTest, ReadsWholeFilesByRelativeOrAbsoluteName) {
    EXPECT_EQ(contentsOf("data/Keys.pack"), "keys on disk");
    EXPECT_EQ(contentsOf(rooted("data/Keys.pack")), "keys on disk");
    EXPECT_TRUE(files()->isFileExist("data/Keys.pack"));
}

TEST_F(CCFileUtilsTest, AnEmptyFileIsReadAsAnEmptyBuffer) {
    m_folder.write("game/data/empty.pack", "");
    unsigned long size = 99;
    unsigned char* bytes = files()->getFileData("data/empty.pack", "rb", &size);
    // A buffer that is not null tells an empty file from one that could not be read, and it still
    // has to be deleted.
    EXPECT_NE(bytes, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] bytes;
}

TEST_F(CCFileUtilsTest, WhatCannotBeReadGivesNullAndSizeZero) {
    // Opening a pipe for reading normally blocks until a writer appears, and none does here.
    // Trying to read it like an ordinary file would hang the test.
    ASSERT_EQ(::mkfifo(rooted("data/pipe").c_str(), 0600), 0);
    for (const char* name : {"data/missing.pack", "data/images", "data/pipe", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(contentsOf(name), "<null>");
        EXPECT_FALSE(files()->isFileExist(name));
    }
    // The size pointer is optional.
    EXPECT_EQ(files()->getFileData("data/missing.pack", "rb", nullptr), nullptr);
}

TEST_F(CCFileUtilsTest, RefusesFilesOverTheSizeLimit) {
    std::filesystem::path big = m_folder.write("game/data/big.pack", "");
    // Resizing reaches one byte over the limit without the test having to write that much data.
    std::filesystem::resize_file(big, CCFileUtils::maxFileSize + 1);
    // Capturing must begin before the read, as the message is written during it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(contentsOf("data/big.pack"), "<null>");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("over the limit"), std::string::npos);
}

TEST_F(CCFileUtilsTest, MeasuresADiskFileOfAnySizeWithoutReadingIt) {
    std::filesystem::path big = m_folder.write("game/data/data.pkg", "");
    std::filesystem::resize_file(big, CCFileUtils::maxFileSize + 1);
    EXPECT_EQ(files()->getFileSize("data/data.pkg"), CCFileUtils::maxFileSize + 1);
    EXPECT_EQ(files()->getFileSize(rooted("data/Keys.pack")), std::string("keys on disk").size());
    m_folder.write("game/data/empty.pack", "");
    ASSERT_EQ(::mkfifo(rooted("data/pipe").c_str(), 0600), 0);
    // An empty file gives 0 just like a name that cannot be measured, so a size of 0 does not say
    // whether the file exists.
    for (const char* name : {"data/empty.pack", "data/missing.pack", "data/images", "data/pipe", "",
                             "../secret.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files()->getFileSize(name), 0u);
    }
}

TEST_F(CCFileUtilsTest, RefusesNamesThatClimbOutOfTheRoot) {
    // The third name is absolute and still has its ".." in it, as joining paths does not resolve
    // it. The last would end at data/a.png, inside the root, and is refused all the same: the step
    // up is rejected, not worked out.
    const std::string escapes[] = {"../secret.txt", "data/../../secret.txt", rooted("../secret.txt"),
                                   "data/images/../a.png"};
    for (const std::string& name : escapes) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files()->fullPathForFilename(name), "");
        EXPECT_FALSE(files()->isFileExist(name));
        EXPECT_EQ(contentsOf(name), "<null>");
    }
}

TEST_F(CCFileUtilsTest, AMountedSourceAnswersFirstForItsPrefix) {
    // A source is asked for names without the mount prefix, so "data/images/a.png" reaches it as
    // "images/a.png". That short name means nothing without the prefix. Keys.pack is not in the
    // source and is still read from disk.
    files()->mount("data/", std::make_shared<MemorySource>(std::map<std::string, std::string>{
                                {"images/a.png", "image in package"}, {"sounds/s.mp3", "sound in package"}}));
    EXPECT_EQ(contentsOf("data/images/a.png"), "image in package");
    // The full path on disk leads back to the mount too, so resolving a name first does not bypass
    // the source.
    EXPECT_EQ(contentsOf(files()->fullPathForFilename("data/images/a.png")), "image in package");
    EXPECT_TRUE(files()->isFileExist("data/sounds/s.mp3"));
    EXPECT_EQ(contentsOf("data/Keys.pack"), "keys on disk");
    EXPECT_FALSE(files()->isFileExist("images/a.png"));

    // Mounted with a trailing slash and unmounted without one: both spell the same prefix.
    files()->unmount("data");
    EXPECT_EQ(contentsOf("data/images/a.png"), "image on disk");
    EXPECT_FALSE(files()->isFileExist("data/sounds/s.mp3"));
}

TEST_F(CCFileUtilsTest, TheLongestMountedPrefixWinsAndARemountReplaces) {
    files()->mount("data", std::make_shared<MemorySource>(
                               std::map<std::string, std::string>{{"images/a.png", "outer"}}));
    files()->mount("data/images",
                   std::make_shared<MemorySource>(std::map<std::string, std::string>{{"a.png", "inner"}}));
    // Both mounts cover this name. The longer prefix is asked, with the shorter remainder "a.png".
    EXPECT_EQ(contentsOf("data/images/a.png"), "inner");
    files()->mount("data/images/",
                   std::make_shared<MemorySource>(std::map<std::string, std::string>{{"a.png", "new"}}));
    EXPECT_EQ(contentsOf("data/images/a.png"), "new");
}

TEST_F(CCFileUtilsTest, AFileTheSourceHoldsButCannotReadIsNotReadFromDisk) {
    // The source lists Keys.pack but gives no contents for it. The readable file on disk must not
    // step in, or a damaged package would go unnoticed behind other data.
    files()->mount(
        "data/", std::make_shared<MemorySource>(std::map<std::string, std::string>{{"Keys.pack", "broken"}}));
    EXPECT_EQ(contentsOf("data/Keys.pack"), "<null>");
}

TEST_F(CCFileUtilsTest, ReadsOnAnotherThreadWhileMountsChange) {
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            std::string contents = contentsOf("data/images/a.png");
            // Either text is right, depending on whether the mount is in place at that moment. A
            // null or a mixed result would mean that a read saw a mount half changed.
            EXPECT_TRUE(contents == "image on disk" || contents == "image in package") << contents;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        files()->mount("data/", std::make_shared<MemorySource>(std::map<std::string, std::string>{
                                    {"images/a.png", "image in package"}}));
        files()->unmount("data/");
    }
    // Must come before join(), as the reader loops until it sees the flag. The thread must also be
    // joined before it goes out of scope, or the program is terminated.
    done = true;
    reader.join();
}

} // namespace
