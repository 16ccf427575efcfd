#include "player/desktop/QVPProcessEntry.h"

#include "model/game/QVModelGeneralSettings.h"
#include "model/store/QVModelController.h"
#include "player/QVPAppDelegate.h"
#include "player/desktop/EventHandler.h"
#include "player/QVPSettingsController.h"
#include "player/desktop/CaptureObject.h"
#include "player/desktop/QVPSteamStandIn.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCUserDefault.h"
#include "DebugLog.h"
#include "QVPackageSecrets.h"
#include "desktop/DesktopWindow.h"
#include "ois/InputManager.h"
#include "ois/JoyStick.h"
#include "ois/Keyboard.h"

#include <cstdio>
#include <string>

namespace {

const char* const kPackage = "data/data.pkg";
const char* const kIcon = "icon.ico";

// Made once and never destroyed: the devices live until the process ends.
OIS::InputManager* inputManager = nullptr;
OIS::Keyboard* keyboard = nullptr;
OIS::JoyStick* joystick = nullptr;

} // namespace

QVPProcessEntry::QVPProcessEntry(QVPAppDelegate& delegate) : mDelegate(delegate) {}

QVPProcessEntry::~QVPProcessEntry() {
    tearDown();
}

int QVPProcessEntry::run() {
    if (!openPackage()) return 1;
    QVPSettingsController::shared()->load();
    mSettings = QVModelGeneralSettings::shared();
    mDelegate.setGeneralSettings(mSettings);
    if (!openWindow()) return 1;
    QVPSteamStandIn::init(stdout);
    cocos2d::CCEGLView::sharedOpenGLView()->setEventHook(
        [modes = mModes.get()](const SDL_Event& event) { return modes->windowHook(event); });
    setIcon();
    startInput();
    mCapture = new CaptureObject(keyboard, joystick);
    mCapture->start(cocos2d::CCDirector::sharedDirector()->getScheduler());
    mDelegate.setArchivePassword(kPackagePasswordText);
    mDelegate.run();
    tearDown();
    return mDelegate.exitCode();
}

bool QVPProcessEntry::openPackage() {
    QVModelController& store = QVModelController::shared();
    store.reset();
    // Only the size is asked: a whole read refuses large files.
    store.setArchiveMode(cocos2d::CCFileUtils::sharedFileUtils()->getFileSize(kPackage) > 0);
    const int result = store.readFileArchive(kPackage, kPackagePasswordText);
    if (result != QVModelController::kLoaded) {
        debugLog("[QVPProcessEntry] the game package cannot be opened (%d): %s", result,
                 store.getLastError().c_str());
        return false;
    }
    cocos2d::CCUserDefault::setGameName(QVModelGeneralSettings::shared()->getApplicationName());
    return true;
}

bool QVPProcessEntry::openWindow() {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setViewName(mSettings->getApplicationName().c_str());
    if (!view->openWindow()) {
        debugLog("[QVPProcessEntry] no display: the game window cannot be opened");
        return false;
    }
    mModeWindow = QVPWindowModes::forDesktopWindow(*view->getWindow());
    // The hook runs later than the delegate's first drop of the controller, so it asks each time.
    mModes = std::make_unique<QVPWindowModes>(*view, *mModeWindow, mSettings->getOrientation(),
                                              [] { QVPSettingsController::shared()->save(); });
    mModes->applyWindowMode(QVPSettingsController::shared()->isFullscreen(), true);
    return true;
}

// A missing icon file means no icon, and nothing is said.
void QVPProcessEntry::setIcon() {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    if (files->isFileExist(kIcon))
        cocos2d::CCEGLView::sharedOpenGLView()->getWindow()->setIconFromFile(files->fullPathForFilename(kIcon));
}

// Without an input system the game runs without keyboard and joystick. The
// system is made once a process: its devices stay with it to the end.
void QVPProcessEntry::startInput() {
    if (inputManager) return;
    OIS::ParamList params;
    params.emplace("WINDOW",
                   std::to_string(SDL_GetWindowID(cocos2d::CCEGLView::sharedOpenGLView()->getWindow()->handle())));
    inputManager = OIS::InputManager::createInputSystem(params);
    if (!inputManager) {
        debugLog("[QVPProcessEntry] no input system: the game runs without input");
        return;
    }
    keyboard = static_cast<OIS::Keyboard*>(inputManager->createInputObject(OIS::OISKeyboard, true));
    keyboard->setEventCallback(&EventHandler::shared());
    // A pad counted but gone before it opens gives no joystick.
    if (inputManager->getNumberOfDevices(OIS::OISJoyStick) >= 1) {
        joystick = static_cast<OIS::JoyStick*>(inputManager->createInputObject(OIS::OISJoyStick, true));
        if (joystick) joystick->setEventCallback(&EventHandler::shared());
    }
}

void QVPProcessEntry::tearDown() {
    cocos2d::CCEGLView::sharedOpenGLView()->setEventHook(nullptr);
    QVPSettingsController::destroyInstance();
    QVModelController::shared().reset();
    if (mCapture) {
        mCapture->stop();
        mCapture->release();
        mCapture = nullptr;
    }
    mDelegate.setGeneralSettings(nullptr);
    mSettings.reset();
}
