/*
 * Takes the game from launch to its first screen and shuts it down again. The launch step shows a
 * start scene and hands the loading of the model store to a thread, which repeats load steps until
 * one reports the end and then raises mDataLoaded. finishLoading does nothing before that flag is
 * up; then it joins the thread, restores or loads progress, prepares the models and opens the
 * first screen. The thread uses this object and the store, so shutdown stops it before touching
 * either.
 */
#include "player/QVPAppDelegate.h"

#include "CCDirector.h"
#include "CCLabelBMFont.h"
#include "CCRandom.h"
#include "CCScene.h"
#include "CCSpriteFrameCache.h"
#include "CCTime.h"
#include "DebugLog.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "desktop/DesktopWindow.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/store/QVModelController.h"
#include "model/store/QVSecretWipe.h"
#include "player/QVAdController.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/QVServices.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPScreenScene.h"

#include <cstdio>
#include <ctime>
#include <system_error>

namespace {

// Points to the delegate constructed last; the delegate does not belong to it.
QVPAppDelegate* sharedDelegate = nullptr;

// A ratio at or above this is a wide window.
constexpr double kWideRatio = 1.77;

// The default for mThreadStarter. std::thread throws std::system_error when no thread can be
// created, and startLoader relies on that.
std::thread startThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

// The policy by the window's aspect: the long side follows the window.
cocos2d::ResolutionPolicy policyByAspect(int orientation, const cocos2d::CCSize& window) {
    const bool landscape = orientation != 0;
    const float ratio = landscape ? window.width / window.height : window.height / window.width;
    const bool wide = static_cast<double>(ratio) >= kWideRatio;
    return wide == landscape ? cocos2d::kResolutionFixedHeight : cocos2d::kResolutionFixedWidth;
}

}  // namespace

// The default load step ignores the stop flag it is handed, so a stop takes effect between steps.
QVPAppDelegate::QVPAppDelegate() : mLoadStep([this](const std::atomic<bool>&) { return loadStep(); }),
                                   mThreadStarter(startThread) {
    sharedDelegate = this;
}

QVPAppDelegate::~QVPAppDelegate() {
    // The thread must end before the members it uses go away, and destroying a std::thread that is
    // still joinable would terminate the program. The password is cleared afterwards because a
    // running load step may be reading it.
    stopLoader();
    clearArchivePassword();
    // Another delegate may have taken the pointer since; it must not be cleared on that one's
    // behalf.
    if (sharedDelegate == this) {
        sharedDelegate = nullptr;
    }
}

QVPAppDelegate* QVPAppDelegate::shared() {
    return sharedDelegate;
}

bool QVPAppDelegate::applicationDidFinishLaunching() {
    debugLog("[QVPAppDelegate] game loading: start");
    cocos2d::seedRandom15(static_cast<unsigned int>(std::time(nullptr)));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(cocos2d::CCEGLView::sharedOpenGLView());
    QVPSettingsController::destroyInstance();
    // Comes before the first scene is requested, so that the design resolution is already set when
    // the scene is run.
    setupScreen();
    cocos2d::cc_timeval start{};
    cocos2d::gettimeofday(&start, nullptr);
    QVPScreenController::shared().setWorldScenes(QVPScreenScene::worldScenes());
    director->runWithScene(QVPScreenController::shared().getCurrentScene());
    // Marks the load begun, so the shared settings stay put until the loader hands over its own.
    QVModelController::shared().resetForLoading();
    // Made here, before the loader fills the store that its reset reads.
    QVPSettingsController::shared();
    startLoader();
    cocos2d::cc_timeval end{};
    cocos2d::gettimeofday(&end, nullptr);
    // The microsecond difference may be negative, and the whole seconds make up for it: from 10.9
    // to 11.2 seconds it is -0.7 plus 1, which gives 0.3.
    const float fraction = static_cast<float>(end.tv_usec - start.tv_usec) / 1000000.0f;
    const double elapsed = static_cast<double>(fraction + static_cast<float>(end.tv_sec - start.tv_sec));
    debugLog("[QVPAppDelegate] loading time: %f", elapsed);
    // Normally this measures only the start scene and the launch of the thread. If the loader had
    // to run on the main thread, the whole load is included.
    QVPSettingsController::shared()->setSlowDevice(elapsed > 0.4);
    return true;
}

cocos2d::ResolutionPolicy QVPAppDelegate::resolutionPolicy(int screenAdjustment, int orientation,
                                                          const cocos2d::CCSize& window) {
    switch (screenAdjustment) {
    case 0:
        return cocos2d::kResolutionNoBorder;
    case 1:
        return cocos2d::kResolutionFixedHeight;
    case 2:
        return cocos2d::kResolutionFixedWidth;
    case 3:
        return policyByAspect(orientation, window);
    // An unlisted adjustment yields the unknown policy, which setupScreen passes on unchanged.
    default:
        return cocos2d::kResolutionUnKnown;
    }
}

void QVPAppDelegate::setupScreen() {
    // Settings handed in through setGeneralSettings win; the store is searched only when there are
    // none. If neither has them, the view keeps its resolution.
    if (!mGeneralSettings) {
        mGeneralSettings = QVModelController::shared().getFirstModelOfType<QVModelGeneralSettings>();
    }
    if (!mGeneralSettings) {
        return;
    }
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    const cocos2d::CCSize window = director->getWinSize();
    const int orientation = mGeneralSettings->getOrientation();
    const int adjustment = mGeneralSettings->getScreenAdjustment();
    debugLog("[QVPAppDelegate] device orientation: %d", orientation);
    debugLog("[QVPAppDelegate] screen adjustment: %d", adjustment);
    debugLog("[QVPAppDelegate] screen size: %f %f", window.width, window.height);
    const cocos2d::ResolutionPolicy policy = resolutionPolicy(adjustment, orientation, window);
    // The design area is 1136 by 640 with the long side turned to match the orientation. Values
    // other than 0 and 1 set nothing.
    if (orientation == 1) {
        director->getOpenGLView()->setDesignResolutionSize(1136, 640, policy);
    } else if (orientation == 0) {
        director->getOpenGLView()->setDesignResolutionSize(640, 1136, policy);
    }
}

void QVPAppDelegate::startLoader() {
    try {
        mLoader = mThreadStarter([this] { loaderThread(); });
    } catch (const std::system_error& error) {
        debugLog("[QVPAppDelegate] the loader thread cannot start (%s): loading on the main thread", error.what());
        // Runs the same loop to its end, so mDataLoaded is raised as usual and finishLoading needs
        // no special case. mLoader stays unjoinable, which the join checks allow for.
        loaderThread();
    }
}

// Returns true once the load has ended, whether well or on an error; loaderThread repeats it until
// then.
bool QVPAppDelegate::loadStep() {
    QVModelController& store = QVModelController::shared();
    return store.isArchiveMode() ? store.loadStepFromArchive(mArchivePassword) : store.loadStepFromFiles();
}

// The store says whether the load ended on an error; an unreadable loose
// pack leaves its message and lets the load go on.
void QVPAppDelegate::loaderThread() {
    const QVModelController& store = QVModelController::shared();
    // When asked to stop, the loop ends without raising mDataLoaded, so finishLoading never works
    // on a half-filled store.
    while (!mStopLoading.load()) {
        if (mLoadStep(mStopLoading)) {
            // Set before the flag is raised: finishLoading reads it only after seeing the flag,
            // and so gets the final value.
            mLoadFailed = store.hasLoadFailed();
            mDataLoaded.exchange(true);
            return;
        }
    }
}

// May be called more than once, as happens at the end of the main loop and again in the
// destructor; the joinable test skips the second join. It blocks until the current load step
// returns.
void QVPAppDelegate::stopLoader() {
    mStopLoading.store(true);
    if (mLoader.joinable()) {
        mLoader.join();
    }
}

void QVPAppDelegate::clearArchivePassword() {
    // The bytes are overwritten before clear(), which sets the length to 0 and need not touch the
    // old characters.
    wipeSecret(mArchivePassword.data(), mArchivePassword.size());
    mArchivePassword.clear();
}

void QVPAppDelegate::finishLoading() {
    // Taking the flag down lets the rest run once per load; later calls return here.
    if (!mDataLoaded.load() || !mDataLoaded.exchange(false)) {
        return;
    }
    if (mLoader.joinable()) {
        // The thread has nothing left to do after raising the flag, so this wait is short. From
        // here on only this thread uses the password and the archive.
        mLoader.join();
    }
    // Progress becomes ready only when the restore question is answered and loading is finished,
    // in whichever order that happens; the later of the two calls setProgressReady. Both flags are
    // shared because the answer may arrive after this method has returned.
    auto restoreAnswered = std::make_shared<bool>(false);
    auto loadingFinished = std::make_shared<bool>(false);
    clearArchivePassword();
    QVModelController::shared().closeArchive();
    debugLog("End loading data");
    if (mLoadFailed) {
        // Leaves before the settings are loaded and without marking progress ready.
        failLoading();
        return;
    }
    const auto answered = [restoreAnswered, loadingFinished] {
        *restoreAnswered = true;
        if (*loadingFinished) {
            QVPSettingsController::setProgressReady(true);
        }
    };
    QVServices& services = QVServices::shared();
    if (services.isFirstLaunch("")) {
        debugLog("[QVPAppDelegate] it's our first launch on this device");
        services.checkRemoteProgress([answered](std::unique_ptr<QVPGameDataSerialization> bundle) {
            if (!bundle) {
                debugLog("[QVPAppDelegate] no remote data to restore");
                answered();
                return;
            }
            debugLog("[QVPAppDelegate] we found game progress data on remote!");
            // Shared ownership lets the lambda that holds the data be copied, which a unique_ptr
            // capture would prevent.
            std::shared_ptr<QVPGameDataSerialization> held = std::move(bundle);
            QVServices::shared().askRestoreProgress([answered, held](bool restore) {
                if (restore) {
                    debugLog("[QVPAppDelegate] user chose to restore progress");
                    QVPSettingsController::shared()->restoreGameProgress(*held);
                } else {
                    debugLog("[QVPAppDelegate] user declined to restore progress");
                }
                answered();
            });
        });
    } else {
        // Nothing to ask, so the answer counts as given. Loading is not finished yet at this
        // point, and the check further down marks progress ready.
        answered();
    }
    QVPSettingsController::shared()->load();
    // Follows load() because the ad setup reads the last network order from the settings.
    QVAdController::shared()->initAdNetworks();
    prepareLoadedModels();
    *loadingFinished = true;
    mLoadingFinished = true;
    // Covers an answer that came before loading finished. If the question is still open, the
    // answered callback does this later.
    if (*restoreAnswered) {
        QVPSettingsController::setProgressReady(true);
    }
    debugLog("loading screens");
    // The start screen's music link is loaded now.
    if (QVPScreenUi* screen = QVPScreenController::shared().getUiScreen()) {
        screen->playBackgroundMusic();
    }
    announcePurchases();
    openFirstScreen();
    services.onLoadingFinished("");
}

// The load ended on an error: the game cannot start, and the saved progress
// stays as it is on disk.
void QVPAppDelegate::failLoading() {
    debugLog("[QVPAppDelegate] loading failed: %s", QVModelController::shared().getLastError().c_str());
    mExitCode = 1;
    // The view is asked directly only when the window does not take the close request.
    if (!cocos2d::DesktopWindow::postCloseRequest()) {
        if (cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView()) {
            view->requestClose();
        }
    }
}

void QVPAppDelegate::prepareLoadedModels() const {
    const QVModelController& store = QVModelController::shared();
    debugLog("Start Atlas loading");
    for (const auto& atlas : store.getModels<QVModelAtlas>()) {
        debugLog("loading atlas");
        const std::string path = atlas->plistPath();
        debugLog("%s", path.c_str());
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path);
    }
    // Each font's files are read now rather than on first use.
    for (const auto& font : store.getModels<QVModelFont>()) {
        if (cocos2d::CCLabelBMFont* label = font->createLabel()) {
            // The label was made just to read the files, so its reference is given up at once.
            label->release();
        }
    }
    for (const auto& button : store.getModels<QVModelObjectButton>()) {
        button->resetInterval();
    }
    for (const auto& health : store.getModels<QVModelComponentHealth>()) {
        // Each health component starts with its full configured number of lives.
        health->setCurrentLives(health->getLives());
    }
}

void QVPAppDelegate::announcePurchases() const {
    const auto settings = QVModelGeneralSettings::shared();
    const auto& purchases = settings->getInAppPurchaseInfo().value();
    for (const auto& [key, value] : purchases) {
        std::printf("First: %s, Second: %s\n", key.c_str(), value.c_str());
    }
    // Pushes the lines out now, since standard output may be buffered.
    std::fflush(stdout);
    QVServices::shared().setInAppPurchases(purchases);
}

void QVPAppDelegate::openFirstScreen() {
    QVPScreenController& screens = QVPScreenController::shared();
    // A section id of 0 means there is no destination. A destination that cannot be opened also
    // ends up at the start node's "Load" link.
    if (screens.getDestinationSectionId() == 0 || !openDestination()) {
        openStartNodeLoad();
    }
    // A scene that replaced the start screen is shown from the next frame.
}

// The world of the saved destination section, with its interface.
bool QVPAppDelegate::openDestination() {
    QVPScreenController& screens = QVPScreenController::shared();
    const int sectionId = screens.getDestinationSectionId();
    const auto section = QVModelController::shared().getModel<QVModelLevelSection>(static_cast<uint32_t>(sectionId));
    const auto world = section ? section->parentOfType<QVModelScreenScene>() : nullptr;
    // Checked before the screen controller is changed, so the fallback starts from an untouched
    // state. This covers both an unknown section and one without a world above it.
    if (!world) {
        debugLog("[QVPAppDelegate] destination section %d has no world: following Load", sectionId);
        return false;
    }
    screens.resetToScene(world->getKey());
    if (cocos2d::CCScene* scene = screens.getCurrentScene()) {
        cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    }
    return true;
}

void QVPAppDelegate::openStartNodeLoad() {
    QVPScreenController& screens = QVPScreenController::shared();
    // The port is followed first, and opening the screen by that name is tried only if this fails.
    // When both fail, the current scene stays.
    if (!screens.followPort("Load", true, 0) && !screens.openUiScreen("Load", false)) {
        debugLog("ERROR! Failed to find ScreenScene attached to Start scene");
        return;
    }
    if (cocos2d::CCScene* scene = screens.getCurrentScene()) {
        cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    }
}

void QVPAppDelegate::applicationDidEnterBackground() {
    // Refused, with its log line, until the loaded progress is ready.
    QVPSettingsController::shared()->save();
    cocos2d::CCDirector::sharedDirector()->stopAnimation();
    CocosDenshion::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    cocos2d::experimental::AudioEngine::pauseAll();
}

void QVPAppDelegate::applicationWillEnterForeground() {
    cocos2d::CCDirector::sharedDirector()->startAnimation();
    // Effects and music have separate mute settings, so each is resumed on its own; going to the
    // background paused both regardless.
    const QVPSettingsController* settings = QVPSettingsController::shared();
    if (!settings->muteEffectsSound) {
        cocos2d::experimental::AudioEngine::resumeAll();
    }
    if (!settings->muteBackgroundSound) {
        CocosDenshion::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    }
}

void QVPAppDelegate::applicationMainLoopEnded() {
    // First of all, because the loader may still be filling the store.
    stopLoader();
    clearArchivePassword();
    // Closing the game while it is still loading skips the save.
    if (QVPSettingsController::isProgressReady()) {
        QVPSettingsController::shared()->save();
    }
    // The director frees the scene it shows; the screen controller lets go first.
    QVPScreenController::shared().reset();
    QVPInputController::destroyInstance();
    QVPObjectAccelerometer::destroyInstance();
}

// Takes down the settings and the store, which applicationMainLoopEnded leaves standing because it
// still saves through the settings.
void QVPAppDelegate::applicationDirectorPurged() {
    QVPSettingsController::destroyInstance();
    QVModelController::shared().reset();
}

void QVPAppDelegate::setArchivePassword(const std::string& password) {
    // The old text is wiped before the assignment, which may move to a new buffer and free the old
    // one with its contents.
    clearArchivePassword();
    mArchivePassword = password;
}

// Has to be called before launch to affect the resolution, since setupScreen runs there. Passing
// null makes setupScreen look in the store.
void QVPAppDelegate::setGeneralSettings(std::shared_ptr<QVModelGeneralSettings> settings) {
    mGeneralSettings = std::move(settings);
}
