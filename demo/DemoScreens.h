#pragma once

#include <memory>

class DemoContent;
class QVModelScreen;

// The demo's interface screens, each with its content. The menu's
// navigation buttons are named after the ports of its node: "Options",
// "Credits" and "Play".

// "QVPScreenStart": shown over the loading image while the game loads, with
// the load's progress.
std::shared_ptr<QVModelScreen> makeStartScreen(DemoContent& content);

// "QVPScreenMainMenu": the title, the logo, the coins, a hint on the keys and
// the menu's buttons, with looping music.
std::shared_ptr<QVModelScreen> makeMainMenuScreen(DemoContent& content);

// "Options": window mode, muting all sound, and back.
std::shared_ptr<QVModelScreen> makeOptionsScreen(DemoContent& content);

// "Credits": a few lines and back.
std::shared_ptr<QVModelScreen> makeCreditsScreen(DemoContent& content);

// "Characters": the character selector over the world's runner (free) and
// two more, one for 20 coins and one for a visit to the demo's web page,
// with its unlock button, price and name labels and a pulsing suggestion;
// and back. Made after the world, whose runner is the first character.
std::shared_ptr<QVModelScreen> makeCharacterScreen(DemoContent& content);
// "Level complete": shown over the world at its finish, with a button back
// to the main menu.
std::shared_ptr<QVModelScreen> makeLevelCompleteScreen(DemoContent& content);

// The run's interface: on the world's overlay a pause button, whose port
// leads to "Paused", and an observer that leaves through "Game Over" when
// the run ends.
void addRunControls(DemoContent& content, QVModelScreen& hud);

// "Paused": the world stands still behind it until "Resume".
std::shared_ptr<QVModelScreen> makePauseScreen(DemoContent& content);

// "Game Over": a restart with full lives, or the menu after 3 seconds through "Menu".
std::shared_ptr<QVModelScreen> makeGameOverScreen(DemoContent& content);
