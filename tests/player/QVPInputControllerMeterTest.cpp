/*
 * Checks that the input controller hands its first character to the meters on the interface
 * screen. The fixture puts the controllers into a known state around a headless view, and each
 * test then adds characters through the shared input controller. Meters must be in the interface
 * tree before the character is added, because the binding happens during addCharacter.
 */
#include "player/QVPInputController.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "QVPInputControllerTestFakes.h"
#include "player/QVPInputMeter.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"
#include "support/ScreenGraph.h"
#include "support/model/ModelTest.h"

namespace {

// A meter that writes down the characters it is bound to.
class RecordingMeter : public cocos2d::CCNode, public QVPInputMeter {
public:
    // The pool takes over the reference from new, so a meter outlives the next pool drain once a
    // parent node has retained it.
    static RecordingMeter* create() {
        auto* meter = new RecordingMeter();
        meter->autorelease();
        return meter;
    }
    void bindToCharacter(QVPInputCharacter& character) override { bound.push_back(&character); }

    std::vector<QVPInputCharacter*> bound;
};

// The start screen shown headless, with two recording meters on its
// interface root.
class QVPInputControllerMeterTest : public ModelTest {
protected:
    QVPInputControllerMeterTest() {
        view.setFrameSize(1136, 640);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
        QVPScreenController::shared().reset();
        ScreenGraph::node<QVNodeUIStart>(QVPScreenController::kStartScreenKey);
    }
    // The controllers go before the director they work with, and the pool is finalized last so
    // that objects autoreleased during the teardown are released too.
    ~QVPInputControllerMeterTest() override {
        QVPInputController::destroyInstance();
        // The interface screen made the shared tilt control.
        QVPObjectAccelerometer::destroyInstance();
        QVPScreenController::shared().reset();
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    cocos2d::CCEGLView view;
    CallLog log;
};

TEST_F(QVPInputControllerMeterTest, TheFirstCharacterAddedIsBoundToEveryMeterOfTheInterfaceScreen) {
    ASSERT_NE(QVPScreenController::shared().getCurrentScene(), nullptr);
    QVPScreenUi* screen = QVPScreenController::shared().getUiScreen();
    ASSERT_NE(screen, nullptr);
    RecordingMeter* meters[] = {RecordingMeter::create(), RecordingMeter::create()};
    for (RecordingMeter* meter : meters) screen->getUiRoot()->addChild(meter);

    FakeCharacter* first = FakeCharacter::create(&log, "first");
    QVPInputController::shared()->addCharacter(first);
    QVPInputController::shared()->addCharacter(FakeCharacter::create(&log, "second"));

    // Comparing the whole list shows both that the first character arrived once and that the
    // second one was not bound.
    for (RecordingMeter* meter : meters) EXPECT_EQ(meter->bound, std::vector<QVPInputCharacter*>{first});
    QVPInputController::shared()->removeAllCharacters();
    FakeCharacter* next = FakeCharacter::create(&log, "next");
    QVPInputController::shared()->addCharacter(next);
    EXPECT_EQ(meters[0]->bound.back(), next) << "the next first character after the list emptied";
}

TEST_F(QVPInputControllerMeterTest, WithoutAnInterfaceScreenACharacterBindsNothing) {
    // Unlike the test above, nothing asks for the current scene first, so there is no interface
    // root to search, yet the character must still be listed.
    QVPInputController::shared()->addCharacter(FakeCharacter::create(&log, "first"));
    EXPECT_EQ(QVPInputController::shared()->getCharacters()->count(), 1u);
}

} // namespace
