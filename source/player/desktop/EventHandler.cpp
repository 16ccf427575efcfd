/*
 * Turns keyboard and joystick callbacks into calls on the input controller. A key event is logged,
 * translated to an editor key code and offered to the top screen's buttons; if no button takes it,
 * boundAction looks for it among the key bindings in the general settings. Joystick events skip
 * the translation and the bindings and pass on their raw button or axis number. Press and release
 * of a key share one path, handleKey, and differ only in the controller calls at its ends.
 */
#include "player/desktop/EventHandler.h"

#include "DebugLog.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPAppDelegate.h"
#include "player/QVPInputController.h"
#include "player/QVPInputScreen.h"
#include "player/desktop/KeyCodeMap.h"

#include <string>

namespace {

// The general settings are the loader's until loading has finished; with no
// delegate no load runs.
bool loadingFinished() {
    const QVPAppDelegate* delegate = QVPAppDelegate::shared();
    return !delegate || delegate->isLoadingFinished();
}

// The ten key bindings in the order they are compared: the first equal one wins.
struct KeyBinding {
    // The table holds getters, not key values, so it can be constant while each lookup reads the
    // keys as they are set at that moment.
    int (QVBaseModelGeneralSettings::*key)() const;
    int action;
};

constexpr KeyBinding keyBindings[] = {
    {&QVBaseModelGeneralSettings::getMoveUpKey, QVPInputController::kMoveUp},
    {&QVBaseModelGeneralSettings::getMoveDownKey, QVPInputController::kMoveDown},
    {&QVBaseModelGeneralSettings::getMoveLeftKey, QVPInputController::kMoveLeft},
    {&QVBaseModelGeneralSettings::getMoveRightKey, QVPInputController::kMoveRight},
    {&QVBaseModelGeneralSettings::getMotorCWKey, QVPInputController::kMotorCW},
    {&QVBaseModelGeneralSettings::getMotorCCWKey, QVPInputController::kMotorCCW},
    {&QVBaseModelGeneralSettings::getRotateLeftKey, QVPInputController::kRotateLeft},
    {&QVBaseModelGeneralSettings::getRotateRightKey, QVPInputController::kRotateRight},
    {&QVBaseModelGeneralSettings::getShootKey, QVPInputController::kShoot},
    {&QVBaseModelGeneralSettings::getJumpKey, QVPInputController::kJump},
};

std::string keyName(const OIS::KeyEvent& event) {
    // The cast finds out whether the event's device is a keyboard; any other device, or a null
    // one, gives "Unknown".
    const auto* keyboard = dynamic_cast<const OIS::Keyboard*>(event.device);
    return keyboard ? keyboard->getAsString(event.key) : std::string("Unknown");
}

// A key goes to the top screen's buttons bound to it, else to the game's key bindings.
void handleKey(const OIS::KeyEvent& event, bool pressed) {
    const int key = editorKeyCode(event.key);
    QVPInputScreen* top = QVPInputScreen::getTopScreen();
    // A button that takes the key ends the handling here, so one key event cannot both work a
    // button and trigger a bound action.
    if (pressed ? QVPInputController::keyButtonPressed(key, top) : QVPInputController::keyButtonReleased(key, top))
        return;
    const int action = EventHandler::boundAction(key);
    // 0 means no binding, or a lookup refused during loading; neither may reach the controller as
    // an action.
    if (action == 0) return;
    QVPInputController* controller = QVPInputController::shared();
    pressed ? controller->actionPressed(action, nullptr) : controller->actionReleased(action, nullptr);
}

// The input controller of the current world; null on an interface screen.
QVPInputController* worldInputController() {
    const QVPInputScreen* screen = QVPInputScreen::getCurrentScreen();
    return screen && screen->isWorldScreen() ? QVPInputController::shared() : nullptr;
}

} // namespace

int EventHandler::boundAction(int key) {
    if (!loadingFinished()) {
        debugLog("[EventHandler] key bindings are not read before loading has finished");
        return 0;
    }
    // The local shared pointer keeps the settings alive for the whole loop.
    const std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    // With move up and jump both set to 'W' (87), key 87 returns kMoveUp: the loop leaves at the
    // first match, and jump is last in the table.
    for (const KeyBinding& binding : keyBindings)
        if (((*settings).*binding.key)() == key) return binding.action;
    return 0;
}

EventHandler& EventHandler::shared() {
    // Made on first use and kept until the process ends, so the devices can hold its address as
    // their listener.
    static EventHandler handler;
    return handler;
}

bool EventHandler::keyPressed(const OIS::KeyEvent& event) {
    // The string from keyName is a temporary that lives until the end of this statement, so its
    // c_str() stays valid during the call.
    debugLog(" KeyPressed {%d, %s} Character (%c)", int(event.key), keyName(event).c_str(),
             int(static_cast<signed char>(event.text)));
    handleKey(event, true);
    return true;
}

bool EventHandler::keyReleased(const OIS::KeyEvent& event) {
    debugLog("KeyReleased {%s}", keyName(event).c_str());
    handleKey(event, false);
    return true;
}

bool EventHandler::buttonPressed(const OIS::JoyStickEvent&, int button) {
    debugLog("Button Pressed : %d", button);
    if (QVPInputController* controller = worldInputController()) controller->gamepadButtonPressed(button);
    return true;
}

bool EventHandler::buttonReleased(const OIS::JoyStickEvent&, int button) {
    debugLog("Button Released : %d", button);
    if (QVPInputController* controller = worldInputController()) controller->gamepadButtonReleased(button);
    return true;
}

bool EventHandler::axisMoved(const OIS::JoyStickEvent& event, int axis) {
    // The test for a negative axis comes before the cast to size_t, which would turn -1 into a
    // huge index. An axis outside the state's list is still logged and passed on, with the value
    // 0.
    const bool known = axis >= 0 && size_t(axis) < event.state.mAxes.size();
    const int value = known ? event.state.mAxes[size_t(axis)].abs : 0;
    debugLog("Axis Moved : %d - %d", value, axis);
    if (QVPInputController* controller = worldInputController()) controller->gamepadAxisMoved(value, axis);
    return true;
}
