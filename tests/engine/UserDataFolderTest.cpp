/*
 * Checks how a game's name becomes a folder name and where that folder lives. Environment
 * variables are replaced only for the length of a scope, and each path test sets its own name
 * because setName keeps it for later calls.
 */
#include "UserDataFolder.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace cocos2d;

namespace {

TEST(UserDataFolder, MakesGameNamesSafeForFileNames) {
    // A character of several UTF-8 bytes gives one underscore, because its continuation bytes are
    // dropped; two lone continuation bytes therefore leave nothing, and an empty result becomes
    // "game". Of the dots only a leading one is replaced, so ".." becomes "_.".
    const struct {
        std::string name;
        std::string safe;
    } cases[] = {
        {"Jungle-Run_2.1", "Jungle-Run_2.1"},
        {"My Game", "My_Game"},
        {"../../etc", "_._.._etc"},
        {"a/b\\c:d*e?", "a_b_c_d_e_"},
        {"Café Ünïcode", "Caf___n_code"},
        {"\xe6\xb8\xb8\xe6\x88\x8f", "__"},
        {".", "_"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"", "game"},
        {"\x80\x80", "game"},
        {std::string(100, 'x'), std::string(UserDataFolder::maxNameLength, 'x')},
        {std::string("nul\0byte", 8), "nul_byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDataFolder::safeName(c.name), c.safe);
    }
}

TEST(UserDataFolder, LivesUnderTheDataHomeInAFolderPerGame) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", "/tmp/data home");
    UserDataFolder::setName("Space Hopper");
    EXPECT_EQ(UserDataFolder::path(), "/tmp/data home/qvplayer/Space_Hopper/");
}

TEST(UserDataFolder, FallsBackToTheHomeFolderWithoutAnAbsoluteDataHome) {
    ScopedEnvironment home("HOME", "/home/player");
    UserDataFolder::setName("x");
    for (const std::optional<std::string>& dataHome :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/data")}) {
        // An unset, an empty and a relative value are all treated alike, as no data home.
        ScopedEnvironment variable("XDG_DATA_HOME", dataHome);
        EXPECT_EQ(UserDataFolder::path(), "/home/player/.local/share/qvplayer/x/");
    }
}

} // namespace
