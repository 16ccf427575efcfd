/*
 * Checks a key and value store that lives in memory and is saved as an XML file, including what it
 * does when saving or loading fails. The fixture points XDG_DATA_HOME at a temporary folder and
 * drops the shared store before and after each test, so the first use in a test reads whatever
 * file is there. Setters change memory alone, and flush writes the file by way of a ".tmp"
 * neighbour. A file that cannot be read is moved to a ".corrupt" neighbour before a new one is
 * saved. Most tests therefore set values, flush, drop the store and read again.
 */
#include "CCUserDefault.h"

#include "ScopedEnvironment.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace cocos2d;

namespace {

class CCUserDefaultTest : public testing::Test {
protected:
    CCUserDefaultTest() : m_dataHome("XDG_DATA_HOME", m_folder.path().string()) {}

    void SetUp() override {
        // The space becomes an underscore in the folder name, as file() expects.
        CCUserDefault::setGameName("Test Game");
        CCUserDefault::purgeSharedUserDefault();
    }
    // Leaves no store behind that was filled from this test's folder.
    void TearDown() override { CCUserDefault::purgeSharedUserDefault(); }

    static CCUserDefault* store() { return CCUserDefault::sharedUserDefault(); }

    // Drops the object so that the next use reads the file again.
    static CCUserDefault* reloaded() {
        // Purging does not save: changes that were not flushed are lost, which the failed-save
        // test relies on. Pointers taken from store() earlier must not be used afterwards.
        CCUserDefault::purgeSharedUserDefault();
        return store();
    }

    // Identifies the file itself rather than its name, which tells a replaced file from one
    // rewritten in place.
    static ino_t inode(const std::filesystem::path& path) {
        // The struct keyword is needed because a function has the same name. The braces zero the
        // fields, so a failed call reports an error and returns 0.
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_ino;
    }

    std::filesystem::path file() const { return m_folder.path() / "qvplayer/Test_Game/UserDefault.xml"; }
    std::filesystem::path aside() const { return file().string() + ".corrupt"; }

    // A saved file with one value, and a change in memory that is bigger than it.
    std::string savePreviousAndChange() {
        store()->setStringForKey("level", "previous");
        EXPECT_TRUE(store()->flush());
        // Not flushed, so the contents returned are still those of the first save. 100,000
        // characters are far more than the 4096 bytes allowed in the out-of-space test.
        store()->setStringForKey("level", std::string(100000, 'n'));
        return readWholeFile(file());
    }

    // Must stay declared before m_dataHome, whose initialiser uses its path. Members are built in
    // this order and destroyed in reverse, so the folder also outlasts the environment setting.
    TemporaryFolder m_folder;
    ScopedEnvironment m_dataHome;
};

TEST_F(CCUserDefaultTest, KeepsItsFileInTheGamesDataFolder) {
    EXPECT_EQ(CCUserDefault::getXMLFilePath(), file().string());
    // Asking for the path must not create the file; it appears with the first flush.
    EXPECT_FALSE(CCUserDefault::isXMLFileExist());
    store()->setIntegerForKey("n", 1);
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
}

TEST_F(CCUserDefaultTest, MissingKeysGiveTheDefaults) {
    EXPECT_EQ(store()->getStringForKey("none"), "");
    EXPECT_EQ(store()->getIntegerForKey("none"), 0);
    EXPECT_FALSE(store()->getBoolForKey("none"));
    EXPECT_EQ(store()->getFloatForKey("none"), 0.0f);
    EXPECT_EQ(store()->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(store()->getStringForKey("none", "fallback"), "fallback");
    EXPECT_EQ(store()->getIntegerForKey("none", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    EXPECT_EQ(store()->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("none", 2.5), 2.5);
}

TEST_F(CCUserDefaultTest, AwkwardKeysAndValuesSurviveTheFile) {
    // Each text is used in a key as well as in a value. The cases cover outer blanks, markup
    // characters, text that looks like an entity and must not be decoded, characters beyond ASCII,
    // line breaks that XML parsers tend to normalise, and the empty text.
    const std::string texts[] = {
        "ScreenPlayed-Level_1",
        "  blanks around  ",
        "<tag attr=\"x\">",
        "fish & chips; &amp; &#65;",
        "\"double\" and 'single'",
        "Ünïcødé 游戏 🎮",
        "tab\tline\nreturn\r\nend",
        "]]> -->",
        "",
    };
    for (const std::string& text : texts)
        store()->setStringForKey("key " + text, "value " + text);
    ASSERT_TRUE(store()->flush());
    // The store is dropped for every lookup, so each answer comes from the file.
    for (const std::string& text : texts)
        EXPECT_EQ(reloaded()->getStringForKey("key " + text), "value " + text);
}

TEST_F(CCUserDefaultTest, NumbersAndFlagsSurviveTheFileExactly) {
    store()->setIntegerForKey("int min", INT_MIN);
    store()->setIntegerForKey("int max", INT_MAX);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    // 0.1 and 1/3 have no exact binary value and are compared without tolerance, so enough digits
    // must be written to restore the same bits. The tiny value is the negative double closest to
    // zero.
    store()->setFloatForKey("float", 0.1f);
    store()->setDoubleForKey("double", 1.0 / 3.0);
    store()->setDoubleForKey("tiny", -4.9e-324);
    ASSERT_TRUE(store()->flush());
    CCUserDefault* loaded = reloaded();
    EXPECT_EQ(loaded->getIntegerForKey("int min"), INT_MIN);
    EXPECT_EQ(loaded->getIntegerForKey("int max"), INT_MAX);
    EXPECT_TRUE(loaded->getBoolForKey("yes"));
    // The default is true, so a flag that had not been saved would fail here.
    EXPECT_FALSE(loaded->getBoolForKey("no", true));
    EXPECT_EQ(loaded->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(loaded->getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(loaded->getDoubleForKey("tiny"), -4.9e-324);
}

TEST_F(CCUserDefaultTest, TextReadAsANumberIsReadLikeTheCLibraryDoes) {
    // Leading blanks and a sign are accepted and trailing text is ignored; the integer reading of
    // "+3.75" stops at the dot. "abc" and the empty text give 0 and not the default 5, because the
    // default is for missing keys.
    const struct {
        std::string text;
        int integer;
        double real;
    } cases[] = {{"42", 42, 42.0}, {"  -7 apples", -7, -7.0},        {"+3.75", 3, 3.75}, {"abc", 0, 0.0},
                 {"", 0, 0.0},     {"99999999999", 0, 99999999999.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store()->setStringForKey("k", c.text);
        EXPECT_EQ(store()->getIntegerForKey("k", 5), c.integer);
        EXPECT_EQ(store()->getDoubleForKey("k", 5.0), c.real);
    }
}

TEST_F(CCUserDefaultTest, AWriteThatRunsOutOfSpaceKeepsThePreviousFile) {
    std::string previous = savePreviousAndChange();
    // Files may not grow past 4 KiB: the write stops part-way, as on a full disk.
    rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit changes. The hard limit keeps its value, so the process may raise the
    // soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 4096;
    // By default this signal ends the process when a write passes the limit. Ignoring it makes the
    // write fail with an error that flush can report, so it must be set before the limit drops.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    bool saved = store()->flush();
    std::string log = testing::internal::GetCapturedStderr();
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The handler comes back after the limit is lifted, and the checks wait until both are
    // restored, so their own output is not cut short.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(log.find("save failed"), std::string::npos) << log;
    EXPECT_EQ(readWholeFile(file()), previous);
    // The partly written file must not be left lying around.
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
    EXPECT_EQ(reloaded()->getStringForKey("level"), "previous");
}

TEST_F(CCUserDefaultTest, AWriteWhoseTemporaryFileCannotBeMadeKeepsThePreviousFile) {
    std::string previous = savePreviousAndChange();
    // A directory with something in it now holds the temporary file's name, so that name cannot be
    // opened as a file.
    std::filesystem::create_directories(file().string() + ".tmp/occupied");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store()->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readWholeFile(file()), previous);

    std::filesystem::remove_all(file().string() + ".tmp");
    // The failed flush must have kept the change in memory and still pending: with the obstacle
    // gone, a second flush saves it without another set call.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reloaded()->getStringForKey("level"), std::string(100000, 'n'));
}

TEST_F(CCUserDefaultTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // In turn: plain text, XML cut off inside an attribute, well-formed XML with another root
    // element, sixteen zero bytes and an empty file. The zero bytes need the count constructor, as
    // a literal would end at the first.
    const std::string broken[] = {"not xml at all", "<userDefault><entry key=\"a\" value=\"b", "<other/>",
                                  std::string(16, '\0'), ""};
    for (const std::string& contents : broken) {
        SCOPED_TRACE(contents);
        m_folder.write("qvplayer/Test_Game/UserDefault.xml", contents);
        testing::internal::CaptureStderr();
        EXPECT_EQ(reloaded()->getStringForKey("a"), "");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("moved to"), std::string::npos);
        // The bytes are kept exactly, and each round replaces the ".corrupt" file of the one
        // before.
        EXPECT_EQ(readWholeFile(aside()), contents);
        EXPECT_FALSE(std::filesystem::exists(file()));

        store()->setStringForKey("a", "new");
        EXPECT_TRUE(store()->flush());
        // Saving new values must leave the file that was set aside untouched.
        EXPECT_EQ(readWholeFile(aside()), contents);
        EXPECT_EQ(reloaded()->getStringForKey("a"), "new");
    }
}

TEST_F(CCUserDefaultTest, AFileOverTheSizeLimitIsMovedAside) {
    std::filesystem::path big = m_folder.write("qvplayer/Test_Game/UserDefault.xml", "");
    // One byte past the limit. Resizing extends the file without the test having to write that
    // much data.
    std::filesystem::resize_file(big, CCUserDefault::maxFileSize + 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(store()->getStringForKey("a"), "");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::filesystem::file_size(aside()), CCUserDefault::maxFileSize + 1);
}

TEST_F(CCUserDefaultTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    m_folder.write("qvplayer/Test_Game/UserDefault.xml", "garbage");
    // A directory with contents cannot be replaced by a file, so moving the broken one aside
    // fails.
    std::filesystem::create_directories(aside() / "occupied");
    testing::internal::CaptureStderr();
    store()->setStringForKey("a", "new");
    // The bad file is still in place, so flush has to refuse; replacing it would destroy the only
    // copy of its contents.
    EXPECT_FALSE(store()->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readWholeFile(file()), "garbage");
}

TEST_F(CCUserDefaultTest, DeletingTheFileStartsAnEmptyStore) {
    store()->setStringForKey("a", "saved");
    ASSERT_TRUE(store()->flush());
    CCUserDefault::purgeAndDeleteXMLFile();
    EXPECT_FALSE(std::filesystem::exists(file()));
    // A new store is created here and finds no file, so the saved value must not come back from
    // memory either.
    EXPECT_EQ(store()->getStringForKey("a"), "");
}

TEST_F(CCUserDefaultTest, EmptyingInMemoryKeepsTheOldFileWholeUntilTheFlushReplacesIt) {
    store()->setStringForKey("a", "saved");
    store()->setIntegerForKey("b", 2);
    ASSERT_TRUE(store()->flush());
    const std::string previous = readWholeFile(file());
    const ino_t previousInode = inode(file());

    store()->removeAllKeys();
    EXPECT_EQ(store()->getKeyCount(), 0u);
    EXPECT_EQ(store()->getStringForKey("a"), "");
    // Removing the keys does not touch the disk, so a process that stopped here would still have
    // its old values.
    EXPECT_EQ(readWholeFile(file()), previous);

    store()->setStringForKey("c", "new");
    ASSERT_TRUE(store()->flush());
    // A different inode shows that a new file took over the name. Rewriting in place would keep
    // the inode and leave a moment with half a file.
    EXPECT_NE(inode(file()), previousInode);
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
    CCUserDefault* loaded = reloaded();
    EXPECT_EQ(loaded->getStringForKey("a"), "");
    // Getting the default 9 instead of the saved 2 shows that the key is gone from the file as
    // well.
    EXPECT_EQ(loaded->getIntegerForKey("b", 9), 9);
    EXPECT_EQ(loaded->getStringForKey("c"), "new");
}

} // namespace
