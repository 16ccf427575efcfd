/*
 * Checks how the view links a desktop window to the director: window size and title, the mapping
 * of design units to pixels, and mouse, key and close events. The fixture opens a window and hands
 * the view to the director. Tests push SDL events into the queue, let the view poll them, and
 * compare what small recorder objects received at the far end. The last test works without the
 * fixture because its hook has to be set before the window opens.
 */
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCKeypadDelegate.h"
#include "CCKeypadDispatcher.h"
#include "CCMenu.h"
#include "CCMenuItem.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCTouch.h"
#include "CCTouchDispatcher.h"
#include "desktop/DesktopWindow.h"
#include "engine/ois/SyntheticEvents.h"
#include "ois/InputManager.h"
#include "ois/Keyboard.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>

using namespace cocos2d;

namespace {

// Records where each touch began, in view coordinates.
class TouchRecorder : public CCObject, public CCTouchDelegate {
public:
    // Returning true claims the touch; a targeted delegate that declines it gets no moves and no
    // end.
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override {
        began.push_back(touch->getLocationInView());
        return true;
    }
    void ccTouchMoved(CCTouch* touch, CCEvent*) override { moved.push_back(touch->getLocationInView()); }
    void ccTouchEnded(CCTouch* touch, CCEvent*) override { ended.push_back(touch->getLocationInView()); }
    std::vector<CCPoint> began, moved, ended;
};

// Puts three kinds of call into one list, so that their order can be compared too: a key down as
// its code, a key up as 1000 plus the code, and the back call as -1.
class KeypadRecorder : public CCKeypadDelegate {
public:
    void keyBackClicked() override { keys.push_back(-1); }
    void onKeyDown(int key) override { keys.push_back(key); }
    void onKeyUp(int key) override { keys.push_back(1000 + key); }
    std::vector<int> keys;
};

// Notes a press as the key's code and a release as its negative, which keeps both in one ordered
// list.
class KeyRecorder : public OIS::KeyListener {
public:
    bool keyPressed(const OIS::KeyEvent& event) override {
        keys.push_back(event.key);
        return true;
    }
    bool keyReleased(const OIS::KeyEvent& event) override {
        keys.push_back(-int(event.key));
        return true;
    }
    std::vector<int> keys;
};

// Derives from CCObject because menu_selector casts to a member function of that class.
class Receiver : public CCObject {
public:
    void pressed(CCObject*) { ++presses; }
    int presses = 0;
};

// A 568 × 400 window showing a 1136 × 640 design.
class CCEGLViewWindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_view.setViewName("View Test");
        // At 568 × 400 the window is 1.42 times as wide as high and the design 1.775 times, so the
        // resolution policies give different results.
        m_view.setFrameSize(568, 400);
        ASSERT_TRUE(m_view.openWindow())
            << "the window tests need an X display: run them through scripts/with-display";
        director()->setOpenGLView(&m_view);
    }
    void TearDown() override {
        // The director still refers to m_view, so it's purged here, before the fixture's members
        // are destroyed.
        director()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    static CCDirector* director() { return CCDirector::sharedDirector(); }

    std::array<GLint, 4> viewport() {
        // Reads back what beginFrame set in OpenGL: left, bottom, width and height in pixels.
        m_view.beginFrame();
        std::array<GLint, 4> box{};
        glGetIntegerv(GL_VIEWPORT, box.data());
        return box;
    }

    // Polls for up to about two seconds, as the window system answers size changes in its own
    // time. The result has to be checked by the caller.
    template <typename Condition> bool pollUntil(Condition condition) {
        for (int i = 0; i < 200 && !condition(); ++i) {
            m_view.pollEvents();
            SDL_Delay(10);
        }
        return condition();
    }

    // Positions are window pixels from the top left. Motion and button data are separate members
    // of SDL's event union, so each kind fills its own; a motion also says that the left button is
    // held, as in a drag.
    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(m_view.getWindow()->handle());
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(m_view.getWindow()->handle());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    CCEGLView m_view;
};

TEST_F(CCEGLViewWindowTest, TheWindowHasTheFrameSizeAndTheViewName) {
    EXPECT_EQ(m_view.getWindow()->title(), "View Test");
    EXPECT_EQ(m_view.getWindow()->size().width, 568);
    EXPECT_EQ(m_view.getWindow()->size().height, 400);
    m_view.setViewName("Renamed");
    EXPECT_EQ(m_view.getWindow()->title(), "Renamed");
    m_view.setFrameSize(640, 360);
    // The title changes at once, but the new size is waited for.
    EXPECT_TRUE(pollUntil([&] { return m_view.getWindow()->size().width == 640; }));
    EXPECT_EQ(m_view.getWindow()->size().height, 360);
    EXPECT_EQ(m_view.getFrameSize().width, 640);
}

TEST_F(CCEGLViewWindowTest, EachPolicyMapsTheDesignResolutionOntoTheWindow) {
    struct Case {
        ResolutionPolicy policy;
        // The design size expected afterwards, not the one passed in, which is 1136 × 640 in each
        // case.
        CCSize design;
        std::array<GLint, 4> viewport;
    };
    // The scales are 568 / 1136 = 0.5 across and 400 / 640 = 0.625 upwards. No border takes the
    // larger: 1136 × 0.625 = 710 pixels, 142 too many, so 71 are cut on each side. Fixed height
    // widens the design to 568 / 0.625 = 908.8, rounded up to 909. Fixed width gives 400 / 0.5 =
    // 800 units of height. The last case keeps the design and stretches it over the window.
    const Case cases[] = {
        {kResolutionNoBorder, CCSize(1136, 640), {-71, 0, 710, 400}},
        {kResolutionFixedHeight, CCSize(909, 640), {0, 0, 568, 400}},
        {kResolutionFixedWidth, CCSize(1136, 800), {0, 0, 568, 400}},
        {kResolutionUnKnown, CCSize(1136, 640), {0, 0, 568, 400}},
    };
    for (const Case& c : cases) {
        m_view.setDesignResolutionSize(1136, 640, c.policy);
        EXPECT_EQ(director()->getWinSize().width, c.design.width) << c.policy;
        EXPECT_EQ(director()->getWinSize().height, c.design.height) << c.policy;
        EXPECT_EQ(viewport(), c.viewport) << c.policy;
    }
}

TEST_F(CCEGLViewWindowTest, TheMouseTouchesInDesignUnits) {
    // Fixed width scales by 0.5, so one window pixel is two design units: (284, 100) becomes (568,
    // 200). Locations in the view count from the top, so y isn't turned over.
    m_view.setDesignResolutionSize(1136, 640, kResolutionFixedWidth);
    TouchRecorder recorder;
    director()->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, true);
    pushMouse(SDL_MOUSEBUTTONDOWN, 284, 100);
    pushMouse(SDL_MOUSEMOTION, 10, 20);
    pushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    // The release was pushed last, so once it has arrived the other two have as well.
    EXPECT_TRUE(pollUntil([&] { return !recorder.ended.empty(); }));
    ASSERT_EQ(recorder.began.size(), 1u);
    EXPECT_EQ(recorder.began[0], CCPoint(568, 200));
    ASSERT_EQ(recorder.moved.size(), 1u);
    EXPECT_EQ(recorder.moved[0], CCPoint(20, 40));
    EXPECT_EQ(recorder.ended[0], CCPoint(0, 0));
    // The recorder is a local object, so the dispatcher must let go of it before the test returns.
    director()->getTouchDispatcher()->removeDelegate(&recorder);
}

TEST_F(CCEGLViewWindowTest, AClickReachesAMenuItem) {
    m_view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
    Receiver receiver;
    CCMenuItem* item = CCMenuItem::create(&receiver, menu_selector(Receiver::pressed));
    item->setContentSize(CCSize(100, 100));
    item->setPosition(CCPoint(500, 300));
    CCMenu* menu = CCMenu::create(true);
    // With the menu at the origin, the item's position is a design position: it spans 450 to 550
    // across and 250 to 350 upwards.
    menu->setPosition(CCPointZero);
    menu->addChild(item, 0);
    CCScene* scene = CCScene::create();
    scene->addChild(menu, 0);
    // A menu takes touches only while it's part of a running scene.
    director()->runWithScene(scene);

    // Design (550, 290) from the bottom is (550, 350) from the top; no border
    // scales by 0.625 and crops 71 pixels on the left.
    const int x = int(550 * 0.625 - 71), y = int(350 * 0.625);
    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    pushMouse(SDL_MOUSEBUTTONUP, x, y);
    EXPECT_TRUE(pollUntil([&] { return receiver.presses == 1; }));

    // Pixel (5, 5) is about (121.6, 632) in the design, far from the item. The count must not
    // change, so there's nothing to wait for and one poll takes both events.
    pushMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    pushMouse(SDL_MOUSEBUTTONUP, 5, 5);
    m_view.pollEvents();
    EXPECT_EQ(receiver.presses, 1) << "a click beside the item";
}

TEST_F(CCEGLViewWindowTest, TheFrameFollowsAWindowModeSwitchAndKeepsTheDesign) {
    m_view.setDesignResolutionSize(1136, 640, kResolutionFixedHeight);
    DesktopWindow::postWindowModeRequest(true);
    EXPECT_TRUE(pollUntil([&] { return m_view.getFrameSize().width == 1920; }));
    EXPECT_EQ(m_view.getFrameSize().height, 1080);
    EXPECT_EQ(m_view.getResolutionPolicy(), kResolutionFixedHeight);
    EXPECT_EQ(director()->getWinSize().height, 640);
    // At 1080 pixels for 640 units the scale is 1.6875, and 1920 / 1.6875 = 1137.8 is rounded up.
    // Back in the window the width is 909 again, as worked out for the fixed height policy above.
    EXPECT_EQ(director()->getWinSize().width, 1138);

    DesktopWindow::postWindowModeRequest(false);
    EXPECT_TRUE(pollUntil([&] { return m_view.getFrameSize().width == 568; }));
    EXPECT_EQ(director()->getWinSize().width, 909);
}

TEST_F(CCEGLViewWindowTest, KeysReachTheInputSystemAndTheKeypadDelegates) {
    OIS::InputManager* input = OIS::InputManager::createInputSystem({{"WINDOW", "1"}});
    // The last argument asks for buffered input: the listener gets its calls when capture runs.
    auto* keyboard = static_cast<OIS::Keyboard*>(input->createInputObject(OIS::OISKeyboard, true));
    KeyRecorder listener;
    keyboard->setEventCallback(&listener);
    KeypadRecorder keypad;
    director()->getKeypadDispatcher()->addDelegate(&keypad);

    for (const SDL_Event& event :
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), keyEvent(SDL_KEYUP, SDL_SCANCODE_A),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE),
          keyEvent(SDL_KEYDOWN, SDL_SCANCODE_UP)}) {
        // SDL_PushEvent wants a pointer to a changeable event, and the elements of the list are
        // const.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    // Polling has to come before capture, since it brings the queued SDL events to the input
    // system.
    m_view.pollEvents();
    keyboard->capture();
    EXPECT_EQ(listener.keys,
              (std::vector<int>{OIS::KC_A, -OIS::KC_A, OIS::KC_ESCAPE, -OIS::KC_ESCAPE, OIS::KC_UP}));
    // The keypad delegate hears nothing of A. Escape arrives as key 4 and the up arrow as 19, and
    // no -1 appears, so keyBackClicked isn't called.
    EXPECT_EQ(keypad.keys, (std::vector<int>{4, 1004, 19})) << "back is key 4, down then up";

    director()->getKeypadDispatcher()->removeDelegate(&keypad);
    OIS::InputManager::destroyInputSystem(input);
}

TEST_F(CCEGLViewWindowTest, ClosingTheWindowEndsTheView) {
    EXPECT_FALSE(m_view.windowShouldClose());
    // The request is an event in the queue, so the view reports the close after a poll.
    DesktopWindow::postCloseRequest();
    EXPECT_TRUE(pollUntil([&] { return m_view.windowShouldClose(); }));
}

TEST(CCEGLViewHookTest, AHookSetBeforeTheWindowOpensTakesItsEvents) {
    CCEGLView view;
    int closes = 0;
    // Returning true takes the event away from the view; other events return false and go on as
    // usual. Had the hook been lost when the window opened, closes would stay at 0.
    view.setEventHook([&](const SDL_Event& event) {
        if (event.type != SDL_QUIT) return false;
        ++closes;
        return true;
    });
    ASSERT_TRUE(view.openWindow());
    EXPECT_EQ(view.getWindow()->size().width, 960) << "the size without a frame";
    DesktopWindow::postCloseRequest();
    for (int i = 0; i < 100 && closes == 0; ++i)
        view.pollEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(view.windowShouldClose()) << "the hook took the close";
}

} // namespace
