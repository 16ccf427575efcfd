/*
 * Plays simulated touches on a swipe control and checks which swipe codes reach the input
 * controller's subscribers. The fixture subscribes one listener to four codes, and place() puts a
 * control on the scene whose clock reads the fixture's own time, so a test decides how long a
 * touch lasts. A touch goes through begin, move and end in view points, whose y runs down from the
 * top, while models count y from the bottom.
 */
#include "player/screens/QVPObjectSwipeControl.h"

#include "CCScene.h"
#include "TouchFixture.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "player/QVPInputController.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Writes down the swipe codes the input controller's subscribers hear.
class SwipeListener : public cocos2d::CCObject {
public:
    void left(cocos2d::CCNode*) { heard.push_back(QVPInputController::kSwipe0); }
    void right(cocos2d::CCNode*) { heard.push_back(QVPInputController::kSwipe1); }
    void up(cocos2d::CCNode*) { heard.push_back(QVPInputController::kSwipe2); }
    void down(cocos2d::CCNode*) { heard.push_back(QVPInputController::kSwipe3); }

    std::vector<int> heard;
};

// A swipe control at (300, 200), view point (300, 440), on its clock.
class QVPObjectSwipeControlTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        QVPInputController* input = QVPInputController::shared();
        input->subscribe(QVPInputController::kSwipe0, &listener, callfuncN_selector(SwipeListener::left), 0);
        input->subscribe(QVPInputController::kSwipe1, &listener, callfuncN_selector(SwipeListener::right), 0);
        input->subscribe(QVPInputController::kSwipe2, &listener, callfuncN_selector(SwipeListener::up), 0);
        input->subscribe(QVPInputController::kSwipe3, &listener, callfuncN_selector(SwipeListener::down), 0);
    }

    QVPObjectSwipeControl* place(cocos2d::CCPoint position = {300, 200}, cocos2d::CCPoint scale = {1, 1}) {
        const auto model = QVModelObjectSwipeControl::create();
        model->setPosition(position);
        model->setScale(scale);
        QVPObjectSwipeControl* control = QVPObjectSwipeControl::create(model);
        // The control asks for the time through this closure, so changing now between begin and
        // move is what makes a touch slow or quick.
        control->setClock([this] { return now; });
        scene->addChild(control);
        return control;
    }

    SwipeListener listener;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point() + 1h;
};

TEST_F(QVPObjectSwipeControlTest, AQuickMoveOfMoreThanThirtySendsOneCodeTheHorizontalFirst) {
    // Offsets are in view points, so a positive dy is a move down and gives kSwipe3; at 40, 40
    // both axes pass the limit and only the horizontal code is sent.
    const struct {
        float dx, dy;
        std::vector<int> heard;
    } cases[] = {
        {31, 0, {QVPInputController::kSwipe1}},  {-31, 0, {QVPInputController::kSwipe0}},
        {0, 31, {QVPInputController::kSwipe3}},  {0, -31, {QVPInputController::kSwipe2}},
        {40, 40, {QVPInputController::kSwipe1}},
    };
    place();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        listener.heard.clear();
        begin(300, 440);
        now += 100ms;
        move(300 + c.dx, 440 + c.dy);
        // The second move goes to three times the offset, 93 for a first step of 31, and must add
        // no code.
        move(300 + 3 * c.dx, 440 + 3 * c.dy);
        end(300 + 3 * c.dx, 440 + 3 * c.dy);
        EXPECT_EQ(listener.heard, c.heard) << "once, however far the touch moves on";
    }
    listener.heard.clear();
    begin(300, 440);
    // Exactly 30 on both axes and no time gone by: only the distance keeps this silent.
    move(330, 410);
    end(330, 410);
    EXPECT_TRUE(listener.heard.empty()) << "30 is not enough";
}

TEST_F(QVPObjectSwipeControlTest, AMoveHalfASecondOrMoreAfterTheTouchBeganSendsNothingForTheRestOfTheTouch) {
    place();
    begin(300, 440);
    now += 500ms;
    move(310, 440);
    // Back to 100 ms after the beginning, where a move of 50 would count for a fresh touch; the
    // late move at 500 ms has already spent this one.
    now -= 400ms;
    move(350, 440);
    end(350, 440);
    EXPECT_TRUE(listener.heard.empty());

    begin(300, 440);
    now += 499ms;
    move(331, 440);
    EXPECT_EQ(listener.heard, std::vector<int>{QVPInputController::kSwipe1}) << "a new touch swipes again";
}

TEST_F(QVPObjectSwipeControlTest, ATouchBeginningOnTheViewsLeftOrTopEdgeNeverSwipes) {
    // Each area reaches past an edge: the one centred on x 30 spans -20 to 80, the one at model y
    // 630 lies at view y 10 and spans -40 to 60. The touches are thus claimed, and the silence
    // comes from where they begin.
    place({30, 320});
    place({300, 630});
    for (const cocos2d::CCPoint start : {cocos2d::CCPoint(0, 320), cocos2d::CCPoint(300, 0)}) {
        SCOPED_TRACE(start.x);
        EXPECT_TRUE(claims(start.x, start.y));
        begin(start.x, start.y);
        move(start.x + 40, start.y + 40);
        end(start.x + 40, start.y + 40);
    }
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(QVPObjectSwipeControlTest, ClaimsTouchesInOneHundredTimesItsScaleCentredOnItElseTheyGoOnBehind) {
    place({300, 200}, {2, 1});
    expectsAreaOfScaleTwoByOneAround(300, 440);
}

TEST_F(QVPObjectSwipeControlTest, AScaleThatIsNotAPositiveNumberClaimsNothing) {
    for (float bad : {std::nanf(""), 0.0f, -1.0f}) {
        SCOPED_TRACE(bad);
        QVPObjectSwipeControl* control = place({300, 200}, {bad, 1});
        EXPECT_FALSE(claims(300, 440));
        control->removeFromParent();
    }
}

TEST_F(QVPObjectSwipeControlTest, AControlOutsideTheRunningSceneClaimsNothing) {
    QVPObjectSwipeControl* control = place();
    control->removeFromParent();
    EXPECT_FALSE(claims(300, 440)) << "taken off its screen";
    cocos2d::CCScene* notShown = cocos2d::CCScene::create();
    notShown->addChild(control);
    EXPECT_FALSE(claims(300, 440)) << "in a scene not shown";
    control->removeFromParent();
    scene->addChild(control);
    EXPECT_TRUE(claims(300, 440));
    // The control claimed a touch just before, so the refusal below comes from the missing model
    // alone.
    control->setModel(nullptr);
    EXPECT_EQ(control->getPosition(), cocos2d::CCPointZero);
    EXPECT_EQ(control->getUserObject(), nullptr);
    EXPECT_FALSE(claims(300, 440)) << "without a model";
}

} // namespace
