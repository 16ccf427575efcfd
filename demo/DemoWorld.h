#pragma once

#include <memory>

class DemoContent;
class QVModelScreen;
class QVModelScreenScene;

// The demo's world: it scrolls to the right at game speed 1.5, the view
// following the character but for the left edge, which holds it back. It
// starts with a long ground and the character dropping onto it from 200 points
// above, then goes on with sections of ground and floating platforms.
std::shared_ptr<QVModelScreenScene> makeDemoWorld(DemoContent& content);

// The overlay of the world: the coins and a button back to the main menu.
std::shared_ptr<QVModelScreen> makeWorldHud(DemoContent& content);
