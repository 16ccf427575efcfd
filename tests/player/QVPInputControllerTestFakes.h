/*
 * Supplies recording characters, screens and buttons, and a fixture that runs them under a real
 * director. Calls made by the input controller end up as text lines in one CallLog, so a test can
 * check the order across several objects, while plain values are kept in public fields. Optional
 * hooks let a test act in the middle of a call. The log is held by pointer and must outlive the
 * objects writing to it.
 */
#pragma once

#include "CCNode.h"
#include "CCScene.h"
#include "engine/SceneGraphTest.h"
#include "player/QVPInputButton.h"
#include "player/QVPInputCharacter.h"
#include "player/QVPInputController.h"
#include "player/QVPInputScreen.h"

#include <functional>
#include <string>
#include <vector>

// Stand-ins for the runtime classes the input controller drives; each writes
// what it was told into a shared call log.
using CallLog = std::vector<std::string>;

// Writes "name call" lines into a log.
class CallRecorder {
public:
    CallRecorder(CallLog* log, std::string name) : mLog(log), mName(std::move(name)) {}
    // The name goes in front, so a character named "first" that jumps gives "first jump pressed".
    void record(const std::string& call) const { mLog->push_back(mName + " " + call); }

private:
    CallLog* mLog;
    std::string mName;
};

class FakeCharacter : public cocos2d::CCNode, public QVPInputCharacter, private CallRecorder {
public:
    // The returned character is autoreleased: whoever needs it past the next pool drain has to
    // retain it, for instance by adding it to a parent.
    static FakeCharacter* create(CallLog* log, const std::string& name) {
        auto* character = new FakeCharacter(log, name);
        character->autorelease();
        return character;
    }

    int getState() const override { return state; }
    // The new state is stored and logged before the hook runs, so a hook that reads getState sees
    // the new value, and lines it causes come after this one.
    void setState(int newState) override {
        state = newState;
        record("state " + std::to_string(newState));
        if (onState) onState(newState);
    }
    void jumpPressed() override { record("jump pressed"); }
    void jumpReleased() override { record("jump released"); }
    void rotateLeftPressed() override { record("rotate left pressed"); }
    void rotateLeftReleased() override { record("rotate left released"); }
    void rotateRightPressed() override { record("rotate right pressed"); }
    void rotateRightReleased() override { record("rotate right released"); }
    void setShooting(bool shooting) override { record(shooting ? "shooting" : "not shooting"); }
    // Directions and axes are stored without a log line, so tests read the fields and the log
    // stays limited to events.
    void setMoveDirection(const cocos2d::CCPoint& value) override { direction = value; }
    // std::to_string writes floats with six decimals, so move(1, 0) is logged as "move 1.000000
    // 0.000000".
    void move(float x, float y) override { record("move " + std::to_string(x) + " " + std::to_string(y)); }
    void setAxisX(float value) override { axis.x = value; }
    void setAxisY(float value) override { axis.y = value; }
    void clearActivePowerups() override { record("powerups cleared"); }
    bool isDirectMovement() const override { return directMovement; }
    cocos2d::CCPoint getTargetPosition() const override { return target; }
    void setTargetPosition(const cocos2d::CCPoint& position) override { target = position; }
    // Moves the node itself, so a test reads the result with getPosition, whereas
    // setTargetPosition changes just the target field.
    void setBodyPosition(const cocos2d::CCPoint& position) override { setPosition(position); }
    b2AABB getBodyAABB() const override { return box; }
    std::shared_ptr<QVModelObjectAssetCharacter> getCharacterModel() const override { return model; }

    int state = 0;
    bool directMovement = false;
    cocos2d::CCPoint direction;
    cocos2d::CCPoint axis;
    cocos2d::CCPoint target;
    // The braces zero the box; without them its corners would be indeterminate until a test sets
    // them.
    b2AABB box{};
    std::shared_ptr<QVModelObjectAssetCharacter> model;
    std::function<void(int)> onState;

private:
    FakeCharacter(CallLog* log, std::string name) : CallRecorder(log, std::move(name)) {}
};

class FakeScreen : public cocos2d::CCNode, public QVPInputScreen, private CallRecorder {
public:
    static FakeScreen* create(CallLog* log, const std::string& name, bool world = false) {
        auto* screen = new FakeScreen(log, name, world);
        screen->autorelease();
        return screen;
    }

    // Logs before calling the hook, so the line is already there when the hook changes screens or
    // logs something itself.
    void keyBackClicked() override {
        record("back");
        if (onBack) onBack();
    }
    void onKeyDown(int key) override { record("key down " + std::to_string(key)); }
    void onKeyUp(int key) override {
        record("key up " + std::to_string(key));
        if (onUp) onUp();
    }
    void pressHilightButton() override { record("press highlighted"); }
    void hilightButton(int code) override { record("highlight " + std::to_string(code)); }
    bool isWorldScreen() const override { return mWorld; }

    std::function<void()> onBack;
    std::function<void()> onUp;

private:
    FakeScreen(CallLog* log, std::string name, bool world) : CallRecorder(log, std::move(name)), mWorld(world) {}

    bool mWorld;
};

// A button placed on a screen, bound to a key for as long as it lives.
class FakeButton : public cocos2d::CCNode, public QVPInputButton, private CallRecorder {
public:
    // The button registers its key in the constructor, before it has a parent, so getInputScreen
    // gives null until addChild has run. The screen's reference then keeps it alive after the pool
    // lets go.
    static FakeButton* create(CallLog* log, const std::string& name, cocos2d::CCNode* screen, int key) {
        auto* button = new FakeButton(log, name, key);
        button->autorelease();
        screen->addChild(button);
        return button;
    }
    // The key registration holds this button's address, so it has to be withdrawn before the
    // memory goes. mKey must therefore match the key registered last.
    ~FakeButton() override { QVPInputController::unregisterKeyButton(mKey, this); }

    // As a button given another model: the old key's binding goes first.
    void rebind(int key) {
        // Must run while mKey still holds the old key; after the assignment the old binding could
        // no longer be named.
        QVPInputController::unregisterKeyButton(mKey, this);
        mKey = key;
        QVPInputController::registerKeyButton(mKey, this);
    }

    void pressFromKey() override {
        record("pressed");
        if (onPress) onPress();
    }
    void releaseFromKey() override { record("released"); }
    // The nearest screen ancestor.
    QVPInputScreen* getInputScreen() const override {
        // The walk starts at the parent and goes up. The dynamic_cast crosses from CCNode to the
        // unrelated QVPInputScreen interface, which works for any node class that implements both.
        // A button outside a screen gets null.
        for (cocos2d::CCNode* node = getParent(); node; node = node->getParent())
            if (auto* screen = dynamic_cast<QVPInputScreen*>(node)) return screen;
        return nullptr;
    }

    std::function<void()> onPress;

private:
    FakeButton(CallLog* log, std::string name, int key) : CallRecorder(log, std::move(name)), mKey(key) {
        QVPInputController::registerKeyButton(key, this);
    }

    int mKey;
};

// The director with a running scene, and the controller torn down after each test.
class InputControllerTest : public SceneGraphTest {
protected:
    // The base set-up comes first because director() is used right after it, and the scene must be
    // running before a test shows a screen on it.
    void SetUp() override {
        SceneGraphTest::SetUp();
        scene = cocos2d::CCScene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override {
        // The controller is destroyed while the scene graph still exists, so it does not carry
        // characters or screens into the next test.
        QVPInputController::destroyInstance();
        SceneGraphTest::TearDown();
    }

    static QVPInputController* controller() { return QVPInputController::shared(); }

    // A screen as the running scene's first child.
    FakeScreen* showScreen(const std::string& name, bool world = false) {
        FakeScreen* screen = FakeScreen::create(&log, name, world);
        scene->addChild(screen);
        return screen;
    }

    FakeCharacter* addCharacter(const std::string& name) {
        FakeCharacter* character = FakeCharacter::create(&log, name);
        controller()->addCharacter(character);
        return character;
    }

    cocos2d::CCScene* scene = nullptr;
    CallLog log;
};
