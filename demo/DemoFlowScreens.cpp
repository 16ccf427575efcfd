/*
 * Makes the pause and game-over screens and the HUD objects that lead to them; the navigating
 * objects carry the port names that makeScreenGraph links, so a name changed here has to change
 * there too.
 */
#include "DemoContent.h"
#include "DemoScreens.h"

#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectEventObserver.h"

#include <string>

namespace {

// How long the game-over screen stays before the menu, in milliseconds.
constexpr unsigned kGameOverTime = 3000;

// An observer of the event that leaves through the port named like it.
std::shared_ptr<QVModelObjectEventObserver> addObserver(DemoContent& content, QVModelScreen& screen,
                                                        const std::string& port, const std::string& event) {
    auto observer = content.add(QVModelObjectEventObserver::createNamed(port));
    observer->attribute<QVAttributeStringList>("Event Type")->setValue(event);
    screen.addChild(observer, true);
    return observer;
}

}  // namespace

// Called before makeScreenGraph links "Pause" and "Game Over", so the HUD already holds an object
// of each name by then.
void addRunControls(DemoContent& content, QVModelScreen& hud) {
    addButton(content, hud, "Pause", "kPauseButton", cocos2d::CCPoint(400, 600));
    addObserver(content, hud, "Game Over", "kGameOver");
}

std::shared_ptr<QVModelScreen> makePauseScreen(DemoContent& content) {
    auto screen = addScreen(content, "Paused");
    addLabel(content, *screen, "Paused", cocos2d::CCPoint(568, 440), 2);
    // Resume works through its action alone, so the graph has no link for it.
    addButton(content, *screen, "Resume", "kBackButton", cocos2d::CCPoint(568, 240));
    return screen;
}

std::shared_ptr<QVModelScreen> makeGameOverScreen(DemoContent& content) {
    auto screen = addScreen(content, "Game Over");
    addLabel(content, *screen, "Game Over", cocos2d::CCPoint(568, 440), 2);
    addButton(content, *screen, "Restart", "kRestartButton", cocos2d::CCPoint(568, 240));
    // Of this screen's two ways out, this one needs a link in the graph; Restart relies on its
    // action.
    auto timeout = addObserver(content, *screen, "Menu", "kTimeout");
    // Goes with the kTimeout event above: 3000 ms are 3 seconds.
    set<QVAttributeUInt>(*timeout, "Time", kGameOverTime);
    return screen;
}
