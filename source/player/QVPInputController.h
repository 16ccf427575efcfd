#pragma once

#include "CCGeometry.h"
#include "CCKeypadDelegate.h"
#include "CCObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class b2Body;
class b2Joint;
class b2RevoluteJoint;
class QVBaseModelLinker;
class QVModelAssetCharacter;
class QVPInputActionObject;
class QVPInputButton;
class QVPInputCharacter;
class QVPInputScreen;

namespace cocos2d {
class CCArray;
class CCNode;
} // namespace cocos2d

// Turns every kind of player input into game input: keys, gamepad and
// on-screen buttons arrive as action codes and become calls on the
// controlled characters, motor speeds of joints and callbacks of
// subscribers. It also keeps the buttons bound to keyboard keys. One
// instance at a time, registered with the director's keypad dispatcher.
class QVPInputController : public cocos2d::CCObject, public cocos2d::CCKeypadDelegate {
public:
    // Action codes, the same for keys, gamepad, on-screen buttons and subscribers.
    enum Action {
        kMoveUp = 1,
        kMoveDown = 2,
        kMoveRight = 3,
        kMoveLeft = 4,
        kJump = 5,
        kRotateLeft = 6,
        kRotateRight = 7,
        kShoot = 8,
        kMotorCW = 9,
        kMotorCCW = 10,
        // Listener codes: only subscribers and action objects hear them.
        kActionButtonPressed = 11,
        kActionButtonReleased = 12,
        kSwipe0 = 13,
        kSwipe1 = 14,
        kSwipe2 = 15,
        kSwipe3 = 16,
    };
    // Navigation codes of the current screen's keyboard navigation.
    enum Navigation { kNavigatePress = 11, kNavigateUp = 12, kNavigateDown = 13, kNavigateLeft = 14, kNavigateRight = 15 };

    // The instance, made on first use; only this creates one.
    static QVPInputController* shared();
    // The instance if there is one; never makes one (for teardown).
    static QVPInputController* existing();
    // Takes the instance out of the keypad dispatcher, then lets it go; the
    // next shared() makes a fresh, empty one.
    static void destroyInstance();

    QVPInputController(const QVPInputController&) = delete;
    QVPInputController& operator=(const QVPInputController&) = delete;

    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

    // Actions. The source is the engine node that sent the action, or null.
    void actionPressed(int code, cocos2d::CCNode* source);
    void actionReleased(int code, cocos2d::CCNode* source);
    // Calls the code's subscribers only.
    void notifyActionSubscribers(cocos2d::CCNode* source, int code, uint32_t filterId);
    // A filter id other than 0 hears only sources whose model has that id.
    void subscribe(int code, cocos2d::CCObject* target, cocos2d::SEL_CallFuncN callback, uint32_t filterId);
    // Removes the target's first subscription of every code.
    void unsubscribe(cocos2d::CCObject* target);
    void addActionObject(QVPInputActionObject* object, int code);
    void removeActionObject(QVPInputActionObject* object);
    void removeAllActionObjects();
    // Motors turn at the sum of their linker's "Speed" over the held motor actions.
    void addMotor(b2RevoluteJoint* joint, std::shared_ptr<QVBaseModelLinker> linker);
    // Drops the joint's motor: the joint goes with its body.
    void removeMotor(const b2Joint* joint);
    // Drops the motors whose joint is attached to one of the bodies.
    void removeMotorsOf(const std::vector<b2Body*>& bodies);
    void removeAllMotors();

    // Buttons bound to keyboard keys (editor key codes); the binding outlives
    // every controller. Keys -1 and 0 bind nothing: 0 is every unpaired key.
    static void registerKeyButton(int key, QVPInputButton* button);
    static void unregisterKeyButton(int key, QVPInputButton* button);
    // Presses (releases) the key's buttons on that screen; answers whether any.
    static bool keyButtonPressed(int key, const QVPInputScreen* screen);
    static bool keyButtonReleased(int key, const QVPInputScreen* screen);
    // Whether a button on that screen is bound to the key.
    static bool hasKeyButton(int key, const QVPInputScreen* screen);

    // Characters, in the order added; a living one is not dying.
    void addCharacter(QVPInputCharacter* character);
    void removeCharacter(QVPInputCharacter* character);
    void removeAllCharacters();
    cocos2d::CCArray* getCharacters() const { return mCharacters; }
    // True in a world that has had no character yet.
    bool isAnyCharacterAlive() const;
    void killAllCharacters();
    void applyDirection(const cocos2d::CCPoint& direction);
    void applyJoystickInput(float x, float y);
    // Follows a shift of the world by the camera.
    void moveCharacters(float dx, float dy, bool flag);
    void setCharactersPosition(const cocos2d::CCPoint& position);
    // The average position of the characters still in play; the last known
    // one when none is.
    cocos2d::CCPoint getCharactersCenter();
    // The union of the characters' body boxes, in scene points.
    cocos2d::CCRect getCharactersBounds() const;
    // The average start position of the objects of every initial level section.
    static cocos2d::CCPoint getStartSectionsCenter();
    // The character asset of the first character; empty without one.
    std::shared_ptr<QVModelAssetCharacter> getFirstCharacterAsset() const;
    int getFirstCharacterZOrder() const;

    // Gamepad buttons and axes (raw axis values -32768 .. 32767).
    void gamepadButtonPressed(int button);
    void gamepadButtonReleased(int button);
    void gamepadAxisMoved(int value, int axis);

    // The keypad part: back and the navigation keys of the current screen.
    void keyBackClicked() override;
    void onKeyDown(int key) override;
    void onKeyUp(int key) override;
    // A navigation code for the current screen.
    void keyPressed(int code);

    // Interface buttons with the action button's key: listener codes 11 and
    // 12, with the button as source.
    void actionButtonPressed(cocos2d::CCObject* button);
    void actionButtonReleased(cocos2d::CCObject* button);
    // The interface screen's built-in control buttons.
    void moveUpButtonPressed(cocos2d::CCObject*) { actionPressed(kMoveUp, nullptr); }
    void moveUpButtonReleased(cocos2d::CCObject*) { actionReleased(kMoveUp, nullptr); }
    void moveDownButtonPressed(cocos2d::CCObject*) { actionPressed(kMoveDown, nullptr); }
    void moveDownButtonReleased(cocos2d::CCObject*) { actionReleased(kMoveDown, nullptr); }
    void moveRightButtonPressed(cocos2d::CCObject*) { actionPressed(kMoveRight, nullptr); }
    void moveRightButtonReleased(cocos2d::CCObject*) { actionReleased(kMoveRight, nullptr); }
    void moveLeftButtonPressed(cocos2d::CCObject*) { actionPressed(kMoveLeft, nullptr); }
    void moveLeftButtonReleased(cocos2d::CCObject*) { actionReleased(kMoveLeft, nullptr); }
    void jumpButtonPressed(cocos2d::CCObject*) { actionPressed(kJump, nullptr); }
    void jumpButtonReleased(cocos2d::CCObject*) { actionReleased(kJump, nullptr); }
    void rotateLeftButtonPressed(cocos2d::CCObject*) { actionPressed(kRotateLeft, nullptr); }
    void rotateLeftButtonReleased(cocos2d::CCObject*) { actionReleased(kRotateLeft, nullptr); }
    void rotateRightButtonPressed(cocos2d::CCObject*) { actionPressed(kRotateRight, nullptr); }
    void rotateRightButtonReleased(cocos2d::CCObject*) { actionReleased(kRotateRight, nullptr); }
    void shootButtonPressed(cocos2d::CCObject*) { actionPressed(kShoot, nullptr); }
    void shootButtonReleased(cocos2d::CCObject*) { actionReleased(kShoot, nullptr); }
    void motorCWButtonPressed(cocos2d::CCObject*) { actionPressed(kMotorCW, nullptr); }
    void motorCWButtonReleased(cocos2d::CCObject*) { actionReleased(kMotorCW, nullptr); }
    void motorCCWButtonPressed(cocos2d::CCObject*) { actionPressed(kMotorCCW, nullptr); }
    void motorCCWButtonReleased(cocos2d::CCObject*) { actionReleased(kMotorCCW, nullptr); }

    cocos2d::CCPoint computeDirection() const;
    float computeMotorSpeed(const QVBaseModelLinker& linker) const;

private:
    struct Subscription {
        cocos2d::CCObject* target;
        cocos2d::SEL_CallFuncN callback;
        uint32_t filterId;
        uint64_t serial;
    };
    struct Motor {
        b2RevoluteJoint* joint;
        std::shared_ptr<QVBaseModelLinker> linker;
    };
    enum class CharacterFilter { kAll, kLiving };

    QVPInputController();
    ~QVPInputController() override;

    void dispatchAction(int code, cocos2d::CCNode* source, bool pressed);
    void characterActions(int code, bool pressed);
    void holdAction(int code);
    void dropAction(int code);
    void applyHeldActions(int code);
    void applyMotorSpeeds();
    template <class Match> void notifySubscribers(int code, cocos2d::CCNode* source, Match matches);
    void notifyActionObjects(int code, bool pressed);
    template <class Call> void forEachCharacter(CharacterFilter filter, Call call);
    bool isKeypadKeyTakenByButton(int key) const;
    void bindUiMeters(QVPInputCharacter& character);

    cocos2d::CCArray* mCharacters;
    std::vector<int> mPressedActions;
    std::vector<Motor> mMotors;
    std::map<int, std::vector<QVPInputActionObject*>> mActionObjects;
    std::map<int, std::vector<Subscription>> mSubscriptions;
    uint64_t mNextSerial = 1;
    bool mNoCharacterYet = true;
    cocos2d::CCPoint mLastCharactersCenter;
    bool mEnabled = true;
};
