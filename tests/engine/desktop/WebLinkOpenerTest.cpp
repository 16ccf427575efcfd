/*
 * Checks which links may be handed to the desktop and how xdg-open is started for them. The first
 * test covers the filter alone. The launch tests put a script named xdg-open on the PATH, open a
 * link through the shared opener, reap the ended process and read what the script wrote down.
 */
#include "desktop/WebLinkOpener.h"

#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace cocos2d;

namespace {

TEST(WebLinkOpenerTest, PassesOnlyAbsoluteHttpAndHttpsLinks) {
    struct Case {
        const char* link;
        bool openable;
    };
    // The scheme may be in either case, but a host must follow the two slashes. Spaces, control
    // characters, 0x7f and bytes beyond ASCII are refused wherever they stand in these links.
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/path?q=1&r=2#part", true},
        {"HTTPS://Example.org/", true},
        {"https://user@example.org:8080/", true},
        {"", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"http://?q", false},
        {"example.org", false},
        {"//example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://example.org", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {"https://ex\xc3\xa4mple.org", false},
        {"httpx://example.org", false},
        {"http:example.org", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebLinkOpener::isOpenable(c.link), c.openable) << c.link;
}

// Points PATH at a temporary folder alone, so the desktop's own xdg-open is never found.
class WebLinkOpenerLaunchTest : public testing::Test {
protected:
    WebLinkOpenerLaunchTest() : m_path("PATH", m_folder.path().string()) {}

    // An xdg-open that writes its arguments, one a line, to a file and ends with the code.
    void installXdgOpen(int code) {
        // The script names its shell by full path and otherwise uses what shells have built in,
        // because PATH leads to no other programs.
        auto script =
            m_folder.write("xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" +
                                           arguments().string() + "\"\nexit " + std::to_string(code) + "\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    std::filesystem::path arguments() const { return m_folder.path() / "arguments"; }

    // Reaps until every opener has ended; false when one runs on for seconds.
    static bool reapAll() {
        // Waits at most 500 × 10 ms, about 5 s. The opener is shared between tests, so a process
        // left unreaped would upset the later checks for a count of 0.
        for (int i = 0; i < 500 && WebLinkOpener::shared().runningCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            WebLinkOpener::shared().reap();
        }
        return WebLinkOpener::shared().runningCount() == 0;
    }

    // Declared before m_path, whose value is taken from this folder during construction.
    TemporaryFolder m_folder;
    ScopedEnvironment m_path;
};

TEST_F(WebLinkOpenerLaunchTest, StartsXdgOpenWithTheLinkAsItsOneArgumentAndReapsIt) {
    installXdgOpen(0);
    const std::string trap = m_folder.path().string() + "/pwned";
    // ${IFS} is how a shell can be given a space without one in the link, which would be refused.
    const std::string link = "https://example.org/a?x=$(touch${IFS}" + trap + ")&y=`id`;touch${IFS}" + trap;
    ASSERT_TRUE(WebLinkOpener::shared().open(link));
    EXPECT_TRUE(reapAll());
    // The script writes one line for each argument, so a single line equal to the link shows it
    // was neither split nor expanded.
    EXPECT_EQ(readWholeFile(arguments()), link + "\n");
    EXPECT_FALSE(std::filesystem::exists(trap));
}

TEST_F(WebLinkOpenerLaunchTest, AFailingXdgOpenIsReapedToo) {
    installXdgOpen(3);
    // open reports only that the program was started; its exit code 3 comes later and changes
    // nothing here.
    ASSERT_TRUE(WebLinkOpener::shared().open("http://example.org"));
    EXPECT_TRUE(reapAll());
}

TEST_F(WebLinkOpenerLaunchTest, RefusedLinksStartNothing) {
    installXdgOpen(0);
    EXPECT_FALSE(WebLinkOpener::shared().open("--help"));
    EXPECT_FALSE(WebLinkOpener::shared().open("file:///etc/passwd"));
    EXPECT_EQ(WebLinkOpener::shared().runningCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(arguments()));
}

TEST_F(WebLinkOpenerLaunchTest, AMissingXdgOpenFailsQuietly) {
    // No script was installed, so PATH leads to an empty folder.
    EXPECT_FALSE(WebLinkOpener::shared().open("https://example.org"));
    EXPECT_EQ(WebLinkOpener::shared().runningCount(), 0u);
}

} // namespace
