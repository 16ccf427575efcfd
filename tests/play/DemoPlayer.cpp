/*
 * Runs the player inside the test process on a demo package in a temporary folder and lets a
 * test's script steer it. play hands the script to the delegate, which calls it once the player's
 * own launch has succeeded, so the script runs nested inside the process entry. Within it the
 * engine advances only through frame: the waits, taps and clicks go through it, while the queries
 * look at the running scene as it stands. A save has to be prepared before play, and the
 * constructor and destructor reset singletons that tests in one process share.
 */
#include "play/DemoPlayer.h"

#include "DemoGame.h"
#include "model/QVKeyDictionary.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectLabel.h"
#include "player/QVAdController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/QVSound.h"
#include "player/desktop/QVPProcessEntry.h"
#include "player/screens/QVPObjectButton.h"
#include "player/screens/QVPObjectText.h"
#include "player/screens/QVPScreen.h"
#include "player/screens/QVPScreenController.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCDrawingBackend.h"
#include "CCEGLView.h"
#include "CCFileUtils.h"
#include "CCLabelBMFont.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "CCUserDefault.h"
#include "audio/SimpleAudioEngine.h"
#include "desktop/DesktopWindow.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using cocos2d::CCDirector;
using cocos2d::CCEGLView;

constexpr std::chrono::duration<double> kFrameTime{1.0 / 60};
// Wall-clock time, not a count of frames: about 60 frames at full speed, fewer on a slow machine.
constexpr double kSettleSeconds = 1.0;
// The director's frames before a press counts as a release.
constexpr int kHoldFrames = 2;

// Null when no scene runs, and also when the scene's child of tag 0 is missing or of another type.
QVPScreen* shownLayer() {
    cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<QVPScreen*>(scene->getChildByTag(0)) : nullptr;
}

// Each button sits alone in a menu of tag 100 below the screen's interface root.
QVPObjectButton* findButton(const std::function<bool(const QVPObjectButton&)>& wanted) {
    QVPScreen* screen = shownLayer();
    if (!screen) return nullptr;
    cocos2d::CCArray* menus = screen->getUiRoot()->getChildren();
    for (unsigned i = 0; i < menus->count(); ++i) {
        auto* menu = static_cast<cocos2d::CCNode*>(menus->objectAtIndex(i));
        if (menu->getTag() != 100) continue;
        cocos2d::CCArray* items = menu->getChildren();
        for (unsigned j = 0; j < items->count(); ++j) {
            auto* button = dynamic_cast<QVPObjectButton*>(items->objectAtIndex(j));
            // The cast skips items of other types; the first match in child order wins.
            if (button && wanted(*button)) return button;
        }
    }
    return nullptr;
}

// Tests the node itself before its children, so the first match in depth-first order is returned.
QVPObjectText* findScoreText(cocos2d::CCNode* node) {
    auto* text = dynamic_cast<QVPObjectText*>(node);
    if (text && text->getLabelModel()->getAction() == QVPObjectText::kScoreAction) return text;
    cocos2d::CCArray* children = node->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (QVPObjectText* found = findScoreText(static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))))
            return found;
    return nullptr;
}

// Accepts null, so a search that found nothing can be passed straight in and yields an empty name.
std::string nameOf(const QVPObjectButton* button) {
    return button && button->getModel() ? button->getModel()->name() : "";
}

Uint32 windowId() {
    cocos2d::DesktopWindow* window = CCEGLView::sharedOpenGLView()->getWindow();
    return window ? SDL_GetWindowID(window->handle()) : 0;
}

} // namespace

bool DemoPlayer::DrivenDelegate::applicationDidFinishLaunching() {
    if (!QVPAppDelegate::applicationDidFinishLaunching()) return false;
    if (script) script();
    return true;
}

DemoPlayer::DemoPlayer() {
    buildDemoPackage(mFolder.path());
    cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(mFolder.path().string());
    QVPScreenController::shared().reset();
    // Each run's log starts with the controller's set-up.
    QVAdController::destroyInstance();
    // The pad is there before the input system looks for devices.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) ADD_FAILURE() << SDL_GetError();
    // A failed attach gives a negative index, which the destructor checks before it detaches.
    mPadIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    mPad = SDL_JoystickOpen(mPadIndex);
    if (!mPad) ADD_FAILURE() << "no virtual pad: " << SDL_GetError();
}

DemoPlayer::~DemoPlayer() {
    // The handle is closed before its device is detached. mFolder is destroyed only after this
    // body, so it outlives the resets below.
    if (mPad) SDL_JoystickClose(mPad);
    if (mPadIndex >= 0) SDL_JoystickDetachVirtual(mPadIndex);
    QVPScreenController::shared().reset();
    QVAdController::destroyInstance();
    cocos2d::CCFileUtils::purgeFileUtils();
    QVKeyDictionary::clear();
}

DemoPlayer::Run DemoPlayer::play(const std::function<void()>& script) {
    delegate.script = [this, &script] {
        // The clock restarts here so that the time spent launching does not count in
        // secondsPlayed.
        mStart = mNextFrame = std::chrono::steady_clock::now();
        script();
        // A script that stopped early still lets the engine's loop end.
        if (!windowClosing()) cocos2d::DesktopWindow::postCloseRequest();
    };
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    QVPProcessEntry entry(delegate);
    const int status = entry.run();
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    // Failures printed during the run went to the captured output.
    if (HasFailure()) {
        // Only the log's last 6000 characters: a log of 10000 is printed from offset 4000, one of
        // 500 from offset 0, as min keeps the unsigned subtraction from wrapping.
        std::fprintf(stderr, "%s\n", log.substr(log.size() - std::min<size_t>(log.size(), 6000)).c_str());
        std::fprintf(stdout, "%s\n", out.c_str());
    }
    return {status, out, log};
}

void DemoPlayer::prepareSave(int coins) {
    // The static store only serves to build the text here: it is filled, serialised by saveScores
    // and cleared again at the end, so the run has to get its coins from the saved text.
    QVPScoreStore::clear();
    QVPScoreStore::getWorldScores("").coins.total = coins;
    // The folder the player keeps the demo's progress in, below this run's
    // data home: an earlier run's store may still be open on its own.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCUserDefault::setGameName("QVPlayer Demo");
    QVPSettingsController::writeString("", "KC_Version", "1");
    QVPSettingsController::writeString("", "QVP_Scores", QVPScoreStore::saveScores());
    if (!cocos2d::CCUserDefault::sharedUserDefault()->flush()) ADD_FAILURE() << "the save was not written";
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    QVPScoreStore::clear();
}

// What the engine's main loop does once a frame.
void DemoPlayer::frame() {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = director->getOpenGLView() ? director->getOpenGLView() : CCEGLView::sharedOpenGLView();
    view->pollEvents();
    // Read before mainLoop, which may change the answer: the swap goes by the state the frame
    // started in.
    const bool drawing = director->isAnimating();
    director->mainLoop();
    if (drawing) view->swapBuffers();
    // The deadline advances from the previous one, so small delays do not add up. With a deadline
    // of 100 ms the next is about 116.7: work done at 110 sleeps until then, but work done at 150
    // moves the deadline to 150 and does not sleep, so a slow frame is not followed by a burst of
    // catching up.
    mNextFrame = std::max(mNextFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(kFrameTime),
                          std::chrono::steady_clock::now());
    std::this_thread::sleep_until(mNextFrame);
}

// A condition that already holds still costs one frame. The time is checked only between frames,
// so a frame that overruns the guard still has its condition tested.
bool DemoPlayer::runUntil(const std::function<bool()>& condition, double guardSeconds) {
    const double end = secondsPlayed() + guardSeconds;
    while (secondsPlayed() < end) {
        frame();
        if (condition()) return true;
    }
    return false;
}

void DemoPlayer::settle() {
    // The condition never holds, so the guard ends the wait and the false result means nothing.
    runUntil([] { return false; }, kSettleSeconds);
}

double DemoPlayer::secondsPlayed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count();
}

void DemoPlayer::pushEvent(SDL_Event event) {
    // SDL returns 1 for a queued event, 0 for a filtered one and a negative value for an error;
    // the last two both fail the test.
    if (SDL_PushEvent(&event) != 1) ADD_FAILURE() << "event refused: " << SDL_GetError();
}

void DemoPlayer::tapKey(SDL_Scancode key) {
    // Two frames after the press and two after the release: a tap takes four frames and leaves the
    // key up.
    for (bool down : {true, false}) {
        setKey(key, down);
        for (int i = 0; i < kHoldFrames; ++i) frame();
    }
}

void DemoPlayer::setKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    pushEvent(event);
}

void DemoPlayer::tapPadButton(SDL_GameControllerButton button) {
    for (Uint8 down : {1, 0}) {
        // This changes the virtual device's state instead of queueing an event; SDL reports the
        // change at its next joystick update, so the frames below are needed for it to arrive.
        SDL_JoystickSetVirtualButton(mPad, button, down);
        for (int i = 0; i < kHoldFrames; ++i) frame();
    }
}

void DemoPlayer::clickButton(const std::string& name) {
    QVPObjectButton* button = findButton([&](const QVPObjectButton& b) { return nameOf(&b) == name; });
    ASSERT_NE(button, nullptr) << "no button " << name << " on " << shownScreen();
    // A node's position is relative to its parent, so the parent converts it. The point is worked
    // out once, so press and release land on the same spot even if the button moves in between.
    const cocos2d::CCPoint world = button->getParent()->convertToWorldSpace(button->getPosition());
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) mouseAt(type, world);
}

void DemoPlayer::mouseAt(Uint32 type, cocos2d::CCPoint designPoint) {
    // Design points, top down, then the window's points inside the view port.
    const cocos2d::CCPoint fromTop = CCDirector::sharedDirector()->convertToUI(designPoint);
    const CCEGLView* view = CCEGLView::sharedOpenGLView();
    // With a design 640 high, a scale of 0.5 and a view port origin of (0, 20), the design point
    // (568, 140) is 500 from the top and becomes the window point (284, 270).
    const int x = int(std::lround(view->getViewPortRect().origin.x + fromTop.x * view->getScaleX()));
    const int y = int(std::lround(view->getViewPortRect().origin.y + fromTop.y * view->getScaleY()));
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.windowID = windowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    pushEvent(event);
    // Frames run after each event, so the steps of a drag reach the player in separate frames.
    for (int i = 0; i < kHoldFrames; ++i) frame();
}

std::string DemoPlayer::shownScreen() {
    QVPScreen* screen = shownLayer();
    return screen && screen->screenModel() ? screen->screenModel()->getKey() : "";
}

std::string DemoPlayer::highlightedButton() {
    return nameOf(findButton([](const QVPObjectButton& b) { return b.isSelected(); }));
}

std::string DemoPlayer::shownScoreText() {
    QVPScreen* screen = shownLayer();
    QVPObjectText* text = screen ? findScoreText(screen) : nullptr;
    return text && text->getLabel() ? text->getLabel()->getString() : "";
}

std::uint32_t DemoPlayer::drawnColour(cocos2d::CCPoint designPoint) {
    const cocos2d::CCSize design = CCEGLView::sharedOpenGLView()->getDesignResolutionSize();
    cocos2d::CCRenderTexture* target = cocos2d::CCRenderTexture::create(int(design.width), int(design.height));
    target->beginWithClear(0, 0, 0, 1);
    CCDirector::sharedDirector()->getRunningScene()->visit();
    // Draws still held by the backend must reach the texture before the pixel is read, and the
    // read must come before end, while the texture is still the target.
    cocos2d::CCDrawingBackend::current()->flush();
    unsigned char rgba[4] = {};
    // OpenGL counts rows from the bottom, as design points do, so y is not flipped here as it is
    // in mouseAt.
    glReadPixels(int(designPoint.x), int(designPoint.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    target->end();
    // Alpha is dropped: the bytes 255, 192, 48 give 0xFFC030.
    return std::uint32_t(rgba[0]) << 16 | std::uint32_t(rgba[1]) << 8 | rgba[2];
}

bool DemoPlayer::isMusicPlaying() {
    const QVSound* music = QVSound::currentMusic();
    return music && music->getState() == QVSound::kPlaying &&
           CocosDenshion::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
}

bool DemoPlayer::windowClosing() {
    return CCEGLView::sharedOpenGLView()->windowShouldClose();
}
