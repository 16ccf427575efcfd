#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace cocos2d {

// Opens web links in the desktop's browser through xdg-open. Links come from
// game packages, so only absolute http and https links with no spaces or
// control characters are passed on, as the one argument of xdg-open, never
// through a shell. Finished openers are reaped without waiting for them.
class WebLinkOpener {
public:
    static WebLinkOpener& shared();

    // Whether the text is a link this opener passes on.
    static bool isOpenable(const std::string& link);

    // Starts xdg-open for the link; false with a log line when the link is
    // refused or xdg-open cannot be started (a missing xdg-open included).
    bool open(const std::string& link);

    // Reaps the openers that have ended; never waits.
    void reap();
    std::size_t runningCount() const { return m_running.size(); }

private:
    // True when the opener has ended (and is reaped now) or is not ours to wait for.
    static bool hasEnded(pid_t pid);

    std::vector<pid_t> m_running;
};

} // namespace cocos2d
