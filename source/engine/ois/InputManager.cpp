/*
 * Routes SDL events to one keyboard and one game controller. handleEvent passes each event to the
 * living system, and dispatch picks the device by event type and queues it there until that
 * device's capture. The controller index is looked up once at construction and opened later by
 * createInputObject. The manager owns both devices.
 */
#include "InputManager.h"

#include "DebugLog.h"
#include "JoyStick.h"
#include "Keyboard.h"

#include <SDL.h>

namespace OIS {

namespace {

// The system created last. A second createInputSystem takes over the events, while the earlier
// system stays alive without them.
InputManager* livingSystem = nullptr;

// SDL's indices count every joystick, so with two unmapped joysticks ahead of it the first
// controller has index 2.
int firstGameController() {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_IsGameController(index)) return index;
    return -1;
}

} // namespace

InputManager* InputManager::createInputSystem(const ParamList&) {
    auto* manager = new InputManager();
    livingSystem = manager;
    return manager;
}

void InputManager::destroyInputSystem(InputManager* manager) {
    // Cleared before the delete so that handleEvent cannot reach a destroyed manager. Destroying a
    // system that is not the living one leaves the routing alone.
    if (livingSystem == manager) livingSystem = nullptr;
    delete manager;
}

void InputManager::handleEvent(const SDL_Event& event) {
    if (livingSystem) livingSystem->dispatch(event);
}

// The controller subsystem reads SDL's mapping database and SDL_GAMECONTROLLERCONFIG.
InputManager::InputManager() : mControllersReady(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (mControllersReady)
        mControllerIndex = firstGameController();
    else
        debugLog("[InputManager] - no game controllers: %s", SDL_GetError());
}

// The devices go first, because the joystick closes its SDL controller and needs the subsystem for
// that. Device pointers still held by callers dangle afterwards.
InputManager::~InputManager() {
    delete mKeyboard;
    delete mJoyStick;
    if (mControllersReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputManager::dispatch(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        if (mKeyboard) mKeyboard->queue(event);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        if (mJoyStick) mJoyStick->queue(event);
        break;
    default:
        break;
    }
}

int InputManager::getNumberOfDevices(Type type) const {
    switch (type) {
    case OISKeyboard:
        return 1;
    case OISJoyStick:
        return mControllerIndex >= 0 ? 1 : 0;
    default:
        return 0;
    }
}

// A second request for a type gives null until destroyInputObject has released the first device.
Object* InputManager::createInputObject(Type type, bool buffered, const std::string&) {
    Object* device = nullptr;
    if (type == OISKeyboard && !mKeyboard)
        device = mKeyboard = new Keyboard(buffered);
    else if (type == OISJoyStick && !mJoyStick && mControllerIndex >= 0)
        device = createJoyStick(buffered);
    if (!device) debugLog("[InputManager] - no device of type %d to create", type);
    return device;
}

JoyStick* InputManager::createJoyStick(bool buffered) {
    // The index dates from construction, so opening can fail when the controller has been
    // unplugged since.
    SDL_GameController* controller = SDL_GameControllerOpen(mControllerIndex);
    if (!controller) {
        debugLog("[InputManager] - game controller lost: %s", SDL_GetError());
        return nullptr;
    }
    return mJoyStick = new JoyStick(controller, buffered);
}

// A pointer that is neither current device is ignored. Resetting the member to null lets
// createInputObject make that device again.
void InputManager::destroyInputObject(Object* device) {
    if (device && device == mKeyboard) {
        delete mKeyboard;
        mKeyboard = nullptr;
    } else if (device && device == mJoyStick) {
        delete mJoyStick;
        mJoyStick = nullptr;
    }
}

} // namespace OIS
