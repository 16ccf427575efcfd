/*
 * Checks a web link and hands it to a separately started xdg-open process. open() records the
 * process id of each opener it starts, and reap() drops the ids of those that have ended. Since
 * open() reaps first, finished children are collected even if nobody else calls reap().
 */
#include "desktop/WebLinkOpener.h"

#include "DebugLog.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace cocos2d {

namespace {

bool hasPrefix(const std::string& text, const char* prefix) {
    return ::strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

std::size_t schemeLength(const std::string& link) {
    if (hasPrefix(link, "http://")) return 7;
    if (hasPrefix(link, "https://")) return 8;
    return 0;
}

// Leaves out the space and bytes from 0x7F up, so non-ASCII links must arrive percent-encoded.
bool isPrintableAscii(unsigned char c) {
    return c > 0x20 && c < 0x7F;
}

} // namespace

WebLinkOpener& WebLinkOpener::shared() {
    static WebLinkOpener opener;
    return opener;
}

bool WebLinkOpener::isOpenable(const std::string& link) {
    std::size_t scheme = schemeLength(link);
    if (scheme == 0 || link.size() == scheme) return false;
    // The host may not be empty: "http:///path" names no site.
    if (link[scheme] == '/' || link[scheme] == '?' || link[scheme] == '#') return false;
    return std::all_of(link.begin(), link.end(), [](char c) { return isPrintableAscii(c); });
}

bool WebLinkOpener::open(const std::string& link) {
    reap();
    if (!isOpenable(link) || link[0] == '-') {
        debugLog("[WebLinkOpener] - refused a link that is not an absolute http or https link");
        return false;
    }
    // Local copies, because argv wants writable strings.
    std::string program = "xdg-open";
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself rather than setting errno.
    int failure = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (failure != 0) {
        debugLog("[WebLinkOpener] - cannot start xdg-open: %s", std::strerror(failure));
        return false;
    }
    m_running.push_back(pid);
    return true;
}

void WebLinkOpener::reap() {
    m_running.erase(std::remove_if(m_running.begin(), m_running.end(), hasEnded), m_running.end());
}

bool WebLinkOpener::hasEnded(pid_t pid) {
    int status = 0;
    // With WNOHANG the result is 0 while the opener runs, its pid once it has ended, and -1 on an
    // error. The last two both remove it from the list.
    pid_t result = ::waitpid(pid, &status, WNOHANG);
    if (result == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
        debugLog("[WebLinkOpener] - xdg-open could not open the link (code %d)", WEXITSTATUS(status));
    return result != 0;
}

} // namespace cocos2d
