/*
 * Works out where the current game's files go as plain text; nothing here creates or checks a
 * folder. A path request asks the environment first, then falls back to the user's home folder,
 * and an empty string travels up as the sign that none was found. The game's name is cleaned when
 * it is set, not when it is read, so the stored one can go straight into a path. A mutex guards
 * that name, the only state shared between calls.
 */
#include "UserDataFolder.h"

#include "DebugLog.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {

namespace {

std::mutex nameMutex;
std::string currentName = UserDataFolder::safeName("");

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

bool isKeptCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

// True for the second and later bytes of a UTF-8 sequence, which have the form 10xxxxxx. In "é"
// (C3 A9) the C3 becomes '_' and the A9 is skipped, giving one '_' for one character.
bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    long bufferSize = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : 16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, so found is tested too. pw_dir points
    // into buffer and must be copied into the result before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        isAbsolute(found->pw_dir))
        return found->pw_dir;
    return "";
}

std::string dataHome() {
    const char* configured = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(configured)) return configured;
    std::string home = homeFolder();
    return home.empty() ? home : home + "/.local/share";
}

} // namespace

void UserDataFolder::setName(const std::string& name) {
    std::lock_guard<std::mutex> lock(nameMutex);
    currentName = safeName(name);
}

std::string UserDataFolder::path() {
    std::string base = dataHome();
    if (base.empty()) {
        debugLog("[UserDataFolder] - no home folder for the saved data");
        return base;
    }
    std::lock_guard<std::mutex> lock(nameMutex);
    return base + "/qvplayer/" + currentName + "/";
}

std::string UserDataFolder::safeName(const std::string& name) {
    std::string safe;
    for (char c : name) {
        if (safe.size() == maxNameLength) break;
        if (isUtf8Continuation(c)) continue;
        safe += isKeptCharacter(c) ? c : '_';
    }
    if (safe.empty()) return "game";
    // Only the first character matters here: "../x" has become ".._x" by now and ends as "_._x".
    if (safe[0] == '.') safe[0] = '_';
    return safe;
}

} // namespace cocos2d
