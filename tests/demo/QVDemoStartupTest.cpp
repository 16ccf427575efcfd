/*
 * Runs the whole demo start inside the test process, once for each form of the demo data. The
 * fixture builds the demo in a temporary folder and points the engine's shared objects at it. The
 * test then opens the data, launches the delegate and ticks the director until loading ends. Since
 * the director, settings and key dictionary are shared by the process, the fixture also resets or
 * purges them so that one run does not leak into the next.
 */
#include "DemoGame.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "QVPackageSecrets.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "model/QVKeyDictionary.h"
#include "model/game/QVModelScreen.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The key of the interface screen the director shows.
std::string shownScreen() {
    // No running scene, no child with tag 0 and a child of another type all end as an empty
    // string, because dynamic_cast passes a null pointer through.
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    auto* screen = scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    return screen ? screen->screenModel()->getKey() : "";
}

// The demo started as the player starts it, headless: opened beside the
// player, the delegate's launch, then one director tick a frame.
class QVDemoStartupTest : public testing::TestWithParam<DemoForm> {
protected:
    QVDemoStartupTest() {
        buildDemoPackage(folder.path(), GetParam());
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(folder.path().string());
        cocos2d::CCUserDefault::setGameName("Demo Startup Test");
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPScreenController::shared().reset();
        cocos2d::CCEGLView::sharedOpenGLView()->setFrameSize(1136, 640);
    }
    // The body runs before the members are destroyed, so the delegate and the folder still exist
    // here. The delegate's two calls stand on either side of the director's purge.
    ~QVDemoStartupTest() override {
        delegate.applicationMainLoopEnded();
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        delegate.applicationDirectorPurged();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        // This flag is static, so a value left true would let the next run's isProgressReady()
        // check pass without any loading.
        QVPSettingsController::setProgressReady(false);
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
        cocos2d::CCFileUtils::purgeFileUtils();
        QVKeyDictionary::clear();
    }

    int open() {
        QVModelController& controller = QVModelController::shared();
        controller.reset();
        // The mode follows from the file found on disk, not from the test parameter, so one open()
        // serves both forms.
        controller.setArchiveMode(cocos2d::CCFileUtils::sharedFileUtils()->getFileSize("data/data.pkg") > 0);
        return controller.readFileArchive("data/data.pkg", kPackagePasswordText);
    }

    // Frames until the load has finished, with a pause between them for the loader.
    void runUntilLoaded() {
        // A nonzero exit code ends the loop early. The 20000 rounds bound a load that never
        // finishes, after at least 2 seconds of pauses.
        for (int i = 0; i < 20000 && !delegate.isLoadingFinished() && delegate.exitCode() == 0; ++i) {
            cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
            cocos2d::CCPoolManager::sharedPoolManager()->pop();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // The director swaps scenes as part of a frame, so one more tick lets a scene requested in
        // the last round become the running one.
        cocos2d::CCDirector::sharedDirector()->tick(1.0f / 60);
    }

    // Members are built in this order: dataHome reads folder's path, so folder must stay first.
    TemporaryFolder folder;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", folder.path().string()};
    QVPAppDelegate delegate;
};

TEST_P(QVDemoStartupTest, ShowsItsLoadingScreenThenTheMenu) {
    ASSERT_EQ(open(), QVModelController::kLoaded) << QVModelController::shared().getLastError();
    delegate.setArchivePassword(kPackagePasswordText);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(delegate.applicationDidFinishLaunching());
    EXPECT_EQ(shownScreen(), QVPScreenController::kStartScreenKey);
    runUntilLoaded();
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(delegate.isLoadingFinished());
    EXPECT_EQ(delegate.exitCode(), 0);
    EXPECT_TRUE(QVPSettingsController::isProgressReady());
    EXPECT_FALSE(delegate.hasArchivePassword());
    EXPECT_EQ(shownScreen(), "QVPScreenMainMenu");
    EXPECT_EQ(out, "First: demo.coins.100, Second: 100 Coins\n");
}

// The lambda's result becomes the end of the test name, as in
// ShowsItsLoadingScreenThenTheMenu/Package.
INSTANTIATE_TEST_SUITE_P(BothForms, QVDemoStartupTest, testing::Values(DemoForm::Package, DemoForm::Folder),
                         [](const testing::TestParamInfo<DemoForm>& info) {
                             return info.param == DemoForm::Package ? "Package" : "Folder";
                         });

}  // namespace
