/*
 * Routes buttons, gamepad, keypad and bound keyboard keys to characters, motors, subscribers,
 * action objects and the current screen. Presses and releases of actions meet in dispatchAction:
 * direction and motor codes go into a held list from which directions and motor speeds are
 * recomputed, other codes go to the living characters, and then subscribers and action objects are
 * told. Callbacks may change the lists or destroy the controller, so these dispatches work on
 * retained copies, check that an entry is still listed before calling it, and keep the controller
 * retained. Motors hold plain joint pointers, so a motor has to be removed before its joint is
 * destroyed.
 */
#include "player/QVPInputController.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCKeypadDispatcher.h"
#include "CCNode.h"
#include "DebugLog.h"
#include "model/QVModel.h"
#include "model/game/QVModelLevelSection.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/store/QVModelController.h"
#include "player/QVEditorKeyCode.h"
#include "player/QVPInputActionObject.h"
#include "player/QVPInputButton.h"
#include "player/QVPInputCharacter.h"
#include "player/QVPInputMeter.h"
#include "player/QVPInputScreen.h"
#include "player/QVPModelHolding.h"
#include "player/screens/QVPScreenController.h"
#include "player/screens/QVPScreenUi.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace cocos2d;

namespace {

QVPInputController* sharedController = nullptr;

// Editor key code → the buttons bound to it. Buttons register when they get
// their model and unregister when they go, so the map does not retain them.
std::map<int, std::vector<QVPInputButton*>>& keyBoundButtons() {
    // The map lives outside the controller instance, so bindings survive destroyInstance and can
    // be made before a controller exists.
    static std::map<int, std::vector<QVPInputButton*>> buttons;
    return buttons;
}

// A copy of a list taken before a dispatch, whose engine objects stay alive
// until the dispatch ends, whatever the callbacks change meanwhile.
template <class Element> class RetainingCopy {
public:
    // The objectOf function turns an element into the engine object to retain. A null result is
    // stored as well and skipped on release, so the destructor releases exactly what was retained
    // here.
    template <class ObjectOf> RetainingCopy(const std::vector<Element>& elements, ObjectOf objectOf) : mElements(elements) {
        for (const Element& element : mElements) {
            CCObject* object = objectOf(element);
            if (object) object->retain();
            mObjects.push_back(object);
        }
    }
    // A copied instance would release the same objects a second time, so copying is ruled out.
    RetainingCopy(const RetainingCopy&) = delete;
    RetainingCopy& operator=(const RetainingCopy&) = delete;
    ~RetainingCopy() {
        for (CCObject* object : mObjects)
            if (object) object->release();
    }
    const std::vector<Element>& elements() const { return mElements; }

private:
    std::vector<Element> mElements;
    std::vector<CCObject*> mObjects;
};

// The interfaces do not derive from CCObject, so the cast goes sideways through the object's real
// type. It gives null for an object that is not an engine object, and such an object is not
// retained during a dispatch.
template <class Interface> CCObject* engineObjectOf(Interface* object) {
    return dynamic_cast<CCObject*>(object);
}

template <class List, class Element> bool contains(const List& list, const Element& element) {
    return std::find(list.begin(), list.end(), element) != list.end();
}

// Keeps the controller alive through a call that may destroy the instance.
class RetainDuring {
public:
    // The object must not be null; the callers pass the controller itself.
    explicit RetainDuring(CCObject* object) : mObject(object) { mObject->retain(); }
    RetainDuring(const RetainDuring&) = delete;
    RetainDuring& operator=(const RetainDuring&) = delete;
    ~RetainDuring() { mObject->release(); }

private:
    CCObject* mObject;
};

// The model id of a source node's model holder; 0 without one.
uint32_t sourceModelId(CCNode* source) {
    // A source without a model yields 0, which cannot equal the filter of a filtered subscription,
    // because a filter of 0 means no filter.
    auto* holder = source ? dynamic_cast<QVPModelHolding*>(source->getUserObject()) : nullptr;
    const std::shared_ptr<QVModel> model = holder ? holder->getHeldModel() : nullptr;
    return model ? model->id() : 0;
}

bool isDirectionCode(int code) {
    // This is a range test, so the four direction codes have to stay consecutive, with kMoveUp the
    // lowest and kMoveLeft the highest.
    return code >= QVPInputController::kMoveUp && code <= QVPInputController::kMoveLeft;
}

bool isMotorCode(int code) {
    return code == QVPInputController::kMotorCW || code == QVPInputController::kMotorCCW;
}

// A value Box2D may take: a non-finite speed (from a package, or a sum that
// overflowed) stops the motor instead.
float finiteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

// The callers take 0 as "not mapped" and send nothing, so no action reachable from here may have
// the code 0.
int gamepadAction(int button) {
    switch (button) {
    case 0: return QVPInputController::kJump;
    case 1: return QVPInputController::kShoot;
    case 12: return QVPInputController::kMoveUp;
    case 13: return QVPInputController::kMoveRight;
    case 14: return QVPInputController::kMoveDown;
    case 15: return QVPInputController::kMoveLeft;
    default: return 0;
    }
}

// The navigation code of a keypad key released; 0 for none.
int navigationCode(int key) {
    switch (key) {
    case kCCKeyCodeDpadUp: return QVPInputController::kNavigateUp;
    case kCCKeyCodeDpadDown: return QVPInputController::kNavigateDown;
    case kCCKeyCodeDpadLeft: return QVPInputController::kNavigateLeft;
    case kCCKeyCodeDpadRight: return QVPInputController::kNavigateRight;
    case kCCKeyCodeDpadCenter:
    case kCCKeyCodeButtonA:
    case kCCKeyCodeButtonX:
    case kCCKeyCodeButtonY: return QVPInputController::kNavigatePress;
    default: return 0;
    }
}

// The keyboard key that the engine sends as this keypad key as well.
int keyboardKeyBehind(int keypadKey) {
    switch (keypadKey) {
    case kCCKeyCodeBack: return QVEditorKeyCode::kEscape;
    case kCCKeyCodeDpadUp: return QVEditorKeyCode::kUp;
    case kCCKeyCodeDpadDown: return QVEditorKeyCode::kDown;
    case kCCKeyCodeDpadLeft: return QVEditorKeyCode::kLeft;
    case kCCKeyCodeDpadRight: return QVEditorKeyCode::kRight;
    default: return QVEditorKeyCode::kNone;
    }
}

// The map is searched afresh on each call, because unregistering a key's last button erases the
// whole list. The button pointer is compared but not followed.
bool isBound(int key, QVPInputButton* button) {
    const auto& buttons = keyBoundButtons();
    const auto list = buttons.find(key);
    return list != buttons.end() && contains(list->second, button);
}

bool isBindableKey(int key) {
    return key != -1 && key != QVEditorKeyCode::kNone;
}

// Calls each button bound to the key on the given screen and returns whether there was one, which
// tells the caller if the key was used. After the first call the iterator may be stale, so the
// loop runs on the copy and asks isBound before each button.
template <class Call> bool forEachKeyButton(int key, const QVPInputScreen* screen, Call call) {
    auto& buttons = keyBoundButtons();
    const auto list = buttons.find(key);
    // Without a screen no button is on it, not even one that is on no screen.
    if (!screen || list == buttons.end()) return false;
    RetainingCopy<QVPInputButton*> copy(list->second, engineObjectOf<QVPInputButton>);
    bool any = false;
    for (QVPInputButton* button : copy.elements()) {
        if (!isBound(key, button) || button->getInputScreen() != screen) continue;
        call(button);
        any = true;
    }
    return any;
}

} // namespace

// The array comes from create() autoreleased; the retain keeps it past the current pool and is
// balanced in the destructor.
QVPInputController::QVPInputController() : mCharacters(CCArray::create()) {
    mCharacters->retain();
}

QVPInputController::~QVPInputController() {
    mCharacters->release();
    debugLog("QVPInputController - deallocated");
}

// The first call creates the controller and registers it for keypad events. The reference from new
// belongs to the static pointer until destroyInstance releases it.
QVPInputController* QVPInputController::shared() {
    if (!sharedController) {
        sharedController = new QVPInputController();
        if (CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher())
            dispatcher->addDelegate(sharedController);
    }
    return sharedController;
}

// Unlike shared(), this does not create a controller, so it suits teardown code that must not
// bring one back.
QVPInputController* QVPInputController::existing() { return sharedController; }

// The static pointer is cleared first, so code that runs during the teardown cannot get this
// instance from shared(). If a dispatch is still running on the controller, its RetainDuring keeps
// the object until that dispatch returns.
void QVPInputController::destroyInstance() {
    QVPInputController* controller = sharedController;
    if (!controller) return;
    sharedController = nullptr;
    if (CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher())
        dispatcher->removeDelegate(controller);
    controller->release();
}

// Actions.

void QVPInputController::actionButtonPressed(CCObject* button) {
    // A sender that is not a node becomes a null source, which matches subscribers of every
    // filter.
    actionPressed(kActionButtonPressed, dynamic_cast<CCNode*>(button));
}

void QVPInputController::actionButtonReleased(CCObject* button) {
    actionReleased(kActionButtonReleased, dynamic_cast<CCNode*>(button));
}

void QVPInputController::actionPressed(int code, CCNode* source) {
    dispatchAction(code, source, true);
}

void QVPInputController::actionReleased(int code, CCNode* source) {
    dispatchAction(code, source, false);
}

// Characters and motors react before subscribers, and subscribers before action objects.
// Subscribers are called on press and on release with just the source, so a subscriber to kJump
// cannot tell the two apart from its arguments.
void QVPInputController::dispatchAction(int code, CCNode* source, bool pressed) {
    if (!mEnabled) return;
    RetainDuring alive(this);
    if (isDirectionCode(code) || isMotorCode(code)) {
        pressed ? holdAction(code) : dropAction(code);
    } else {
        characterActions(code, pressed);
    }
    // A filtered subscriber hears the sources made for its model, and presses without a source.
    notifySubscribers(code, source, [source](const Subscription& entry) {
        return entry.filterId == 0 || !source || sourceModelId(source) == entry.filterId;
    });
    notifyActionObjects(code, pressed);
}

// The caller's filter id is compared here, not the model of the source, and 0 on either side
// matches. With id 7, subscriptions filtered on 0 and 7 are called and one filtered on 9 is not.
void QVPInputController::notifyActionSubscribers(CCNode* source, int code, uint32_t filterId) {
    RetainDuring alive(this);
    notifySubscribers(code, source, [filterId](const Subscription& entry) {
        return entry.filterId == 0 || filterId == 0 || entry.filterId == filterId;
    });
}

// Codes without a case, such as kActionButtonPressed, change nothing on the characters and matter
// to subscribers and action objects alone.
void QVPInputController::characterActions(int code, bool pressed) {
    forEachCharacter(CharacterFilter::kLiving, [code, pressed](QVPInputCharacter* character) {
        switch (code) {
        case kJump: pressed ? character->jumpPressed() : character->jumpReleased(); break;
        case kRotateLeft: pressed ? character->rotateLeftPressed() : character->rotateLeftReleased(); break;
        case kRotateRight: pressed ? character->rotateRightPressed() : character->rotateRightReleased(); break;
        case kShoot: character->setShooting(pressed); break;
        default: break;
        }
    });
}

void QVPInputController::holdAction(int code) {
    // Each press adds an entry, so a code pressed from two sources is in the list twice until
    // dropAction removes every entry of that code at the first release.
    mPressedActions.push_back(code);
    applyHeldActions(code);
}

void QVPInputController::dropAction(int code) {
    mPressedActions.erase(std::remove(mPressedActions.begin(), mPressedActions.end(), code), mPressedActions.end());
    applyHeldActions(code);
}

void QVPInputController::applyHeldActions(int code) {
    if (isMotorCode(code)) {
        applyMotorSpeeds();
    } else {
        applyDirection(computeDirection());
    }
}

// Each speed is computed anew from the held list instead of being adjusted, so presses and
// releases share this path. The joints are used directly and must still exist in the physics
// world.
void QVPInputController::applyMotorSpeeds() {
    for (const Motor& motor : mMotors)
        motor.joint->SetMotorSpeed(computeMotorSpeed(*motor.linker));
}

// Up and right held together give (1, 1), which is not scaled to length one; left and right cancel
// to 0; up listed twice gives y = 2.
CCPoint QVPInputController::computeDirection() const {
    CCPoint direction;
    for (int code : mPressedActions) {
        switch (code) {
        case kMoveUp: direction.y += 1.0f; break;
        case kMoveDown: direction.y -= 1.0f; break;
        case kMoveRight: direction.x += 1.0f; break;
        case kMoveLeft: direction.x -= 1.0f; break;
        default: break;
        }
    }
    return direction;
}

// With a speed of 3, holding kMotorCW gives -3, kMotorCCW gives 3 and both give 0; Box2D turns
// counter-clockwise for positive speeds. The speed is checked before summing and the sum once
// more, because a huge finite speed counted twice can overflow to infinity.
float QVPInputController::computeMotorSpeed(const QVBaseModelLinker& linker) const {
    const float speed = finiteOrZero(linker.getSpeed());
    float sum = 0.0f;
    for (int code : mPressedActions) {
        if (code == kMotorCW) sum -= speed;
        if (code == kMotorCCW) sum += speed;
    }
    return finiteOrZero(sum);
}

template <class Match> void QVPInputController::notifySubscribers(int code, CCNode* source, Match matches) {
    const auto list = mSubscriptions.find(code);
    if (list == mSubscriptions.end()) return;
    // The copy retains the targets, so one that is removed by an earlier callback can still be
    // examined. A subscription added during the dispatch is not in the copy and waits for the next
    // one.
    RetainingCopy<Subscription> copy(list->second, [](const Subscription& entry) { return entry.target; });
    for (const Subscription& entry : copy.elements()) {
        const auto& live = mSubscriptions[code];
        // Entries are matched by serial, not by target. A target that unsubscribes and subscribes
        // again inside a callback gets a new serial, so its old entry in the copy is not called.
        const bool subscribed = std::any_of(live.begin(), live.end(),
                                            [&entry](const Subscription& s) { return s.serial == entry.serial; });
        if (!subscribed || !entry.target || !entry.callback || !matches(entry)) continue;
        (entry.target->*entry.callback)(source);
    }
}

// Works on a retained copy like notifySubscribers, but checks membership by pointer. An object
// added twice for one code is told twice.
void QVPInputController::notifyActionObjects(int code, bool pressed) {
    const auto list = mActionObjects.find(code);
    if (list == mActionObjects.end()) return;
    RetainingCopy<QVPInputActionObject*> copy(list->second, engineObjectOf<QVPInputActionObject>);
    for (QVPInputActionObject* object : copy.elements()) {
        if (contains(mActionObjects[code], object)) object->setShootPressed(pressed);
    }
}

// The target is not retained here, so it has to unsubscribe before it is destroyed.
void QVPInputController::subscribe(int code, CCObject* target, SEL_CallFuncN callback, uint32_t filterId) {
    mSubscriptions[code].push_back(Subscription{target, callback, filterId, mNextSerial++});
}

// At most one entry is removed per code, the oldest, so a target that subscribed twice to a code
// has to unsubscribe twice.
void QVPInputController::unsubscribe(CCObject* target) {
    for (auto& [code, list] : mSubscriptions) {
        const auto found =
            std::find_if(list.begin(), list.end(), [target](const Subscription& entry) { return entry.target == target; });
        if (found == list.end()) continue;
        list.erase(found);
        debugLog("action unsubscribed");
    }
}

void QVPInputController::addActionObject(QVPInputActionObject* object, int code) {
    mActionObjects[code].push_back(object);
}

// As in unsubscribe, one entry per code goes at each call, so calls pair up with those of
// addActionObject.
void QVPInputController::removeActionObject(QVPInputActionObject* object) {
    for (auto& [code, list] : mActionObjects) {
        const auto found = std::find(list.begin(), list.end(), object);
        if (found != list.end()) list.erase(found);
    }
}

void QVPInputController::removeAllActionObjects() {
    mActionObjects.clear();
}

// The motor shares ownership of the linker but not of the joint. Whoever destroys the joint calls
// removeMotor or removeMotorsOf first.
void QVPInputController::addMotor(b2RevoluteJoint* joint, std::shared_ptr<QVBaseModelLinker> linker) {
    if (!joint || !linker) return;
    mMotors.push_back(Motor{joint, std::move(linker)});
}

// Pointers are compared without being followed, so any joint may be passed, and one that drives no
// motor changes nothing.
void QVPInputController::removeMotor(const b2Joint* joint) {
    mMotors.erase(std::remove_if(mMotors.begin(), mMotors.end(),
                                 [joint](const Motor& motor) { return motor.joint == joint; }),
                  mMotors.end());
}

// Call this while the bodies still exist, because the joints are found through their joint lists.
// A joint between two listed bodies comes up twice, and the second removal finds nothing.
void QVPInputController::removeMotorsOf(const std::vector<b2Body*>& bodies) {
    for (b2Body* body : bodies) {
        for (b2JointEdge* edge = body ? body->GetJointList() : nullptr; edge; edge = edge->next) {
            removeMotor(edge->joint);
        }
    }
}

void QVPInputController::removeAllMotors() {
    mMotors.clear();
}

// Key-bound buttons.

void QVPInputController::registerKeyButton(int key, QVPInputButton* button) {
    // A button registered twice for a key is pressed twice by it, while one unregisterKeyButton
    // call removes both entries.
    if (!button || !isBindableKey(key)) return;
    keyBoundButtons()[key].push_back(button);
}

void QVPInputController::unregisterKeyButton(int key, QVPInputButton* button) {
    auto& buttons = keyBoundButtons();
    const auto list = buttons.find(key);
    if (list == buttons.end()) return;
    list->second.erase(std::remove(list->second.begin(), list->second.end(), button), list->second.end());
    // Erasing the empty list keeps the map limited to keys that have a button.
    if (list->second.empty()) buttons.erase(list);
}

bool QVPInputController::keyButtonPressed(int key, const QVPInputScreen* screen) {
    return forEachKeyButton(key, screen, [](QVPInputButton* button) { button->pressFromKey(); });
}

bool QVPInputController::keyButtonReleased(int key, const QVPInputScreen* screen) {
    return forEachKeyButton(key, screen, [](QVPInputButton* button) { button->releaseFromKey(); });
}

// A null screen answers false, as in forEachKeyButton, even though a button that is on no screen
// reports null as well.
bool QVPInputController::hasKeyButton(int key, const QVPInputScreen* screen) {
    const auto& buttons = keyBoundButtons();
    const auto list = buttons.find(key);
    return screen && list != buttons.end() && std::any_of(list->second.begin(), list->second.end(), [screen](QVPInputButton* b) {
               return b->getInputScreen() == screen;
           });
}

// Characters.

template <class Call> void QVPInputController::forEachCharacter(CharacterFilter filter, Call call) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mCharacters, object) {
        auto* character = dynamic_cast<QVPInputCharacter*>(object);
        // Characters removed by an earlier call are skipped.
        if (!character || !mCharacters->containsObject(object)) continue;
        // The living filter leaves out just the dying state. A character in kStateDestroyed still
        // passes, so a caller that minds has to test for it, as getCharactersCenter does.
        if (filter == CharacterFilter::kAll || character->isLiving()) call(character);
    }
}

// The array retains the node. The held direction is applied at once, so a character added while a
// direction is held starts with it instead of waiting for the next press.
void QVPInputController::addCharacter(QVPInputCharacter* character) {
    CCNode* node = dynamic_cast<CCNode*>(character);
    if (!node) return;
    mNoCharacterYet = false;
    mCharacters->addObject(node);
    applyDirection(computeDirection());
    // A count of 1 also occurs when a character arrives after the others were removed, and the
    // meters then move to the new one.
    if (mCharacters->count() == 1) bindUiMeters(*character);
}

// The meters of the interface screen show the first character's health.
void QVPInputController::bindUiMeters(QVPInputCharacter& character) {
    const QVPScreen* screen = QVPScreenController::shared().getUiScreen();
    if (!screen) return;
    CCObject* child = nullptr;
    // Only direct children of the interface root are examined; a meter nested deeper is not bound.
    CCARRAY_FOREACH(screen->getUiRoot()->getChildren(), child) {
        if (auto* meter = dynamic_cast<QVPInputMeter*>(child)) meter->bindToCharacter(character);
    }
}

void QVPInputController::removeCharacter(QVPInputCharacter* character) {
    if (CCObject* object = engineObjectOf(character)) mCharacters->removeObject(object);
}

// Besides the characters this forgets the held actions and the last center, and it makes
// isAnyCharacterAlive answer true again until a character is added. Motors and subscriptions stay.
void QVPInputController::removeAllCharacters() {
    mCharacters->removeAllObjects();
    mPressedActions.clear();
    mNoCharacterYet = true;
    mLastCharactersCenter = CCPointZero;
}

// Before the first character is added the answer is true. Once one has been added, it is false
// when the rest are dying or when removeCharacter took the last one.
bool QVPInputController::isAnyCharacterAlive() const {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mCharacters, object) {
        auto* character = dynamic_cast<QVPInputCharacter*>(object);
        if (character && character->isLiving()) return true;
    }
    return mNoCharacterYet;
}

void QVPInputController::killAllCharacters() {
    RetainDuring alive(this);
    forEachCharacter(CharacterFilter::kAll, [](QVPInputCharacter* character) {
        // Power-ups are cleared while the character is still in its old state, before it turns to
        // dying.
        character->clearActivePowerups();
        character->setState(QVPInputCharacter::kStateDying);
    });
}

void QVPInputController::applyDirection(const CCPoint& direction) {
    forEachCharacter(CharacterFilter::kLiving,
                     [&direction](QVPInputCharacter* character) { character->setMoveDirection(direction); });
}

void QVPInputController::applyJoystickInput(float x, float y) {
    forEachCharacter(CharacterFilter::kAll, [x, y](QVPInputCharacter* character) { character->move(x, y); });
}

// A character with direct movement gets its target shifted; for others the body is placed at the
// shifted node position, so a shift of (5, 0) takes it from (100, 50) to (105, 50). A zero shift
// leaves such a body untouched.
void QVPInputController::moveCharacters(float dx, float dy, bool) {
    const CCPoint shift(dx, dy);
    forEachCharacter(CharacterFilter::kLiving, [&shift](QVPInputCharacter* character) {
        if (character->isDirectMovement()) {
            character->setTargetPosition(character->getTargetPosition() + shift);
        } else if (shift.x != 0.0f || shift.y != 0.0f) {
            character->setBodyPosition(dynamic_cast<CCNode*>(character)->getPosition() + shift);
        }
    });
}

// Target and body are set together, so a character with direct movement does not head back to its
// old target. The update with zero time comes last, when both values are in place.
void QVPInputController::setCharactersPosition(const CCPoint& position) {
    forEachCharacter(CharacterFilter::kAll, [&position](QVPInputCharacter* character) {
        character->setTargetPosition(position);
        character->setBodyPosition(position);
        dynamic_cast<CCNode*>(character)->update(0.0f);
    });
}

// Averages the positions of characters neither dying nor destroyed: (10, 0) and (30, 20) give (20,
// 10). When none counts, the last computed center is returned, so the result does not jump to zero
// as the last character dies.
CCPoint QVPInputController::getCharactersCenter() {
    CCPoint sum;
    int counted = 0;
    forEachCharacter(CharacterFilter::kAll, [&sum, &counted](QVPInputCharacter* character) {
        const int state = character->getState();
        if (state == QVPInputCharacter::kStateDying || state == QVPInputCharacter::kStateDestroyed) return;
        sum = sum + (character->isDirectMovement() ? character->getTargetPosition()
                                                   : dynamic_cast<CCNode*>(character)->getPosition());
        ++counted;
    });
    if (counted > 0) mLastCharactersCenter = CCPoint(sum.x / float(counted), sum.y / float(counted));
    return mLastCharactersCenter;
}

CCRect QVPInputController::getCharactersBounds() const {
    if (mCharacters->count() == 0) return CCRect();
    // The extremes start inverted, so the first box replaces all four of them.
    float lowX = std::numeric_limits<float>::max(), lowY = lowX;
    float highX = std::numeric_limits<float>::lowest(), highY = highX;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mCharacters, object) {
        auto* character = dynamic_cast<QVPInputCharacter*>(object);
        if (!character) continue;
        const b2AABB box = character->getBodyAABB();
        lowX = std::min(lowX, box.lowerBound.x);
        lowY = std::min(lowY, box.lowerBound.y);
        highX = std::max(highX, box.upperBound.x);
        highY = std::max(highY, box.upperBound.y);
    }
    constexpr float kPointsPerUnit = 20.0f;
    // Physics units become points here: a box from (1, 2) to (3, 5) gives the origin (20, 40) and
    // the size 40 by 60.
    return CCRect(lowX * kPointsPerUnit, lowY * kPointsPerUnit, (highX - lowX) * kPointsPerUnit,
                  (highY - lowY) * kPointsPerUnit);
}

// The mean runs over the objects of all start sections together, so a section with more objects
// weighs more. It reads the models alone and therefore works before any character exists; without
// objects it is zero.
CCPoint QVPInputController::getStartSectionsCenter() {
    CCPoint sum;
    int counted = 0;
    for (const auto& section : QVModelController::shared().getModels<QVModelLevelSection>()) {
        if (!section->isInitSection()) continue;
        for (const auto& object : section->objects()) {
            sum = sum + object->getPosition(0.0f, 0);
            ++counted;
        }
    }
    return counted > 0 ? CCPoint(sum.x / float(counted), sum.y / float(counted)) : CCPointZero;
}

// First means the earliest added character still in the array. The result is null without
// characters, or when the first one has no model.
std::shared_ptr<QVModelAssetCharacter> QVPInputController::getFirstCharacterAsset() const {
    auto* first = mCharacters->count() > 0 ? dynamic_cast<QVPInputCharacter*>(mCharacters->objectAtIndex(0)) : nullptr;
    const auto model = first ? first->getCharacterModel() : nullptr;
    return model ? model->getAssetCharacter() : nullptr;
}

int QVPInputController::getFirstCharacterZOrder() const {
    auto* first = mCharacters->count() > 0 ? dynamic_cast<CCNode*>(mCharacters->objectAtIndex(0)) : nullptr;
    return first ? first->getZOrder() : 0;
}

// Gamepad.

void QVPInputController::gamepadButtonPressed(int button) {
    debugLog("Gamepad press button: %i", button);
    // Gamepad actions have no source, so subscribers with a model filter hear them too.
    if (const int code = gamepadAction(button)) actionPressed(code, nullptr);
}

void QVPInputController::gamepadButtonReleased(int button) {
    debugLog("Gamepad release button: %i", button);
    if (const int code = gamepadAction(button)) actionReleased(code, nullptr);
}

// The raw value is scaled to about -1 to 1: 16384 becomes 0.5, and 8000 becomes 0.244, which lies
// in the dead zone and counts as 0. Values outside the zone are not rescaled, so the output steps
// from 0 straight to 0.25.
void QVPInputController::gamepadAxisMoved(int value, int axis) {
    float v = float(double(value) / 32768.0);
    constexpr float kDeadZone = 0.25f;
    if (std::fabs(v) < kDeadZone) v = 0.0f;
    debugLog("Gamepad axis: %i   value: %i   valueF: %f", axis, value, double(v));
    RetainDuring alive(this);
    if (axis == 1) forEachCharacter(CharacterFilter::kAll, [v](QVPInputCharacter* character) { character->setAxisX(v); });
    // The vertical axis is negated, so a reading of 0.5 reaches the character as -0.5.
    if (axis == 0) forEachCharacter(CharacterFilter::kAll, [v](QVPInputCharacter* character) { character->setAxisY(-v); });
}

// Keypad.

bool QVPInputController::isKeypadKeyTakenByButton(int key) const {
    // A key that also arrives as a keyboard key is left to the button bound to it on the top
    // screen. Without this check one press would act on both the button and the screen.
    const int keyboardKey = keyboardKeyBehind(key);
    return keyboardKey != QVEditorKeyCode::kNone && hasKeyButton(keyboardKey, QVPInputScreen::getTopScreen());
}

void QVPInputController::keyBackClicked() {
    debugLog("key Back CLCIKED");
    if (!mEnabled) return;
    RetainDuring alive(this);
    if (QVPInputScreen* screen = QVPInputScreen::getCurrentScreen()) screen->keyBackClicked();
}

// A press is passed on to the screen alone; back and navigation are handled on release in onKeyUp.
void QVPInputController::onKeyDown(int key) {
    debugLog("[QVPInputController] key Down clicked");
    if (!mEnabled || isKeypadKeyTakenByButton(key)) return;
    RetainDuring alive(this);
    if (QVPInputScreen* screen = QVPInputScreen::getCurrentScreen()) screen->onKeyDown(key);
}

void QVPInputController::onKeyUp(int key) {
    debugLog("[QVPInputController] key UP clicked");
    if (!mEnabled || isKeypadKeyTakenByButton(key)) return;
    RetainDuring alive(this);
    // The screen hears the release first, before the key is turned into a back or navigation
    // command.
    if (QVPInputScreen* screen = QVPInputScreen::getCurrentScreen()) screen->onKeyUp(key);
    if (key == kCCKeyCodeBack || key == kCCKeyCodeButtonB) {
        keyBackClicked();
    } else if (const int code = navigationCode(key)) {
        // The screen's onKeyUp may have destroyed this instance, which the guard merely keeps in
        // memory, so the code goes to whichever controller is current.
        shared()->keyPressed(code);
    }
}

void QVPInputController::keyPressed(int code) {
    debugLog("[QVPInputController] - keyPressed: %d", code);
    if (!mEnabled) return;
    RetainDuring alive(this);
    QVPInputScreen* screen = QVPInputScreen::getCurrentScreen();
    if (!screen) return;
    // The press code triggers the highlighted button and the others move the highlight. The
    // direction test is a range, so the navigation codes from kNavigateUp to kNavigateRight have
    // to stay consecutive, with kNavigatePress outside them.
    if (code == kNavigatePress) {
        screen->pressHilightButton();
    } else if (code >= kNavigateUp && code <= kNavigateRight) {
        screen->hilightButton(code);
    }
}
