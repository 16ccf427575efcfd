/*
 * Writes the demo game into a temporary folder, loads it with the real model controller and checks
 * the models that come out: settings, the graph of nodes, screens, buttons, level sections and
 * media. The fixture's constructor writes the game and points the file utilities at it; open()
 * reads just the opening, and load() goes through open() and then all loading steps. A test calls
 * one of these before it asks for models, finds screens by key or by following a node's port, and
 * looks up objects on them by type, name or action. The suite runs once for the packed form and
 * once for the plain folder.
 */
#include "DemoGame.h"
#include "PixelFont.h"

#include "CCBMFontConfiguration.h"
#include "CCFileUtils.h"
#include "CCImage.h"
#include "CCLabelBMFont.h"
#include "CCPoolManager.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTextureCache.h"
#include "QVPackageSecrets.h"
#include "desktop/WindowIcon.h"
#include "engine/TemporaryFolder.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeUInt.h"
#include "model/QVKeyDictionary.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVNode.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/objects/QVModelObjectTrail.h"
#include "model/store/QVModelController.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using cocos2d::CCFileUtils;
using cocos2d::CCSpriteFrameCache;

namespace {

// The text a label shows as its custom text.
std::string textOf(const QVModel& label) {
    return label.attribute<QVAttributeString>("Text")->value();
}

// The demo written into a folder of its own, which is the resource root, and
// loaded as the player loads it: opened, then loaded step by step by the
// real model controller.
class QVDemoPackageTest : public testing::TestWithParam<DemoForm> {
protected:
    // The game has to be written before the resource root points at it. The shared controller is
    // deleted and a new one made, so no test starts with the models an earlier one loaded.
    QVDemoPackageTest() {
        buildDemoPackage(folder.path(), GetParam());
        delete &QVModelController::shared();
        controller = new QVModelController();
        CCFileUtils::sharedFileUtils()->setResourceRoot(folder.path().string());
    }
    // The order matters: popping the pool lets go of autoreleased objects before the font, frame
    // and texture caches they may use are purged. The archive is closed while its controller still
    // exists, and the folder member is destroyed only after this body has run.
    ~QVDemoPackageTest() override {
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        cocos2d::CCBMFontConfiguration::purgeCachedConfigurations();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        cocos2d::CCTextureCache::purgeSharedTextureCache();
        controller->closeArchive();
        delete controller;
        CCFileUtils::purgeFileUtils();
        QVKeyDictionary::clear();
    }

    // Start-up's opening: the key table and the packs of the loading screen.
    void open() {
        controller->reset();
        // The mode follows from the files alone, as no form is passed in: the packed game has a
        // data/data.pkg and the folder game must not have one. The next check ties the result to
        // the test's parameter.
        controller->setArchiveMode(CCFileUtils::sharedFileUtils()->isFileExist("data/data.pkg"));
        ASSERT_EQ(controller->isArchiveMode(), GetParam() == DemoForm::Package);
        // Both forms make this call with the same path. In folder form, where isFileExist has just
        // found no such file, it must still answer kLoaded.
        ASSERT_EQ(controller->readFileArchive("data/data.pkg", kPackagePasswordText), QVModelController::kLoaded)
            << controller->getLastError();
    }

    void load() {
        // A failed ASSERT inside open() only returns from open(). This wrapper makes load() stop
        // as well instead of stepping through a game that was never opened.
        ASSERT_NO_FATAL_FAILURE(open());
        controller->reset();
        bool loaded = false;
        // Loading is done in steps, and a step returns true once nothing is left to do. The limit
        // of 1000 turns a loader that never finishes into a failed check below instead of a test
        // that hangs.
        for (int step = 0; step < 1000 && !loaded; ++step) {
            loaded = controller->isArchiveMode() ? controller->loadStepFromArchive(kPackagePasswordText)
                                                 : controller->loadStepFromFiles();
        }
        ASSERT_TRUE(loaded);
        // The final true is not enough by itself: the steps must also have left no error text, and
        // the progress must have arrived at 100.
        ASSERT_EQ(controller->getLastError(), "");
        ASSERT_EQ(controller->getLoadingProgress(), 100);
    }

    // Gives null both for no start node and for more than one, so a caller's single null check
    // also catches a duplicate.
    std::shared_ptr<QVNodeUIStart> startNode() const {
        const auto starts = controller->getModels<QVNodeUIStart>();
        return starts.size() == 1 ? starts[0] : nullptr;
    }

    // The interface node that the start node's "Load" port leads to.
    std::shared_ptr<QVNodeUI> menuNode() const {
        // Needs a game with exactly one start node, since startNode() gives null otherwise. A port
        // that is missing or leads nowhere gives null here.
        const QVBaseAttribute* load = startNode()->attribute("Load");
        const QVBaseAttribute* target = load ? load->getConnectedAttribute() : nullptr;
        // A port is connected to an attribute, not to a node, so the way to the node goes through
        // that attribute's owner and its id.
        return target ? controller->getModel<QVNodeUI>(target->owner()->id()) : nullptr;
    }

    // Gives the earliest match in the order of objects(), or null. That order counts where a
    // screen has several of a type: the menu also holds a coin counter and a hint, yet its title
    // must be the first label.
    template <class T> std::shared_ptr<T> objectOn(const QVModelScreen& screen) const {
        for (const auto& object : screen.objects()) {
            if (auto typed = castModel<T>(object)) return typed;
        }
        return nullptr;
    }

    // The first label of the screen with that "Action".
    std::shared_ptr<QVModelObjectLabel> labelOn(const QVModelScreen& screen, const std::string& action) const {
        for (const auto& object : screen.objects()) {
            auto label = castModel<QVModelObjectLabel>(object);
            if (label && label->attribute<QVAttributeStringList>("Action")->value() == action) return label;
        }
        return nullptr;
    }

    // The node that the node's port leads to.
    QVModel::Pointer linkedNodeModel(const QVModel& node, const std::string& port) const {
        // The same walk as in menuNode(), but for any node and port and without fixing the type of
        // the target, because a port can lead to a scene node as well as to an interface node.
        // Null when the port is missing or not connected.
        const QVBaseAttribute* link = node.attribute(port);
        const QVBaseAttribute* target = link ? link->getConnectedAttribute() : nullptr;
        return target ? controller->getModel(target->owner()->id()) : nullptr;
    }
    // For callers that need no more than what every QVNode offers, such as its screen, whichever
    // kind of node the port leads to.
    std::shared_ptr<QVNode> linkedNode(const QVModel& node, const std::string& port) const {
        return castModelKindOf<QVNode>(linkedNodeModel(node, port));
    }

    // The button of that name on the screen.
    std::shared_ptr<QVModelObjectButton> buttonOn(const QVModelScreen& screen, const std::string& name) const {
        for (const auto& object : screen.objects()) {
            auto button = castModel<QVModelObjectButton>(object);
            if (button && button->name() == name) return button;
        }
        return nullptr;
    }

    // Declared before the controller, and destroyed after the destructor's body, so the files
    // outlast the controller that reads them.
    TemporaryFolder folder;
    QVModelController* controller = nullptr;
};

TEST_P(QVDemoPackageTest, HoldsTheGeneralSettings) {
    load();
    const auto settings = QVModelGeneralSettings::shared();
    EXPECT_EQ(settings->getApplicationName(), "QVPlayer Demo");
    EXPECT_EQ(settings->getOrientation(), 1);
    EXPECT_EQ(settings->getScreenAdjustment(), 3);
    EXPECT_FALSE(settings->getKCVersion().empty());
    // The whole list is compared, so a second pack added to the demo fails here until it is
    // entered.
    EXPECT_EQ(settings->getInAppPurchaseInfo().value(),
              (QVPackMap::KeyValueList{{"demo.coins.100", "100 Coins"}}));
    // The editor's last id is the game's highest.
    const uint32_t lastId = settings->attribute<QVAttributeUInt>("Last ID")->value();
    // Together these two lines pin the value: the id itself must belong to a model and the next
    // one must not. With a last id of 500, model 500 exists and 501 does not.
    EXPECT_NE(controller->getModel(lastId), nullptr);
    EXPECT_EQ(controller->getModel(lastId + 1), nullptr);
}

TEST_P(QVDemoPackageTest, TheOpeningAloneGivesTheStartScreenItsLoadingLabel) {
    // The loading steps are left out on purpose. The label is wanted while the rest of the game is
    // still loading, so everything needed to build it has to come with the opening.
    open();
    const auto startScreen = findOrCreateScreen("QVPScreenStart");
    const auto loading = objectOn<QVModelObjectLabel>(*startScreen);
    ASSERT_NE(loading, nullptr);
    cocos2d::CCLabelBMFont* shown = loading->createLabel();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->getString()), "Loading");
    // createLabel() leaves the caller with a reference to give back, here and in the loop over all
    // labels further down.
    shown->release();
}

TEST_P(QVDemoPackageTest, StartsOnALoadingScreenWhoseLoadPortLeadsToTheMenu) {
    load();
    const auto start = startNode();
    ASSERT_NE(start, nullptr);
    const auto startScreen = start->getScreen();
    ASSERT_NE(startScreen, nullptr);
    EXPECT_EQ(startScreen->getKey(), "QVPScreenStart");
    const auto loading = objectOn<QVModelObjectLabel>(*startScreen);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(textOf(*loading), "Loading");

    // Follows the start node's "Load" port, so this checks the connection as well as the menu
    // itself.
    const auto menu = menuNode();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), "Menu");
    const auto menuScreen = menu->getScreen();
    ASSERT_NE(menuScreen, nullptr);
    EXPECT_EQ(menuScreen->getKey(), "QVPScreenMainMenu");
    // The title is checked as the first label on the menu, so placing another label before it in
    // the demo makes this fail.
    const auto title = objectOn<QVModelObjectLabel>(*menuScreen);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(textOf(*title), "QVPlayer Demo");
    const auto logo = objectOn<QVModelObjectImage>(*menuScreen);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->name(), "Logo");
    ASSERT_NE(logo->getSpriteContainer(), nullptr);
    EXPECT_EQ(logo->getSpriteContainer()->frames().size(), 8u);
}

TEST_P(QVDemoPackageTest, TheLoadingScreenShowsTheProgressAndTheMenuTheCoinsAndAFadingHint) {
    // The first half looks at the game after the opening and before any loading step, when the
    // counter must still read 0.
    open();
    const auto startScreen = findOrCreateScreen("QVPScreenStart");
    EXPECT_NE(objectOn<QVModelObjectLoadingBar>(*startScreen), nullptr);
    const auto counter = labelOn(*startScreen, "kLoadingCounter");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(textOf(*counter), "0");

    // load() opens and resets the controller again. The menu is therefore looked up afterwards,
    // and nothing fetched in the first half is used from here on.
    load();
    const auto menuScreen = findOrCreateScreen("QVPScreenMainMenu");
    const auto coins = labelOn(*menuScreen, "kScoreVector");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->attribute<QVAttributeStringList>("World")->value(), "kGlobal");
    EXPECT_EQ(coins->attribute<QVAttributeStringList>("Score Type")->value(), "");
    EXPECT_EQ(coins->attribute<QVAttributeStringList>("Amount")->value(), "kScoreTotal");
    // Labels whose "Autohide" is 0 stay on the screen and are skipped. Exactly one may have a time
    // above 0, and that time must be 3.
    int fading = 0;
    for (const auto& object : menuScreen->objects()) {
        const auto label = castModel<QVModelObjectLabel>(object);
        if (label && label->attribute<QVAttributeFloat>("Autohide")->value() > 0) {
            EXPECT_FLOAT_EQ(label->attribute<QVAttributeFloat>("Autohide")->value(), 3);
            ++fading;
        }
    }
    EXPECT_EQ(fading, 1);
}

TEST_P(QVDemoPackageTest, TheMenuPlaysLoopingMusicAndItsNavigationButtonsFollowThePortsOfTheirNames) {
    load();
    const auto menu = menuNode();
    ASSERT_NE(menu, nullptr);
    const auto menuScreen = menu->getScreen();
    ASSERT_NE(menuScreen->getMusic(), nullptr);
    EXPECT_TRUE(menuScreen->attribute<QVAttributeBool>("Loop Music")->value());
    // Each port has the same name as its button, while the screen it leads to can have another
    // key: "Play" leads to "Demo World". Hence the two columns.
    const struct {
        const char* port;
        const char* screen;
    } links[] = {{"Options", "Options"}, {"Credits", "Credits"}, {"Play", "Demo World"}, {"Characters", "Characters"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.port);
        ASSERT_NE(buttonOn(*menuScreen, link.port), nullptr);
        // These buttons have no action of their own. What ties a button to its target is that its
        // name equals the name of a port on the menu's node, so renaming only one of the two
        // breaks the link.
        EXPECT_EQ(buttonOn(*menuScreen, link.port)->getAction(), "");
        const auto next = linkedNode(*menu, link.port);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getScreen()->getKey(), link.screen);
    }
    // The editor's code of the key "O".
    EXPECT_EQ(buttonOn(*menuScreen, "Options")->getKeyboardKey(), 'O');
}

TEST_P(QVDemoPackageTest, EachScreenHasItsButtonsWithTheirActions) {
    load();
    // An empty action marks a button that navigates through the port of its name. Names repeat
    // between screens, as "Back" and "Menu" do, so a row needs the screen as well as the button.
    const struct {
        const char* screen;
        const char* button;
        const char* action;
    } buttons[] = {
        {"QVPScreenMainMenu", "Options", ""},
        {"QVPScreenMainMenu", "Credits", ""},
        {"QVPScreenMainMenu", "Mute Music", "kMuteBackgroundMusic"},
        {"QVPScreenMainMenu", "Exit", "kExitButton"},
        {"Options", "Fullscreen", "kFullscreen"},
        {"Options", "Windowed", "kWindowed"},
        {"Options", "Mute All Sound", "kMuteAllSound"},
        {"Options", "Back", "kBackButton"},
        {"Credits", "Back", "kBackButton"},
        {"QVPScreenMainMenu", "Play", ""},
        {"World HUD", "Menu", "kBackToButton"},
        {"QVPScreenMainMenu", "Characters", ""},
        {"Characters", "Back", "kBackButton"},
        {"Level complete", "Menu", "kBackToButton"},
        {"World HUD", "Pause", "kPauseButton"},
        {"Paused", "Resume", "kBackButton"},
        {"Game Over", "Restart", "kRestartButton"},
    };
    // Counts the rows that were found, 17 when all are there.
    std::size_t count = 0;
    for (const auto& expected : buttons) {
        SCOPED_TRACE(std::string(expected.screen) + " " + expected.button);
        const auto button = buttonOn(*findOrCreateScreen(expected.screen), expected.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getAction(), expected.action);
        ++count;
    }
    // The total closes the table in the other direction: the loop finds buttons that are missing,
    // this finds buttons without a row. Whoever adds a button to the demo has to add its row too.
    EXPECT_EQ(controller->getModels<QVModelObjectButton>().size(), count);
}

TEST_P(QVDemoPackageTest, TheCharacterScreenSellsTwoCharactersBesideTheFreeRunnerInItsSelector) {
    load();
    const auto characters = controller->getModels<QVModelAssetCharacter>();
    const struct {
        const char* name;
        const char* method;
        float price;
        const char* link;
    } expected[] = {{"Runner", "kFree", 0, ""},
                    {"Sky", "kInGameCurrency", 20, ""},
                    {"Leaf", "kWebLink", 0, "https://example.org/qvplayer-demo"}};
    // Comes before the loop because the loop indexes the table with the characters' positions. The
    // comparison is by order, so swapping two characters in the demo fails even if both are
    // unchanged.
    ASSERT_EQ(characters.size(), std::size(expected));
    for (size_t i = 0; i < characters.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(characters[i]->name(), expected[i].name);
        EXPECT_EQ(characters[i]->getPurchaseMethod(), expected[i].method);
        EXPECT_FLOAT_EQ(characters[i]->getPrice(), expected[i].price);
        EXPECT_EQ(characters[i]->getWebLink(), expected[i].link);
        ASSERT_NE(characters[i]->getDefaultAnimation(), nullptr);
        EXPECT_EQ(characters[i]->getDefaultAnimation()->frames().size(), 1u);
        EXPECT_TRUE(characters[i]->hasValidCollisionShape(1, 1)) << "playable in the world";
        const auto icons = characters[i]->childrenOfType<QVModelComponentCharacterIcon>();
        // The free runner at index 0 is never locked and has no icon component; each of the two
        // others has exactly one, with a picture for the locked state.
        ASSERT_EQ(icons.size(), i == 0 ? 0u : 1u) << "sold characters are grey while locked";
        for (const auto& icon : icons) EXPECT_NE(icon->getLockedIcon(), nullptr);
    }
    const auto selector = objectOn<QVModelObjectCharacterSelector>(*findOrCreateScreen("Characters"));
    ASSERT_NE(selector, nullptr);
    // The selector names its font by a reference that has to resolve to a font model of this game.
    EXPECT_NE(controller->getModel<QVModelFont>(selector->getLabelName()), nullptr);
    // The unlock button and the suggestion are both held as frames. Each must have a single frame,
    // and that frame must be an object with a picture behind it.
    for (const auto& button : {selector->getUnlockButton(), selector->getUnlockSuggestion()}) {
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->frames().size(), 1u);
        EXPECT_NE(castModelKindOf<QVModelObject>(button->frames()[0])->getSpriteContainer(), nullptr);
    }
    // Compares pointers, so it must be the very sound model that comes first in the game, not one
    // that merely sounds the same.
    EXPECT_EQ(selector->getUnlockYes(), controller->getModels<QVModelSound>().front());
}

// Frames count at 30 a second: the intro's slide ends at frame 15 and the
// exit's fade at frame 10; the screens wait as long.
TEST_P(QVDemoPackageTest, EveryButtonClicksSlidesInAndFadesOut) {
    load();
    // Positions and opacities are asked for in seconds, while the animations are laid out in
    // frames: frame 15 is 15 / 30 = 0.5 s and frame 10 about 0.33 s.
    const float frame = 1.0f / 30;
    for (const auto& button : controller->getModels<QVModelObjectButton>()) {
        SCOPED_TRACE(button->name());
        EXPECT_NE(button->getClickSound(), nullptr);
        // The second argument picks the animation: 0 is the slide in, 1 the button at rest and 2
        // the fade out. The resting place is the measure for the slide.
        const cocos2d::CCPoint place = button->getPosition(0, 1);
        // At time 0 the button is more than 300 points to the left of its place, at frame 7 it is
        // still on its way, and at frame 15 it must be exactly there, or it would jump when the
        // resting state takes over.
        EXPECT_LT(button->getPosition(0, 0).x, place.x - 300);
        EXPECT_LT(button->getPosition(7 * frame, 0).x, place.x);
        EXPECT_EQ(button->getPosition(15 * frame, 0), place);
        EXPECT_FLOAT_EQ(button->getOpacity(0, 2), 1);
        EXPECT_LT(button->getOpacity(5 * frame, 2), 1);
        // 10 * frame is rounded and may fall a hair short of the last key, leaving a tiny rest of
        // opacity. A relative comparison with 0 would reject that, so a fixed tolerance is used.
        EXPECT_NEAR(button->getOpacity(10 * frame, 2), 0, 1e-6);
        EXPECT_FLOAT_EQ(button->getOpacity(0, 1), 1);
    }
    for (const char* key : {"QVPScreenMainMenu", "Options", "Credits"}) {
        SCOPED_TRACE(key);
        const auto screen = findOrCreateScreen(key);
        // These have to equal the lengths of the button animations, 15 frames in and 10 out. A
        // shorter wait would cut the slide or the fade off, so change both together.
        EXPECT_EQ(screen->attribute<QVAttributeInt>("Open Animation Frames")->value(), 15);
        EXPECT_EQ(screen->attribute<QVAttributeInt>("Close Animation Frames")->value(), 10);
    }
}

TEST_P(QVDemoPackageTest, TheSoundsAreWaveFilesInTheGame) {
    load();
    const auto sounds = controller->getModels<QVModelSound>();
    ASSERT_EQ(sounds.size(), 2u);
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound->name());
        unsigned long size = 0;
        // The buffer comes back as a plain array that the caller has to free, which the unique_ptr
        // does even when an ASSERT leaves the test early.
        const std::unique_ptr<unsigned char[]> data(
            CCFileUtils::sharedFileUtils()->getFileData(sound->soundPath(), "rb", &size));
        ASSERT_NE(data, nullptr);
        // Built with the size because sample data contains zero bytes, at which a plain C string
        // would end.
        const std::string bytes(reinterpret_cast<const char*>(data.get()), size);
        // The usual header of a PCM wave file has 44 bytes: 12 for RIFF and WAVE, 24 for the
        // format chunk and 8 for the head of the data chunk. More than 44 means that there are
        // samples too.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        // Bytes 4 to 7 are passed over, as they hold the file's length and differ from sound to
        // sound.
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    }
}

TEST_P(QVDemoPackageTest, TheImagesComeFromTheAtlasAndTheLabelsFromTheFont) {
    load();
    const auto atlases = controller->getModels<QVModelAtlas>();
    ASSERT_EQ(atlases.size(), 1u);
    // Puts the atlas's frames into the shared cache before the loop asks the sprites for theirs.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(atlases[0]->plistPath());
    const auto& atlas = *atlases[0];
    for (const auto& sprite : controller->getModels<QVModelSprite>()) {
        const cocos2d::CCSpriteFrame* frame = sprite->spriteFrame();
        ASSERT_NE(frame, nullptr) << sprite->name();
        EXPECT_EQ(frame->getOriginalSize(), sprite->getSourceSize());
        // The right and upper limits may be touched but not passed: in an atlas 256 wide, a frame
        // at x 192 with a width of 64 ends at 256 and still fits.
        EXPECT_LE(frame->getRect().getMaxX(), atlas.attribute<QVAttributeFloat>("width")->value());
        EXPECT_LE(frame->getRect().getMaxY(), atlas.attribute<QVAttributeFloat>("height")->value());
    }
    const auto image = objectOn<QVModelObjectImage>(*menuNode()->getScreen());
    ASSERT_NE(image, nullptr);
    cocos2d::CCSprite* emblem = image->getSpriteContainer()->getSprite(1, true);
    ASSERT_NE(emblem, nullptr);
    emblem->release();

    // Builds every label of the game, not only those of one screen, and compares what is shown
    // with the text in the model.
    for (const auto& label : controller->getModels<QVModelObjectLabel>()) {
        cocos2d::CCLabelBMFont* shown = label->createLabel();
        ASSERT_NE(shown, nullptr) << textOf(*label);
        EXPECT_EQ(std::string(shown->getString()), textOf(*label));
        shown->release();
    }
    const auto fonts = controller->getModels<QVModelFont>();
    ASSERT_EQ(fonts.size(), 1u);
    const auto font = cocos2d::CCBMFontConfiguration::configurationForFile(fonts[0]->fontPath());
    ASSERT_NE(font, nullptr);
    // Each character is looked up at both ends: in the pixel font the glyphs are drawn from, and
    // in the font file as the engine reads it.
    for (char character : pixelFontCharacters()) {
        EXPECT_NE(pixelGlyph(character), nullptr) << character;
        // A plain char can be negative for codes above 127; the cast keeps the glyph lookup in the
        // range 0 to 255.
        EXPECT_NE(font->glyph(static_cast<unsigned char>(character)), nullptr) << character;
    }
}

TEST_P(QVDemoPackageTest, TheLoadingImageAndTheIconLieBesideTheGame) {
    // Neither open() nor load() is called: both files are read straight from the folder, so they
    // have to lie there as plain files in the packed form as well.
    const std::string loadingImage = readWholeFile(folder.path() / "Default.png");
    cocos2d::CCImage image;
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(loadingImage.data()),
                                        loadingImage.size(), "Default.png"));
    EXPECT_EQ(image.getWidth(), 1136u);
    EXPECT_EQ(image.getHeight(), 640u);

    const std::string icon = readWholeFile(folder.path() / "icon.ico");
    const cocos2d::SurfacePtr surface =
        cocos2d::WindowIcon::decode(reinterpret_cast<const unsigned char*>(icon.data()), icon.size());
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 64);
    EXPECT_EQ(surface->h, 64);
}

// Play leads to a world that scrolls at 1.5 to the right, the view following
// the character but at the left edge; it starts with a long ground and the
// character 200 points above it, then sections of ground and platforms.
// Later in the level: a teleport reaching over a wall of 300 points or more,
// a gate letting one pass, and a finish whose screen jump keeps the scores
// and leads to the "Level complete" screen.
TEST_P(QVDemoPackageTest, TheLevelHasATeleportOverAWallAOnePassGateAndAFinishLeadingToLevelComplete) {
    load();
    // The port's target is fetched without a type and then cast, because "Play" leads to a scene
    // node and not to an interface node like the menu's other targets.
    const auto worldNode = castModel<QVNodeScene>(linkedNodeModel(*menuNode(), "Play"));
    ASSERT_NE(worldNode, nullptr);
    const auto world = castModel<QVModelScreenScene>(worldNode->getScreen());
    std::map<std::string, std::shared_ptr<QVModelLevelSection>> sections;
    for (const auto& section : world->childrenOfType<QVModelLevelSection>()) sections[section->name()] = section;
    // Both names are checked before sections[...] is used, since that operator adds a null entry
    // for a name it does not find.
    ASSERT_EQ(sections.count("Passages"), 1u);
    ASSERT_EQ(sections.count("Finish"), 1u);
    EXPECT_LT(sections["Passages"]->getStartDistance(), sections["Finish"]->getStartDistance());

    const auto passages = sections["Passages"]->childrenOfType<QVModelObjectTeleport>();
    ASSERT_EQ(passages.size(), 2u);
    // Goes by the order of the children: the demo must list the entrance before the exit.
    const auto& entrance = passages[0];
    const auto& exit = passages[1];
    EXPECT_FALSE(entrance->isExitOnly());
    EXPECT_TRUE(exit->isExitOnly());
    EXPECT_EQ(entrance->getGroupId(), exit->getGroupId());
    // Measured along x only. The exit must lie to the right, so that the jump leads forward, and
    // nearer than the entrance's search radius.
    const float apart = exit->getPosition(0, 0).x - entrance->getPosition(0, 0).x;
    EXPECT_GT(apart, 0);
    EXPECT_LT(apart, entrance->getSearchRadius());
    // The extent of the shape in its own points, without the unit's scale. A shape reaching from
    // -160 to 160 gives 320. A unit without a shape keeps the starting values and gives about
    // -2e9, which can never pass as a wall.
    const auto height = [](const QVModelObjectAssetUnit& unit) {
        const auto shape = unit.getCollisionShape();
        float low = 1e9f, high = -1e9f;
        for (int i = 0; shape && i < shape->pointCount(); ++i) {
            low = std::min(low, shape->pointAt(i).y);
            high = std::max(high, shape->pointAt(i).y);
        }
        return high - low;
    };
    bool walled = false;
    for (const auto& unit : sections["Passages"]->childrenOfType<QVModelObjectAssetUnit>()) {
        const float x = unit->getPosition(0, 0).x;
        // All three must hold for the same unit: strictly between the two teleports, solid for the
        // character, and at least 300 high. One such unit is enough.
        walled = walled || (x > entrance->getPosition(0, 0).x && x < exit->getPosition(0, 0).x &&
                            unit->getCollisionType() == "kCharacterCollision" && height(*unit) >= 300);
    }
    EXPECT_TRUE(walled) << "a wall stands between them";
    const auto gates = sections["Passages"]->childrenOfType<QVModelObjectGatekeeper>();
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_FLOAT_EQ(gates[0]->getPassedAmount(), 1);

    const auto jumps = sections["Finish"]->childrenOfType<QVModelObjectScreenJump>();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0]->getFunction(), "kStartKeepScores");
    EXPECT_TRUE(jumps[0]->isPauseCurrentWorld());
    // The screen jump's own name is the name of the port on the world's node, as with the menu's
    // buttons. Renaming the jump without the port cuts the way to the screen.
    const auto complete = castModel<QVNodeUI>(linkedNodeModel(*worldNode, jumps[0]->name()));
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->getScreen()->getKey(), "Level complete");
}

TEST_P(QVDemoPackageTest, PlayLeadsToAScrollingWorldOfSectionsWithAnOverlayBackToTheMenu) {
    load();
    const auto worldNode = castModel<QVNodeScene>(linkedNodeModel(*menuNode(), "Play"));
    ASSERT_NE(worldNode, nullptr);
    const auto world = castModel<QVModelScreenScene>(worldNode->getScreen());
    ASSERT_NE(world, nullptr);
    EXPECT_FLOAT_EQ(world->attribute<QVAttributeFloat>("Game Direction")->value(), 0);
    EXPECT_FLOAT_EQ(world->attribute<QVAttributeFloat>("Game Speed Min")->value(), 1.5f);
    EXPECT_FLOAT_EQ(world->attribute<QVAttributeFloat>("Game Speed Max")->value(), 1.5f);
    EXPECT_FLOAT_EQ(world->attribute<QVAttributeFloat>("Camera Smooth")->value(), 0.2f);
    EXPECT_EQ(world->attribute<QVAttributeRect>("Object Frame Rect")->value(), cocos2d::CCRect(0.15f, 0.1f, 0.5f, 0.8f));
    // The array counts from 0 and the attribute names from 1, so the single 1 at index 3 belongs
    // to "Object Frame State 4".
    const int edges[] = {0, 0, 0, 1};
    for (int edge = 0; edge < 4; ++edge) {
        const std::string name = "Object Frame State " + std::to_string(edge + 1);
        EXPECT_EQ(world->attribute<QVAttributeFrameEdgeState>(name.c_str())->value(), edges[edge]) << name;
    }

    const auto sections = world->childrenOfType<QVModelLevelSection>();
    // The start and the three sections of platforms come first.
    ASSERT_GE(sections.size(), 4u);
    EXPECT_TRUE(sections[0]->isInitSection());
    // Keeps the order of the section's objects; the check on placed[0] further down relies on it.
    const auto units = [](const QVModelLevelSection& section) {
        std::vector<std::shared_ptr<QVModelObjectAssetUnit>> found;
        for (const auto& object : section.objects())
            if (auto unit = castModel<QVModelObjectAssetUnit>(object)) found.push_back(unit);
        return found;
    };
    // The ground's top, where its box ends; the character's box bottom lies 200 above.
    const auto groundTop = [](const QVModelObjectAssetUnit& ground) {
        const auto shape = ground.getCollisionShape();
        float top = -1e9f;
        for (int i = 0; i < shape->pointCount(); ++i) top = std::max(top, shape->pointAt(i).y);
        return ground.getPosition(0, 0).y + top * ground.getScale(0, 0).y;
    };
    std::shared_ptr<QVModelObjectAssetCharacter> runner;
    for (const auto& object : sections[0]->objects())
        if (auto character = castModel<QVModelObjectAssetCharacter>(object)) runner = character;
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->getCollisionShape(), nullptr);
    // Beside its ground the start section shows the behaviours' objects.
    std::vector<std::shared_ptr<QVModelObjectAssetUnit>> startGround;
    for (const auto& unit : units(*sections[0]))
        if (unit->name() == "Ground") startGround.push_back(unit);
    // Units are told apart by name here, so the section's other objects do not matter, but a
    // second one called "Ground" would.
    ASSERT_EQ(startGround.size(), 1u);
    float runnerBottom = 1e9f;
    for (int i = 0; i < runner->getCollisionShape()->pointCount(); ++i)
        runnerBottom = std::min(runnerBottom, runner->getCollisionShape()->pointAt(i).y);
    // The runner's lowest point is added to its position and the ground's top taken off. At y 300
    // with a lowest point of -20 above a top at 80, the gap is 300 - 20 - 80 = 200.
    EXPECT_FLOAT_EQ(runner->getPosition(0, 0).y + runnerBottom - groundTop(*startGround[0]), 200);
    EXPECT_GT(sections[0]->getWidth(), 1200);

    for (std::size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(sections[i]->name());
        EXPECT_FALSE(sections[i]->isInitSection());
        EXPECT_FLOAT_EQ(sections[i]->getWidth(), 1200);
        EXPECT_FLOAT_EQ(sections[i]->getStartDistance(), 0);
        EXPECT_LT(sections[i]->getEndDistance(), 0);
        std::vector<std::shared_ptr<QVModelObjectAssetUnit>> placed;
        int enemies = 0;
        for (const auto& unit : units(*sections[i])) {
            // Enemies are counted and taken out first. All that remains has to be a platform, so a
            // decoration put into one of these sections fails the loop below.
            if (unit->getObjectType() != "kEnemyObjectType") {
                placed.push_back(unit);
                continue;
            }
            ++enemies;
            EXPECT_EQ(unit->getDestroyType(), "kDestroyCollision") << "deadly";
        }
        EXPECT_GE(enemies, 1);
        // The ground and at least two platforms; it also guards the access to placed[0].
        ASSERT_GE(placed.size(), 3u);
        // The first unit is the section's ground. Its top must be level with that of the start
        // section, or the runner would meet a step where two sections join.
        EXPECT_FLOAT_EQ(groundTop(*placed[0]), groundTop(*startGround[0]));
        for (const auto& platform : placed) {
            EXPECT_EQ(platform->getObjectType(), "kPlatformObjectType");
            EXPECT_EQ(platform->getCollisionType(), "kCharacterCollision");
            ASSERT_NE(platform->getIdleAnimation(), nullptr);
            ASSERT_EQ(platform->getIdleAnimation()->frames().size(), 1u);
            // The animation's single frame is itself an object, an image, and the picture hangs on
            // that.
            const auto frame = castModel<QVModelObjectImage>(platform->getIdleAnimation()->frames()[0]);
            ASSERT_NE(frame, nullptr);
            EXPECT_NE(frame->getSpriteContainer(), nullptr);
        }
    }

    const auto hud = linkedNode(*worldNode, "UI");
    ASSERT_NE(hud, nullptr);
    const auto hudScreen = hud->getScreen();
    EXPECT_NE(labelOn(*hudScreen, "kScoreVector"), nullptr);
    const auto menuButton = buttonOn(*hudScreen, "Menu");
    ASSERT_NE(menuButton, nullptr);
    // The button's action says only that it goes back to something; this resolves the target,
    // which must be the menu screen, and the next line makes sure that no world is named as well.
    EXPECT_EQ(menuButton->resolveBackTo(), "QVPScreenMainMenu");
    EXPECT_EQ(menuButton->resolveBackToWorld(), "");
}

// A crawler patrols between two logic objects that turn its x velocity
// round, a lift rides a ping-pong path, and a grove of trees is sorted by y.
TEST_P(QVDemoPackageTest, ThePatrolSectionHoldsTurnsALiftOnAPathAndASortedGrove) {
    load();
    std::shared_ptr<QVModelLevelSection> patrol;
    // The section is found by its name among all sections of the game, wherever in the level it
    // comes.
    for (const auto& section : controller->getModels<QVModelLevelSection>())
        if (section->name() == "Patrol") patrol = section;
    ASSERT_NE(patrol, nullptr);
    EXPECT_FALSE(patrol->isInitSection());
    EXPECT_LT(patrol->getEndDistance(), 0);
    std::map<std::string, std::shared_ptr<QVModelObjectAssetUnit>> units;
    for (const auto& object : patrol->objects())
        if (auto unit = castModel<QVModelObjectAssetUnit>(object)) units[unit->name()] = unit;
    // Guards the lookups by name below, which would otherwise add a null unit and then read
    // through it.
    ASSERT_EQ(units.count("Crawler"), 1u);
    ASSERT_EQ(units.count("Lift"), 1u);
    EXPECT_EQ(units["Crawler"]->getObjectType(), "kEnemyObjectType");
    EXPECT_EQ(units["Lift"]->getMovementType(), "kMovementLinear");

    const auto turns = patrol->childrenOfType<QVModelObjectLogic>();
    ASSERT_EQ(turns.size(), 2u);
    for (const auto& turn : turns) {
        EXPECT_EQ(turn->getAffectOperation(), "kMultiply");
        // A turn names the asset it affects, not the placed unit, so the id compared is that of
        // the crawler's asset. The cast brings the value to the type of the model ids.
        EXPECT_EQ(uint32_t(turn->getAffectedAsset()), units["Crawler"]->getAsset()->id());
        EXPECT_TRUE(turn->hasLinearVelocityModifierX());
        EXPECT_FALSE(turn->hasLinearVelocityModifierY());
        // Multiplying by -1 keeps the speed and flips the direction: 2 becomes -2 at one turn and
        // 2 again at the other. The y part must be switched off, or the turn would change the
        // vertical speed as well.
        EXPECT_FLOAT_EQ(turn->getLinearVelocityModifier().x, -1);
    }
    // The first turn must stand to the left of the crawler and the second to its right. With both
    // on one side it would leave in the other direction and never come back.
    EXPECT_LT(turns[0]->getPosition(0, 0).x, units["Crawler"]->getPosition(0, 0).x);
    EXPECT_GT(turns[1]->getPosition(0, 0).x, units["Crawler"]->getPosition(0, 0).x);

    const auto paths = patrol->childrenOfType<QVModelObjectPath>();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->getPlayMode(), "kPlayModePingPong");
    EXPECT_EQ(paths[0]->getAffectedAsset(), "kAssets");
    // Like the turns, the path is tied to the lift by the id of its asset, and it begins exactly
    // where the lift is placed, so the lift does not jump when the ride starts.
    EXPECT_EQ(uint32_t(paths[0]->getObjectAsset()), units["Lift"]->getAsset()->id());
    EXPECT_EQ(paths[0]->getPosition(0, 0), units["Lift"]->getPosition(0, 0));
    EXPECT_EQ(paths[0]->points().size(), 1u);

    const auto groves = patrol->childrenOfType<QVModelObjectGroup>();
    ASSERT_EQ(groves.size(), 1u);
    EXPECT_TRUE(groves[0]->isAutoDepthSorting());
    EXPECT_EQ(groves[0]->getSortDirection(), "gAxisX");
    EXPECT_EQ(groves[0]->getSortOrder(), "gSortAsc");
    ASSERT_EQ(groves[0]->children().size(), 5u);
    for (const auto& tree : groves[0]->children()) {
        const auto unit = castModel<QVModelObjectAssetUnit>(tree);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->getObjectType(), "kDecorationObjectType");
        // A tree sits inside the group and must still count as a child of the section that holds
        // the group.
        EXPECT_TRUE(patrol->hasChild(unit));
    }
}

TEST_P(QVDemoPackageTest, TheStartHasAFlagATrailLinkedToTheRunnerAndAShadowCastingLightWithTheirMedia) {
    load();
    for (const char* file : {"data/fx/lightMap.png", "data/fx/trailMap.png", "data/fx/flagMap.png"}) {
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> bytes(CCFileUtils::sharedFileUtils()->getFileData(file, "rb", &size));
        cocos2d::CCImage image;
        // Decodes each file instead of only finding it. A missing file gives a null buffer, and
        // the && then fails the check before the decoder is called.
        EXPECT_TRUE(bytes && image.initWithImageData(bytes.get(), size, file)) << file;
    }
    const auto sections = controller->getModels<QVModelLevelSection>();
    const auto named = [&](const std::string& name) {
        for (const auto& section : sections)
            if (section->name() == name) return section;
        // An empty pointer of the full type, since a lambda without a declared return type needs
        // both returns to have the same one.
        return std::shared_ptr<QVModelLevelSection>();
    };
    const auto start = named("Start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->childrenOfType<QVModelObjectFlag>().size(), 1u);
    const auto trails = start->childrenOfType<QVModelObjectTrail>();
    const auto linkers = start->childrenOfType<QVModelLinker>();
    const auto runners = start->childrenOfType<QVModelObjectAssetCharacter>();
    ASSERT_EQ(trails.size(), 1u);
    ASSERT_EQ(runners.size(), 1u);
    // The direction matters: the runner must be the linker's object A and the trail its object B.
    // Other linkers in the section are allowed, but exactly one may tie this pair. Both lists were
    // checked for size before their first element is used.
    const auto tying = std::count_if(linkers.begin(), linkers.end(), [&](const auto& linker) {
        return linker->getObjectA() == runners[0] && linker->getObjectB() == trails[0];
    });
    EXPECT_EQ(tying, 1);
    const auto lights = start->childrenOfType<QVModelObjectLight>();
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_TRUE(lights[0]->isCastShadow());
}

TEST_P(QVDemoPackageTest, TheWorldHasAPoolAFountainAndTwoParallaxLayersWithTheirMedia) {
    load();
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> shader(
        CCFileUtils::sharedFileUtils()->getFileData("data/shaders/WaterReflection.fsh", "rb", &size));
    ASSERT_TRUE(shader);
    // Looks for the name of the uniform in the shader's source. The text is built with the size
    // because the buffer is raw file data.
    EXPECT_NE(std::string(reinterpret_cast<const char*>(shader.get()), size).find("u_shadeColor"), std::string::npos);
    const auto mirrors = controller->getModels<QVModelObjectMirror>();
    ASSERT_EQ(mirrors.size(), 1u);
    EXPECT_GT(mirrors[0]->getScale(0, 0).x, 0);
    const auto fountains = controller->getModels<QVModelObjectParticles>();
    ASSERT_EQ(fountains.size(), 1u);
    const auto& emitters = fountains[0]->emitters();
    ASSERT_EQ(emitters.size(), 2u);
    // Exactly one of the two emitters blends additively, so the fountain uses both ways of
    // blending; which one it is does not matter.
    EXPECT_NE(emitters[0]->isBlendAdditive(), emitters[1]->isBlendAdditive());
    for (const auto& emitter : emitters) EXPECT_NE(emitter->getTexture()->textureAt(0), nullptr);
    const auto backgrounds = controller->getModels<QVModelObjectBackground>();
    ASSERT_EQ(backgrounds.size(), 2u);
    // Parallax needs two different speeds, and the order is fixed: the slower layer comes first.
    EXPECT_LT(backgrounds[0]->getSpeed(), backgrounds[1]->getSpeed());
    for (const auto& background : backgrounds) EXPECT_EQ(background->getImage()->frames().size(), 1u);
}

// Three lives, a checkpoint half-way through the start section and an enemy
// after it; the overlay pauses behind "Pause" and leaves through "Game Over"
// when the run ends, whose screen restarts or goes back to the menu after 3 s.
TEST_P(QVDemoPackageTest, TheRunHasLivesACheckpointAnEnemyAPauseAndAGameOverScreen) {
    load();
    const auto worldNode = castModel<QVNodeScene>(linkedNodeModel(*menuNode(), "Play"));
    ASSERT_NE(worldNode, nullptr);
    const auto world = castModel<QVModelScreenScene>(worldNode->getScreen());
    // at() throws when the world has no sections, which ends the test with a failure instead of
    // reading past the end.
    const auto start = world->childrenOfType<QVModelLevelSection>().at(0);
    std::shared_ptr<QVModelObjectAssetPowerup> flag;
    std::shared_ptr<QVModelObjectAssetUnit> enemy;
    std::shared_ptr<QVModelObjectAssetCharacter> runner;
    for (const auto& object : start->objects()) {
        if (auto powerup = castModel<QVModelObjectAssetPowerup>(object)) flag = powerup;
        // The name is compared as well, because the start section holds other units, its ground
        // among them.
        if (auto unit = castModel<QVModelObjectAssetUnit>(object); unit && unit->name() == "Enemy") enemy = unit;
        if (auto character = castModel<QVModelObjectAssetCharacter>(object)) runner = character;
    }
    ASSERT_NE(runner, nullptr);
    // The lives belong to the character's asset and not to the runner placed in the section.
    const auto health = runner->getAssetCharacter()->childOfType<QVModelComponentHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->getLives(), 3);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getPowerupType(), "kPowerupCheckpoint");
    ASSERT_NE(flag->getIdleAnimation(), nullptr);
    // Half of the section's width, worked out from the section itself, so the checkpoint has to
    // move along when the section is made longer.
    EXPECT_FLOAT_EQ(flag->getPosition(0, 0).x, start->getWidth() / 2);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getObjectType(), "kEnemyObjectType");
    EXPECT_EQ(enemy->getDestroyType(), "kDestroyCollision");
    EXPECT_GT(enemy->getPosition(0, 0).x, flag->getPosition(0, 0).x);

    const auto hud = linkedNode(*worldNode, "UI");
    ASSERT_NE(hud, nullptr);
    const auto lost = objectOn<QVModelObjectEventObserver>(*hud->getScreen());
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->getEventType(), "kGameOver");
    const auto paused = linkedNode(*hud, "Pause");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->getScreen()->getKey(), "Paused");
    // The observer's name is also the name of the port it leaves through, so the event and the way
    // to the next screen are tied by that name alone.
    const auto gameOver = linkedNode(*hud, lost->name());
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(gameOver->getScreen()->getKey(), "Game Over");
    const auto timeout = objectOn<QVModelObjectEventObserver>(*gameOver->getScreen());
    ASSERT_NE(timeout, nullptr);
    EXPECT_EQ(timeout->getEventType(), "kTimeout");
    // The time is in milliseconds: 3000 is 3 s.
    EXPECT_EQ(timeout->getTime(), 3000u);
    // Compares the node itself and not just its screen: the timeout has to lead to the same menu
    // node that the start node's "Load" port reaches.
    EXPECT_EQ(linkedNode(*gameOver, timeout->name()), menuNode());
}

// Every test above runs twice, once for each form, so what a test expects must hold for both the
// package and the folder.
INSTANTIATE_TEST_SUITE_P(AsPackageAndAsFolder, QVDemoPackageTest,
                         testing::Values(DemoForm::Package, DemoForm::Folder),
                         [](const testing::TestParamInfo<DemoForm>& info) {
                             // Gives the runs readable names in place of 0 and 1. GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique.
                             return info.param == DemoForm::Package ? "Package" : "Folder";
                         });

} // namespace
