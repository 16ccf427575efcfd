/*
 * Checks the object that opens locks when a level is played: it frees a character, a named lock
 * button, or the buttons leading to the current or the next section. Its two texts, the type and
 * the object, decide what happens when unlockCharacter() and unlockLevel() run. Results are read
 * from two places, the lock flags held by the process and the character entries saved in the user
 * defaults. The fixture points the saved data at a temporary folder and resets the shared state
 * around each test.
 */
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "model/objects/QVModelObjectUnlocker.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPScreenController.h"

#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCUserDefault.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Lock ids are unique per test: the lock-state table lives as long as the
// process.
class QVModelObjectUnlockerTest : public ModelTest {
protected:
    QVModelObjectUnlockerTest() : dataHome("XDG_DATA_HOME", folder.path().string()) {
        cocos2d::CCUserDefault::setGameName("Unlocker Test");
        // Dropping the shared store makes the next access build a new one, now that the data
        // folder and the game name are set. Otherwise entries left by an earlier test could still
        // be read.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::setProgressReady(true);
    }
    ~QVModelObjectUnlockerTest() override {
        QVPSettingsController::setProgressReady(false);
        // The destructor body runs before the members are destroyed, so the store is released
        // while its folder still exists.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
    }

    void configure(const std::string& type, const std::string& object) {
        unlocker->attribute<QVAttributeStringList>("Unlock Type")->setValue(type);
        unlocker->attribute<QVAttributeStringList>("Object")->setValue(object);
    }
    std::shared_ptr<QVModelObjectLockButton> lockButton(const std::string& name, const std::string& destination,
                                                        const std::string& scene) {
        const auto button = controller.createModel<QVModelObjectLockButton>();
        button->setName(name);
        button->attribute<QVAttributeStringList>("Destination")->setValue(destination);
        button->attribute<QVAttributeStringList>("Scene")->setValue(scene);
        return button;
    }
    // The returned model is not kept here, so it lives on through the controller alone. The order
    // of these calls sets the place of each character.
    void character(const std::string& name) { controller.createModel<QVModelAssetCharacter>()->setName(name); }
    // Both calls run for every configuration, so each test also shows that the one not meant for
    // the chosen type does nothing harmful.
    void runBoth() {
        unlocker->unlockCharacter();
        unlocker->unlockLevel();
    }
    // The saved character entries, "index:unlocked" each.
    static std::vector<std::string> savedCharacters() {
        cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
        std::vector<std::string> entries;
        // The number of entries is saved under a key of its own, and the entries follow under keys
        // numbered from 0.
        for (int i = 0; i < store->getIntegerForKey("QVP_Characters_count"); ++i) {
            entries.push_back(store->getStringForKey(("QVP_Character_" + std::to_string(i)).c_str()));
        }
        return entries;
    }
    static bool locked(const std::string& lockId) { return QVPLockStateTable::getLockFlag(lockId); }

    // The folder must be declared before dataHome, whose constructor takes its path. Destruction
    // runs the other way round, so the variable is dealt with before the folder goes.
    TemporaryFolder folder;
    ScopedEnvironment dataHome;
    std::shared_ptr<QVModelObjectUnlocker> unlocker = QVModelObjectUnlocker::create();
};

TEST_F(QVModelObjectUnlockerTest, AnUnlockerIsASixtyPointObjectNamingWhatItUnlocks) {
    EXPECT_EQ(unlocker->name(), "Unlock");
    const std::vector<std::string> lines = attributeLine(*unlocker);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 7, lines.end()),
                ElementsAre("QVAttributeStringList Unlock Type", "QVAttributeStringList Object"));
    EXPECT_TRUE(unlocker->getSize(0).equals(cocos2d::CCSize(60, 60)));
}

TEST_F(QVModelObjectUnlockerTest, AButtonUnlockOpensTheLockOfThatNameWhetherAButtonBearsItOrNot) {
    lockButton("Castle Gate", "kSceneDestination", "4");
    configure("kButtonUnlock", "Castle Gate");
    ASSERT_TRUE(locked("Castle Gate"));
    runBoth();
    EXPECT_FALSE(locked("Castle Gate"));

    // No button has this name, yet its flag is opened. The text is used as the lock id directly,
    // without a search for a button.
    configure("kButtonUnlock", "Nobody's Gate");
    runBoth();
    EXPECT_FALSE(locked("Nobody's Gate"));
}

TEST_F(QVModelObjectUnlockerTest, TheCurrentSectionWithoutAStartOpensTheSceneLocksOfExactlyZero) {
    lockButton("Zero", "kSceneDestination", "0");
    lockButton("Double Zero", "kSceneDestination", "00");
    lockButton("Blank Zero", "kSceneDestination", " 0");
    lockButton("Next Zero", "kNextSceneDestination", "0");
    // No section has been set as the destination, so both keywords look for scene 0. The
    // comparison is made on the text, which leaves "00" and " 0" locked, and the button's
    // destination must be the scene kind.
    for (const char* object : {"kUnlockCurrent", "kUnlockNext"}) {
        configure("kButtonUnlock", object);
        runBoth();
        EXPECT_FALSE(locked("Zero")) << object;
        EXPECT_TRUE(locked("Double Zero")) << object;
        EXPECT_TRUE(locked("Blank Zero")) << object;
        EXPECT_TRUE(locked("Next Zero")) << object;
        // The flag comes back as a reference, so this closes the lock again. Without it the second
        // keyword would find the lock already open and prove nothing.
        QVPLockStateTable::getLockFlag("Zero") = true;
    }
    // The keyword is not taken for a lock name. This also shows that a name never used before
    // reads as locked.
    EXPECT_TRUE(locked("kUnlockCurrent"));
}

// The world holds the sections "first" and "second"; the start is "first".
TEST_F(QVModelObjectUnlockerTest, TheCurrentAndTheNextSectionOpenTheSceneLocksThatNameThem) {
    const auto world = QVModelScreenScene::create();
    // Adds a section to the world and returns its id as text, since that is how a lock button
    // names its scene. The next section follows from the order in which they are added.
    const auto section = [&] {
        const auto made = controller.createModel<QVModelLevelSection>();
        world->addChild(made);
        return std::to_string(made->id());
    };
    const std::string first = section();
    const std::string second = section();
    lockButton("To First", "kSceneDestination", first);
    lockButton("To Second", "kSceneDestination", second);
    QVPScreenController::shared().setDestinationSectionId(std::stoi(first));

    configure("kButtonUnlock", "kUnlockCurrent");
    runBoth();
    EXPECT_FALSE(locked("To First"));
    EXPECT_TRUE(locked("To Second"));
    configure("kButtonUnlock", "kUnlockNext");
    runBoth();
    EXPECT_FALSE(locked("To Second"));
    // The screen controller is shared and outlives the test, so the destination goes back to 0,
    // the value the test for a missing start relies on.
    QVPScreenController::shared().setDestinationSectionId(0);
}

TEST_F(QVModelObjectUnlockerTest, ACharacterUnlockUnlocksAndSavesEveryCharacterOfThatNameByItsPlace) {
    character("Knight");
    character("Ranger");
    character("Ranger");
    character("Mage");
    configure("kCharacterUnlock", "Ranger");
    runBoth();
    const std::vector<std::string> saved = savedCharacters();
    // The saved index counts all characters and not just the matching ones: Knight is 0, the two
    // Rangers are 1 and 2, and Mage is 3. Both Rangers are saved as unlocked because the name is
    // the only criterion.
    EXPECT_THAT(saved, Contains("1:1"));
    EXPECT_THAT(saved, Contains("2:1"));
    EXPECT_THAT(saved, Not(Contains("3:1")));
}

TEST_F(QVModelObjectUnlockerTest, NothingIsUnlockedOrSavedForAnotherTypeAnEmptyObjectOrAnUnknownCharacter) {
    character("Knight");
    lockButton("Keep", "kSceneDestination", "0");
    // The button leads to scene 0, so it would open if a section keyword were obeyed under the
    // character type, as the last case tries. Its own name is also tried with a type that is no
    // unlock type and with the character type.
    const std::pair<const char*, const char*> cases[] = {
        {"kCharacterUnlock", "Nobody"},   {"kCharacterUnlock", ""},      {"kButtonUnlock", ""},
        {"kSceneDestination", "Keep"},    {"kCharacterUnlock", "Keep"},  {"kCharacterUnlock", "kUnlockCurrent"},
    };
    for (const auto& [type, object] : cases) {
        configure(type, object);
        runBoth();
        EXPECT_TRUE(locked("Keep")) << type << " " << object;
        // An absent key reads as 0, so this holds when no character entry has been saved at all.
        // No case changes anything, which is why the loop needs no reset between its rounds.
        EXPECT_EQ(cocos2d::CCUserDefault::sharedUserDefault()->getIntegerForKey("QVP_Characters_count"), 0)
            << type << " " << object;
    }
}

} // namespace
