#pragma once

#include <string>

namespace cocos2d {

// The folder where one game keeps what it writes (its saved progress):
// $XDG_DATA_HOME/qvplayer/<game>/, or ~/.local/share/qvplayer/<game>/ when that variable is unset,
// empty or not absolute. <game> is the file-name-safe form of the name set last ("game" until then).
class UserDataFolder {
public:
    static void setName(const std::string& name);

    // The folder's path with a trailing slash; empty (with a log line) when no home folder is known.
    static std::string path();

    // Keeps ASCII letters, digits, '-', '_' and '.'; every other character (a UTF-8 sequence counts
    // as one) becomes '_', and so does a leading '.', so the result is never ".", ".." or hidden.
    // Empty input gives "game"; the result is cut to maxNameLength characters.
    static std::string safeName(const std::string& name);

    static constexpr std::size_t maxNameLength = 64;
};

} // namespace cocos2d
