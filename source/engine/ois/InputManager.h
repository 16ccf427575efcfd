#pragma once

#include "Object.h"

#include <map>
#include <string>

union SDL_Event;

namespace OIS {

class Keyboard;
class JoyStick;

// Creation parameters as name and value texts ("WINDOW": the game window).
using ParamList = std::multimap<std::string, std::string>;

// The input system: one keyboard and the first game controller that was
// attached when the system was created. Its devices take their events from
// the one SDL event queue, which the main loop drains and hands on through
// handleEvent().
class InputManager {
public:
    static InputManager* createInputSystem(const ParamList& params);
    static void destroyInputSystem(InputManager* manager);

    // Gives one SDL event to the devices of the living input system; events
    // of other kinds, and all events while there is no system, are ignored.
    static void handleEvent(const SDL_Event& event);

    int getNumberOfDevices(Type type) const;

    // The device of that type, or null when there is none (left) to create.
    Object* createInputObject(Type type, bool buffered, const std::string& vendor = "");
    void destroyInputObject(Object* device);

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

private:
    InputManager();
    ~InputManager();
    void dispatch(const SDL_Event& event);
    JoyStick* createJoyStick(bool buffered);

    bool mControllersReady;
    int mControllerIndex = -1;
    Keyboard* mKeyboard = nullptr;
    JoyStick* mJoyStick = nullptr;
};

} // namespace OIS
