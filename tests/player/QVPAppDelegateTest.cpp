/*
 * Tests how the application delegate loads a game package beside the running main loop, and what
 * it shows, saves and reports afterwards. A typical test writes a small package, opens it,
 * launches the delegate and steps frames until the load finishes or an exit code is set; endLoop
 * then plays the shutdown. The director, screen controller, progress flag and user defaults are
 * shared by the whole process, so the fixture resets them between tests. A separate table test
 * covers the choice of resolution policy.
 */
#include "player/QVPAppDelegate.h"

#include "CCDirector.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelRedirect.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using namespace std::chrono_literals;

// How the start node's "Load" reaches the menu.
enum class Link { Direct, Redirect, Missing };

// Counts matches that do not overlap, since the search resumes behind each one. The part must not
// be empty: it would match at position 0 again and again and the loop would not end.
size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// Waits for a flag another thread sets; false when it never comes.
bool waitFor(const std::atomic<bool>& flag) {
    // Gives up after 10000 sleeps of at least 1 ms, so a thread that hangs costs a test ten
    // seconds or more instead of blocking the run.
    for (int i = 0; i < 10000 && !flag.load(); ++i) {
        std::this_thread::sleep_for(1ms);
    }
    return flag.load();
}

// The delegate as the main loop drives it, headless: the package opened and
// the start screen preloaded as the process entry leaves them, then one
// director tick of 1/60 s per frame, then the loop's end and the purge.
class QVPAppDelegateTest : public PackageTest {
protected:
    // Distinctive text, so that a test can search the log for it and notice if the password was
    // written there.
    static constexpr const char* kPassword = "package password text";
    // Bounds runUntilLoaded. With a 100 us pause after each frame, the loader gets at least one
    // second in total.
    static constexpr int kFrameLimit = 10000;

    QVPAppDelegateTest() {
        cocos2d::CCUserDefault::setGameName("Delegate Test");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        // The flag is static and would otherwise carry over from an earlier test, where a finished
        // load had set it.
        QVPSettingsController::setProgressReady(false);
        QVPScreenController::shared().reset();
        // A landscape window, which makes the portrait design size expected after launch clearly
        // the delegate's own choice.
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
    }
    ~QVPAppDelegateTest() override {
        // The loop has to end before the members go. A step installed by holdFirstStep uses steps,
        // held and released from the loader thread, and these are destroyed before the delegate
        // because they are declared after it.
        if (!ended) {
            endLoop();
        }
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::setProgressReady(false);
        // The delegate gave the screen controller the world scenes.
        QVPScreenController::shared().setWorldScenes({});
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    // Builds the smallest game with a way from the start node to a menu, packs each model under
    // its class and empties the store again. The link decides what the start node's Load is
    // connected to: the menu itself, a redirect that names the menu, or nothing.
    QVTestGamePackage makeGame(Link link) {
        controller.reset();
        QVTestGamePackage package("5");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(100, true);
        // The load prints this pair to stdout as "First: coins_100, Second: 0.99". Tests compare
        // that output exactly, so a load finished twice would show as a second line.
        settings->attribute<QVAttributeKeyValueList>("In App Purchase Info")
            ->setValue({{"coins_100", "0.99"}}, true);
        const auto startScreen = QVModelScreen::create();
        startScreen->setKey(QVPScreenController::kStartScreenKey, true);
        const auto menuScreen = QVModelScreen::create();
        menuScreen->setKey("Menu", true);
        const auto redirectScreen = QVModelRedirect::create();
        const auto health = QVModelComponentHealth::create();
        // A value to recognise after loading: the first test expects the component to report 3
        // lives.
        health->attribute<QVAttributeFloat>("Lives")->setValue(3, true);

        const auto start = QVNodeUIStart::create();
        const auto menu = QVNodeUI::createNamed("Main Menu");
        const auto redirect = QVNodeRedirect::create();
        start->addChild(startScreen, true);
        menu->addChild(menuScreen, true);
        redirect->addChild(redirectScreen, true);
        redirectScreen->attribute<QVAttributeStringList>("Type")->setValue("kUIScreen", true);
        // The redirect finds its target by node id written as text, so the menu node must exist
        // before this line.
        redirectScreen->attribute<QVAttributeStringList>("Target")->setValue(std::to_string(menu->id()), true);
        // Link::Missing matches neither branch and leaves Load unconnected.
        if (link == Link::Direct) {
            start->attribute("Load")->connect(menu->attribute("Load"), true);
        } else if (link == Link::Redirect) {
            start->attribute("Load")->connect(redirect->attribute("Load"), true);
        }
        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVModelScreen.0", {startScreen, menuScreen})
            .addPacks("QVModelRedirect.0", {redirectScreen})
            .addPacks("QVModelComponentHealth.0", {health})
            .addPacks("QVNodeUIStart.0", {start})
            .addPacks("QVNodeUI.0", {menu})
            .addPacks("QVNodeRedirect.0", {redirect});
        controller.reset();
        return package;
    }

    // The game's models are gone before the loader starts: nothing but the
    // loader touches the store while it runs.
    void write(Link link, bool archive = true) {
        const QVTestGamePackage game = makeGame(link);
        if (archive) {
            writeArchive(zipOf(game));
        } else {
            writeLoose(game);
        }
    }

    // Writes, opens and launches in the order the delegate relies on, with the password handed
    // over before the load begins. A failed ASSERT leaves only this helper; the calling test
    // carries on.
    void launch(Link link, bool archive = true) {
        write(link, archive);
        ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
        delegate->setArchivePassword(kPassword);
        ASSERT_TRUE(delegate->applicationDidFinishLaunching());
    }

    // The pool is popped after the tick, as the engine's main loop does, so objects autoreleased
    // during a frame are released at its end.
    void frame() {
        cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // Frames until the load has finished or failed, with a pause between
    // them for the loader.
    void runUntilLoaded() {
        // Stops on success, on a non-zero exit code or at the frame limit. It asserts nothing
        // itself, so callers must check which of these happened.
        for (int i = 0; i < kFrameLimit && !delegate->isLoadingFinished() && delegate->exitCode() == 0; ++i) {
            frame();
            std::this_thread::sleep_for(100us);
        }
    }

    // A new delegate for another start of the game.
    void restart() {
        // The old loop is ended before its delegate is replaced, so no loader is still at work
        // when the shared state is reset. A load step or thread starter set on the old delegate
        // does not carry over, while steps, held and released keep their values.
        if (!ended) {
            endLoop();
        }
        QVPScreenController::shared().reset();
        QVPSettingsController::setProgressReady(false);
        delegate = std::make_unique<QVPAppDelegate>();
        ended = false;
    }

    void endLoop() {
        // Set first so that the destructor and restart do not run the shutdown a second time.
        ended = true;
        // The delegate hears of the loop's end while the director still exists, and of the purge
        // only once it is done.
        delegate->applicationMainLoopEnded();
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        delegate->applicationDirectorPurged();
    }

    // The key of the interface screen the director shows.
    static std::string shownScreen() {
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        // The interface screen is the scene's child with tag 0. With no running scene, or another
        // kind of child there, the result is an empty string.
        auto* screen = scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
        return screen ? screen->screenModel()->getKey() : "";
    }

    // A load step that waits at its first call until the main loop stops
    // the loader or the test releases it.
    void holdFirstStep() {
        // Must be installed before launch, which starts the load. fetch_add returns the count
        // before the increment, so only the first call gets 0 and waits; later calls go straight
        // to the delegate's own step. Raising held tells the test that the loader is inside that
        // step.
        delegate->setLoadStep([this](const std::atomic<bool>& stopping) {
            if (steps.fetch_add(1) == 0) {
                held.store(true);
                while (!stopping.load() && !released.load()) {
                    std::this_thread::sleep_for(100us);
                }
            }
            return delegate->loadStep();
        });
    }

    static bool saveExists() { return std::filesystem::exists(cocos2d::CCUserDefault::getXMLFilePath()); }

    // Declared before the delegate, so the data folder is redirected before the delegate is built
    // and stays so until it is destroyed. Saves thus land in the test's folder.
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    std::unique_ptr<QVPAppDelegate> delegate = std::make_unique<QVPAppDelegate>();
    // Atomic because the loader thread and the test's thread both use these three.
    std::atomic<int> steps{0};
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    bool ended = false;
};

TEST_F(QVPAppDelegateTest, LoadsThePackageAndItsLooseFolderThenShowsTheFirstScreen) {
    for (const bool archive : {true, false}) {
        SCOPED_TRACE(archive ? "package" : "loose folder");
        if (!archive) {
            restart();
            // Without the package file, the second round can only load from the loose files.
            std::filesystem::remove(folder.path() / "data/data.pkg");
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        launch(Link::Direct, archive);
        // Launching alone already shows the start screen; the menu has to wait for the load.
        EXPECT_EQ(shownScreen(), QVPScreenController::kStartScreenKey);
        const cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        EXPECT_EQ(view->getDesignResolutionSize(), cocos2d::CCSize(640, 1136)) << "portrait by default";
        EXPECT_EQ(view->getResolutionPolicy(), cocos2d::kResolutionNoBorder);
        runUntilLoaded();
        // Extra frames after the load give a repeated finish the chance to appear as a second "End
        // loading data" or a second line on stdout.
        for (int i = 0; i < 5; ++i) {
            frame();
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string log = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(delegate->isLoadingFinished());
        EXPECT_EQ(delegate->exitCode(), 0);
        EXPECT_TRUE(QVPSettingsController::isProgressReady());
        EXPECT_FALSE(delegate->hasArchivePassword());
        EXPECT_EQ(shownScreen(), "Menu");
        EXPECT_EQ(countOf(log, "End loading data"), 1u);
        EXPECT_EQ(out, "First: coins_100, Second: 0.99\n");
        EXPECT_THAT(log, HasSubstr("[QVServices] Screen On Enter: Main Menu"));
        EXPECT_THAT(log, Not(HasSubstr(kPassword)));
        ASSERT_EQ(controller.getModels<QVModelComponentHealth>().size(), 1u);
        EXPECT_EQ(controller.getModels<QVModelComponentHealth>()[0]->getCurrentLives(), 3);
    }
}

struct FirstScreenCase {
    const char* name;
    Link link;
    int destination;
    const char* screen;
    const char* logLine;
};

TEST_F(QVPAppDelegateTest, TheFirstScreenIsBehindTheStartNodesLoad) {
    // A destination of 0 follows the Load link. Section 4321 has no world in this package, so the
    // delegate logs that and follows Load as well. With the link missing, the load still finishes
    // but the start screen stays.
    const FirstScreenCase cases[] = {
        {"direct", Link::Direct, 0, "Menu", "End loading data"},
        {"through a redirect", Link::Redirect, 0, "Menu", "Found redirect node for UI Screen to UI Screen"},
        {"missing", Link::Missing, 0, QVPScreenController::kStartScreenKey,
         "ERROR! Failed to find ScreenScene attached to Start scene"},
        {"missing destination section", Link::Direct, 4321, "Menu",
         "[QVPAppDelegate] destination section 4321 has no world: following Load"},
    };
    for (const FirstScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        QVPScreenController::shared().setDestinationSectionId(c.destination);
        testing::internal::CaptureStderr();
        launch(c.link);
        runUntilLoaded();
        // One more tick in which the director can bring up the screen chosen at the end of the
        // load.
        frame();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(delegate->isLoadingFinished());
        EXPECT_EQ(shownScreen(), c.screen);
        EXPECT_THAT(log, HasSubstr(c.logLine));
    }
}

TEST_F(QVPAppDelegateTest, LoadingFinishesOnlyOnceTheLoaderIsDoneAndThenOnlyOnce) {
    holdFirstStep();
    testing::internal::CaptureStdout();
    launch(Link::Direct);
    // From here on the loader is known to be inside its first step, so the checks below cannot
    // race with a load that is already done.
    ASSERT_TRUE(waitFor(held));
    for (int i = 0; i < 10; ++i) {
        frame();
        // Called directly as well as through the frames: while the loader is held it must change
        // nothing, and after the load a repeat must not print the purchase line again.
        delegate->finishLoading();
    }
    EXPECT_FALSE(delegate->isLoadingFinished());
    EXPECT_FALSE(QVPSettingsController::isProgressReady());
    EXPECT_TRUE(delegate->hasArchivePassword());
    EXPECT_EQ(shownScreen(), QVPScreenController::kStartScreenKey);

    released.store(true);
    runUntilLoaded();
    for (int i = 0; i < 5; ++i) {
        frame();
        delegate->finishLoading();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "First: coins_100, Second: 0.99\n");
    EXPECT_TRUE(delegate->isLoadingFinished());
    EXPECT_TRUE(QVPSettingsController::isProgressReady());
    EXPECT_FALSE(delegate->hasArchivePassword());
}

TEST_F(QVPAppDelegateTest, ClosingDuringAHeldStepJoinsTheLoaderWithoutAnotherStepOrASave) {
    holdFirstStep();
    launch(Link::Direct);
    ASSERT_TRUE(waitFor(held));
    frame();
    // Ending the loop raises the stopping flag, which frees the held step although released is
    // still false. The count stays at 1 because no second step is started.
    endLoop();
    EXPECT_EQ(steps.load(), 1);
    EXPECT_FALSE(delegate->isLoadingFinished());
    EXPECT_FALSE(QVPSettingsController::isProgressReady());
    EXPECT_FALSE(delegate->hasArchivePassword());
    EXPECT_FALSE(saveExists());
    // Closing in the middle of a load is not a failure, so the status stays 0.
    EXPECT_EQ(delegate->exitCode(), 0);
}

TEST_F(QVPAppDelegateTest, AnOrderlyExitAfterLoadingSavesOnce) {
    launch(Link::Direct);
    runUntilLoaded();
    ASSERT_TRUE(delegate->isLoadingFinished());
    // Capturing starts after the load, so only a save made during the shutdown is counted.
    testing::internal::CaptureStderr();
    endLoop();
    EXPECT_EQ(countOf(testing::internal::GetCapturedStderr(), "Started save settings"), 1u);
    EXPECT_TRUE(saveExists());
}

TEST_F(QVPAppDelegateTest, EnteringTheBackgroundSavesOnlyOnceTheProgressIsReady) {
    holdFirstStep();
    launch(Link::Direct);
    ASSERT_TRUE(waitFor(held));
    testing::internal::CaptureStderr();
    // While the loader is held, the settings refuse to save and log it; a file written now would
    // hold progress that has not been loaded.
    delegate->applicationDidEnterBackground();
    delegate->applicationWillEnterForeground();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("[QVPSettingsController] - save while not loaded  = reset - issue prevented"));
    EXPECT_FALSE(saveExists());

    released.store(true);
    runUntilLoaded();
    ASSERT_TRUE(delegate->isLoadingFinished());
    testing::internal::CaptureStderr();
    delegate->applicationDidEnterBackground();
    delegate->applicationWillEnterForeground();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("[QVPSettingsController] - save complete"));
    EXPECT_TRUE(saveExists());
}

TEST_F(QVPAppDelegateTest, AThreadThatCannotStartLeavesTheLoadToTheMainThread) {
    // Throws what std::thread's constructor throws when the system has no thread to give.
    delegate->setThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    testing::internal::CaptureStderr();
    launch(Link::Direct);
    frame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("[QVPAppDelegate] the loader thread cannot start"));
    // A single frame is enough: with no loader to wait for, the main thread has done the whole
    // load by then.
    EXPECT_TRUE(delegate->isLoadingFinished());
    frame();
    EXPECT_EQ(shownScreen(), "Menu");
}

// A loose pack that cannot be read (here one above the whole-file read's
// limit, sparse on disk) ends its class; the game goes on.
// Also when it is the very last pack the load reads.
TEST_F(QVPAppDelegateTest, AnUnreadableLoosePackIsNotAFailedLoad) {
    // Taken from the registry, so the test still hits the last pack if the sequence of classes
    // changes.
    const std::string lastClass = controller.classRegistry().sequence().back();
    for (const std::string& pack :
         {std::string("QVModelComponentHealth.0.attributes.pack"), lastClass + ".0.connections.pack"}) {
        SCOPED_TRACE(pack);
        restart();
        // Not launch, because the pack has to be spoilt between writing the files and opening
        // them.
        write(Link::Direct, false);
        const std::filesystem::path file = folder.path() / "data" / pack;
        // Append mode creates the pack if it is missing and leaves existing content alone;
        // resize_file needs a file that exists. The new size is 257 * 1048576 = 269484032 bytes.
        std::ofstream{file, std::ios::app}.close();
        std::filesystem::resize_file(file, 257ull << 20);
        ASSERT_EQ(open(), QVModelController::kLoaded);
        delegate->applicationDidFinishLaunching();
        runUntilLoaded();
        frame();
        // The error text remains in the controller, yet the exit code stays 0 and the menu
        // appears.
        EXPECT_THAT(controller.getLastError(), HasSubstr("Unable to load data"));
        EXPECT_EQ(delegate->exitCode(), 0);
        EXPECT_TRUE(delegate->isLoadingFinished());
        EXPECT_EQ(shownScreen(), "Menu");
        // Removed so that the next round has only its own unreadable pack.
        std::filesystem::remove(file);
    }
}

// A package whose archive is gone when loading starts: the load fails at its
// first step.
TEST_F(QVPAppDelegateTest, AFailedLoadClosesWithStatusOneAndNeverMarksTheProgressReady) {
    testing::internal::CaptureStderr();
    write(Link::Direct);
    ASSERT_EQ(open(), QVModelController::kLoaded);
    // Opening has already succeeded, so the failure comes from the load itself and not from open.
    controller.closeArchive();
    cocos2d::CCEGLView view;
    view.setFrameSize(1136, 640);
    delegate->setArchivePassword(kPassword);
    delegate->applicationDidFinishLaunching();
    // A view of the test's own shows whether the delegate asked the window to close. endLoop below
    // purges the director while this view is still alive; leaving that to the fixture's destructor
    // would come too late for a local object.
    cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
    runUntilLoaded();
    frame();
    endLoop();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(delegate->exitCode(), 1);
    EXPECT_TRUE(view.windowShouldClose());
    EXPECT_FALSE(delegate->isLoadingFinished());
    EXPECT_FALSE(QVPSettingsController::isProgressReady());
    EXPECT_FALSE(delegate->hasArchivePassword());
    EXPECT_FALSE(saveExists());
    EXPECT_THAT(log, HasSubstr("[QVPAppDelegate] loading failed: No data archive"));
    EXPECT_THAT(log, Not(HasSubstr("Started save settings")));
}

// Without a key table the load fails at its first step once the store
// refuses to load without one; until then it fails on the first unknown key.
TEST_F(QVPAppDelegateTest, APackageWithoutAKeyTableFailsToLoad) {
    {
        QVTestGamePackage game = makeGame(Link::Direct);
        game.dropFile("Keys.pack");
        writeArchive(zipOf(game));
    }
    open();
    testing::internal::CaptureStderr();
    delegate->setArchivePassword(kPassword);
    delegate->applicationDidFinishLaunching();
    runUntilLoaded();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(delegate->exitCode(), 1);
    EXPECT_THAT(log, HasSubstr("[QVPAppDelegate] loading failed: "));
    EXPECT_FALSE(QVPSettingsController::isProgressReady());
    EXPECT_EQ(controller.getLastError(), "Failed to load keys");
    EXPECT_THAT(log, HasSubstr("[QVPAppDelegate] loading failed: Failed to load keys"));
    // The failure comes before the first "load data(" line is logged.
    EXPECT_EQ(countOf(log, "load data("), 0u);
}

struct PolicyCase {
    int adjustment;
    int orientation;
    float width;
    float height;
    cocos2d::ResolutionPolicy policy;
};

TEST(QVPAppDelegatePolicyTest, ScreenAdjustmentAndTheWindowsAspectChooseThePolicy) {
    // Adjustments 0 to 2 each name a policy directly, and 3 decides by aspect. In landscape,
    // 1920/1080 is about 1.78 and gives fixed height, while 1280/800 is 1.6 and gives fixed width.
    // With orientation 0 the same shapes turned upright give the opposite policies. Values outside
    // 0 to 3 give the unknown policy.
    const PolicyCase cases[] = {
        {0, 1, 1920, 1080, cocos2d::kResolutionNoBorder},
        {1, 1, 1920, 1080, cocos2d::kResolutionFixedHeight},
        {2, 1, 1920, 1080, cocos2d::kResolutionFixedWidth},
        {3, 1, 1920, 1080, cocos2d::kResolutionFixedHeight},
        {3, 1, 1280, 800, cocos2d::kResolutionFixedWidth},
        {3, 0, 1080, 1920, cocos2d::kResolutionFixedWidth},
        {3, 0, 800, 1280, cocos2d::kResolutionFixedHeight},
        {3, 1, 1770, 1000, cocos2d::kResolutionFixedWidth}, // 1.77 in single precision is below 1.77
        {4, 1, 1920, 1080, cocos2d::kResolutionUnKnown},
        {-1, 1, 1920, 1080, cocos2d::kResolutionUnKnown},
    };
    for (const PolicyCase& c : cases) {
        EXPECT_EQ(QVPAppDelegate::resolutionPolicy(c.adjustment, c.orientation, cocos2d::CCSize(c.width, c.height)),
                  c.policy)
            << c.adjustment << " " << c.orientation << " " << c.width << "x" << c.height;
    }
}

}  // namespace
