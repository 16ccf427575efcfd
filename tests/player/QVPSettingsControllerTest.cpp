/*
 * Checks how the settings controller keeps player progress: unlocked characters, inventory, refill
 * timers, switches and play counters. Changes live in the controller and the static score,
 * checkpoint and lock tables until save writes them to CCUserDefault, which flushes them to an XML
 * file; load goes the other way. Saving needs the progress to be marked ready. The fixture uses a
 * temporary data folder and a clock it sets itself, so tests can compare file contents and move
 * time without waiting.
 */
#include "player/QVPSettingsController.h"

#include "CCDirector.h"
#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPScoreStore.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using cocos2d::CCUserDefault;

// Every saving test runs with the progress loaded, on a fresh store file and a
// clock the test sets.
class QVPSettingsControllerTest : public ModelTest {
protected:
    // The game name and data folder are set before the store is first used, because the store's
    // file path depends on both. The static tables are cleared as they outlive each test.
    QVPSettingsControllerTest() : dataHome("XDG_DATA_HOME", folder.path().string()) {
        CCUserDefault::setGameName("Settings Test");
        CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::destroyInstance();
        QVPScoreStore::clear();
        QVPCheckpointStore::clear();
        QVPLockStateTable::clear();
        QVPSettingsController::setClock([this] { return time; });
        QVPSettingsController::setProgressReady(true);
    }
    ~QVPSettingsControllerTest() override {
        QVPSettingsController::setProgressReady(false);
        // The clock lambda captures this fixture, so it has to be taken out before the fixture is
        // gone.
        QVPSettingsController::setClock({});
        QVPSettingsController::destroyInstance();
        QVModelGeneralSettings::destroyInstance();
        CCUserDefault::purgeSharedUserDefault();
    }

    static QVPSettingsController& settings() { return *QVPSettingsController::shared(); }
    static CCUserDefault& store() { return *CCUserDefault::sharedUserDefault(); }
    // The space in the game name "Settings Test" becomes an underscore in the folder name.
    std::filesystem::path file() const { return folder.path() / "qvplayer/Settings_Test/UserDefault.xml"; }

    // A new run: the store read again from its file and a new controller loaded from it.
    static void restart() {
        CCUserDefault::purgeSharedUserDefault();
        QVPSettingsController::destroyInstance();
        QVPScoreStore::clear();
        QVPCheckpointStore::clear();
        QVPLockStateTable::clear();
        settings().load();
    }

    // Creating the model also makes it known to the controller under test, where its place among
    // the character models is its character id: the first one made is 0.
    std::shared_ptr<QVModelAssetCharacter> character(const std::string& purchaseMethod) {
        const auto model = controller.createModel<QVModelAssetCharacter>();
        model->attribute<QVAttributeStringList>("Purchase Method")->setValue(purchaseMethod);
        return model;
    }

    static std::string logOf(const std::function<void()>& action) {
        testing::internal::CaptureStderr();
        action();
        return testing::internal::GetCapturedStderr();
    }

    // Must stay above dataHome, whose initializer uses its path; it is also destroyed after it.
    TemporaryFolder folder;
    ScopedEnvironment dataHome;
    // In seconds, and read at each call of the clock lambda, so adding to it moves the
    // controller's time at once.
    int64_t time = 1000;
};

TEST_F(QVPSettingsControllerTest, UnlockedCharactersReachTheStoreWithSave) {
    QVPSettingsController* controller = QVPSettingsController::shared();
    EXPECT_EQ(controller, QVPSettingsController::shared());
    EXPECT_FALSE(controller->isAdsRemoved());
    EXPECT_EQ(controller->getSelectedCharacter(), 0);
    controller->unlockCharacter(3);
    // The count is still 0 because unlocking changes the controller alone; the store follows at
    // save.
    EXPECT_EQ(store().getIntegerForKey("QVP_Characters_count"), 0);

    controller->save();
    EXPECT_EQ(store().getIntegerForKey("QVP_Characters_count"), 2);
    EXPECT_EQ(store().getStringForKey("QVP_Character_0"), "0:1");
    EXPECT_EQ(store().getStringForKey("QVP_Character_1"), "3:1");
    EXPECT_TRUE(CCUserDefault::isXMLFileExist());
}

TEST_F(QVPSettingsControllerTest, KeysCarryTheGamePrefixOnlyForAGameId) {
    EXPECT_EQ(QVPSettingsController::keyPrefix(""), "");
    EXPECT_EQ(QVPSettingsController::keyPrefix("7"), "gameId[7]_");
    // Asking for the flag is enough to create "door" as locked, which gives both saves something
    // to write.
    QVPLockStateTable::getLockFlag("door");
    settings().saveForGame("7");
    EXPECT_EQ(store().getStringForKey("gameId[7]_QVP_LockStates"), "door:1");
    EXPECT_EQ(store().getStringForKey("QVP_LockStates"), "");
    settings().save();
    EXPECT_EQ(store().getStringForKey("QVP_LockStates"), "door:1");
}

TEST_F(QVPSettingsControllerTest, EveryKeyOfTheTableSurvivesWriteReloadAndCompare) {
    QVModelGeneralSettings::shared()->attribute<QVAttributeString>("KC Version")->setValue("2.5");
    const auto powerup = controller.createModel<QVModelAssetPowerup>();
    QVPScoreStore::getWorldScores("World 1").coins.add(40);
    QVPLockStateTable::getLockFlag("Level 2") = false;
    QVPCheckpointStore::getCheckpoint("World 1").sectionId = 17;
    // The inventory comes first: the timer starts only if the count, here 2, is below the maximum
    // of 3.
    settings().setInventoryCount(powerup, 2);
    settings().startRefillTimer(powerup->id(), 5, 3);
    settings().unlockCharacter(4);
    settings().setSelectedCharacter(4);
    settings().setAdsRemoved(true);
    settings().setFullscreen(true);
    settings().muteEffectsSound = true;
    settings().muteBackgroundSound = true;
    settings().save();

    // A refill item holds id, maximum, interval in seconds and start time: 5 minutes become 300,
    // started at 1000.
    const std::string id = std::to_string(powerup->id());
    const std::pair<const char*, std::string> saved[] = {
        {"KC_Version", "2.5"},
        {"QVP_Scores", "World 1:0 0 0 0 0 0 40 40 0"},
        {"QVP_LockStates", "Level 2:0"},
        {"QQV_Checkpoints", "World 1:0 0 0 0 0 17"},
        {"QVP_RefillPowerup_count", "1"},
        {"QVP_RefillPowerup_0", id + ":3:300:1000"},
        {"QVP_Inventory_count", "1"},
        {"QVP_Inventory_0", id + ":2"},
        {"QVP_Characters_count", "2"},
        {"QVP_Character_0", "0:1"},
        {"QVP_Character_1", "4:1"},
        {"QVP_selectedCharacter", "4"},
        {"QVP_removeAds", "true"},
        {"QVP_fullscreen", "true"},
        {"QVP_muteEffectsSound", "true"},
        {"QVP_muteBackgroundSound", "true"},
    };
    for (const auto& [key, value] : saved) {
        EXPECT_EQ(store().getStringForKey(key), value) << key;
    }

    restart();
    EXPECT_EQ(settings().getInventoryCount(powerup), 2);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 300);
    EXPECT_TRUE(settings().isCharacterUnlocked(4));
    EXPECT_EQ(settings().getSelectedCharacter(), 4);
    EXPECT_TRUE(settings().isAdsRemoved());
    EXPECT_TRUE(settings().isFullscreen());
    EXPECT_TRUE(settings().muteEffectsSound);
    EXPECT_TRUE(settings().muteBackgroundSound);
    // Saving again after the reload shows that reading and writing agree; a value changed on the
    // way would differ in the second comparison.
    settings().save();
    for (const auto& [key, value] : saved) {
        EXPECT_EQ(store().getStringForKey(key), value) << key << " after a reload";
    }
}

TEST_F(QVPSettingsControllerTest, SavedItemsAreReadWhenWholeAndSkippedWhenShort) {
    const struct {
        const char* item;
        const char* text;
        const char* savedBack;
    } cases[] = {
        {"QVP_RefillPowerup_", "12:3:300:1000", "12:3:300:1000"},
        {"QVP_RefillPowerup_", "12:::3:300::1000", "12:3:300:1000"},
        {"QVP_RefillPowerup_", "12:3:300:99999999999999999999", "12:3:300:9223372036854775807"},
        {"QVP_RefillPowerup_", "12:3:300", nullptr},
        {"QVP_RefillPowerup_", "x:3:300:1000", nullptr},
        {"QVP_Inventory_", "5:2", "5:2"},
        {"QVP_Inventory_", "4294967295:-1", "4294967295:-1"},
        {"QVP_Inventory_", "5:99999999999", "5:2147483647"},
        {"QVP_Inventory_", "5", nullptr},
        {"QVP_Inventory_", "5:", nullptr},
        {"QVP_Character_", "3:1", "3:1"},
        {"QVP_Character_", "3:7", "3:0"},
        {"QVP_Character_", ":1", nullptr},
    };
    // A null savedBack marks an item that must be dropped. Numbers beyond the range are held at
    // the limit, so a count of 99999999999 becomes 2147483647, and runs of colons in a refill item
    // count as one. A character flag of 7 is not 1 and is saved back as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string item = c.item;
        store().removeAllKeys();
        // The characters' count key has a plural that the item key lacks, so it cannot be built
        // from the item like the other two.
        const std::string count = item == "QVP_Character_" ? "QVP_Characters_count" : item + "count";
        store().setIntegerForKey(count, 1);
        store().setStringForKey(item + "0", c.text);
        // Destroying the controller makes the next settings() call build a new one, with nothing
        // left from the previous case.
        QVPSettingsController::destroyInstance();
        settings().load();
        settings().save();
        const bool isCharacter = item == "QVP_Character_";
        // The reset always keeps character 0.
        const int expected = (c.savedBack ? 1 : 0) + (isCharacter ? 1 : 0);
        EXPECT_EQ(store().getIntegerForKey(count), expected);
        if (c.savedBack) {
            // The last item is the one under test: index 1 for characters, behind character 0, and
            // index 0 for the others.
            EXPECT_EQ(store().getStringForKey(item + std::to_string(expected - 1)), c.savedBack);
        }
    }
}

TEST_F(QVPSettingsControllerTest, ASingleEmptyCharacterItemUnlocksTheFirstCharacter) {
    // A character that must be bought starts locked, so an unlocked answer after the load can come
    // only from the saved data.
    character("kInGameCurrency");
    for (int count : {1, 2}) {
        SCOPED_TRACE(count);
        // No item key is written, so the items read as empty. One empty item unlocks character 0,
        // but with a count of 2 it stays locked.
        store().setIntegerForKey("QVP_Characters_count", count);
        QVPSettingsController::destroyInstance();
        EXPECT_FALSE(settings().isCharacterUnlocked(0));
        settings().load();
        EXPECT_EQ(settings().isCharacterUnlocked(0), count == 1);
    }
}

TEST_F(QVPSettingsControllerTest, ACountReadsNoMoreItemsThanTheStoreHoldsKeys) {
    store().setStringForKey("QVP_Inventory_0", "5:2");
    // The largest int must not cause two billion reads: the loop is bounded by the keys in the
    // store and finds the one item. A count beyond int and a negative one read no item.
    for (const std::string count : {"2147483647", "2147483648", "-3"}) {
        SCOPED_TRACE(count);
        store().setStringForKey("QVP_Inventory_count", count);
        QVPSettingsController::destroyInstance();
        settings().load();
        settings().save();
        EXPECT_EQ(store().getIntegerForKey("QVP_Inventory_count"), count == "2147483647" ? 1 : 0);
    }
}

TEST_F(QVPSettingsControllerTest, ASaveBeforeTheProgressIsLoadedLeavesTheFileByteIdentical) {
    settings().unlockCharacter(1);
    // This save, with the progress ready, gives the file a content that the refused save below can
    // be compared with.
    settings().save();
    const std::string before = readWholeFile(file());
    QVPSettingsController::setProgressReady(false);
    settings().unlockCharacter(2);
    settings().setAdsRemoved(true);
    const std::string log = logOf([] { settings().save(); });
    EXPECT_EQ(log, "[QVPSettingsController] - save while not loaded  = reset - issue prevented\n");
    EXPECT_EQ(readWholeFile(file()), before);
    // The store in memory is untouched too: it still counts characters 0 and 1, not 2. The
    // controller itself keeps the change, as the removed ads show.
    EXPECT_EQ(store().getStringForKey("QVP_Characters_count"), "2");
    EXPECT_TRUE(settings().isAdsRemoved());
}

TEST_F(QVPSettingsControllerTest, AResetWithItsFileKeepsTheOldFileWholeUntilTheNextSaveReplacesIt) {
    // A key the settings do not use themselves, to show that a reset with the file drops the whole
    // store.
    QVPSettingsController::writeString("", "Other Key", "kept");
    settings().incrementScreenPlayedCount("Level 1");
    settings().save();
    const std::string before = readWholeFile(file());
    ASSERT_THAT(before, HasSubstr("ScreenPlayed-Level_1"));

    settings().reset(true);
    // The reset empties the store in memory but does not flush, so the old progress remains on
    // disk until a save succeeds.
    EXPECT_EQ(readWholeFile(file()), before);
    EXPECT_EQ(settings().getScreenPlayedCount("Level 1"), 0);

    settings().save();
    // The flush writes to a neighbouring .tmp file first; none may be left once it has taken the
    // place of the old one.
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
    const std::string after = readWholeFile(file());
    EXPECT_THAT(after, Not(HasSubstr("ScreenPlayed-Level_1")));
    EXPECT_THAT(after, Not(HasSubstr("Other Key")));
    EXPECT_THAT(after, HasSubstr("QVP_Characters_count"));
}

TEST_F(QVPSettingsControllerTest, PlayCountersAreUnprefixedFlushedAtOnceAndSurviveAPlainReset) {
    settings().incrementScreenPlayedCount("Level 1");
    settings().incrementScreenPlayedCount("Level 1");
    EXPECT_EQ(store().getIntegerForKey("ScreenPlayed-Level_1"), 2);
    // No save was called: the counter reaches the file by itself, so it survives even if the game
    // ends without saving.
    EXPECT_THAT(readWholeFile(file()), HasSubstr("ScreenPlayed-Level_1\" value=\"2\""));
    settings().reset(false);
    EXPECT_EQ(settings().getScreenPlayedCount("Level 1"), 2);
    // At the limit a further count must stay at INT_MAX and not wrap to a negative number.
    store().setIntegerForKey("ScreenPlayed-Level_1", INT_MAX);
    settings().incrementScreenPlayedCount("Level 1");
    EXPECT_EQ(settings().getScreenPlayedCount("Level 1"), INT_MAX);
}

TEST_F(QVPSettingsControllerTest, AFailedFlushIsLoggedInsteadOfTheCompletion) {
    settings().save();
    const std::string before = readWholeFile(file());
    // A folder with something in it at the .tmp path cannot be opened as a file or replaced by
    // one, so the flush fails and the old file must stay as it was.
    std::filesystem::create_directories(file().string() + ".tmp/occupied");
    settings().unlockCharacter(5);
    const std::string log = logOf([] { settings().save(); });
    EXPECT_THAT(log, HasSubstr("[QVPSettingsController] - save failed"));
    EXPECT_THAT(log, Not(HasSubstr("save complete")));
    EXPECT_EQ(readWholeFile(file()), before);
    std::filesystem::remove_all(file().string() + ".tmp");
    EXPECT_THAT(logOf([] { settings().save(); }), HasSubstr("[QVPSettingsController] - save complete"));
}

TEST_F(QVPSettingsControllerTest, ARefillTimerStartsOnlyBelowTheMaximumAndOnlyOnce) {
    const auto powerup = controller.createModel<QVModelAssetPowerup>();
    // With 3 of 3 in the inventory there is nothing to refill, so no timer starts and the time
    // left reads 0.
    settings().setInventoryCount(powerup, 3);
    settings().startRefillTimer(powerup->id(), 5, 3);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 0);
    settings().setInventoryCount(powerup, 2);
    settings().startRefillTimer(powerup->id(), 5, 3);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 300);
    time += 100;
    // The running timer wins over the new one-minute request: 300 - 100 = 200 seconds left, where
    // a restart would give 60.
    settings().startRefillTimer(powerup->id(), 1, 3);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 200);
    // The old timer has to go first, or the next start would be ignored. 1e12 minutes is far more
    // seconds than an int holds, so the time left is held at INT_MAX.
    settings().removeRefillTimer(powerup->id());
    settings().startRefillTimer(powerup->id(), 1e12, 3);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), INT_MAX);
}

TEST_F(QVPSettingsControllerTest, TheSecondTickGivesOneUnitPerDueTimerAndRestartsItFromNow) {
    const auto powerup = controller.createModel<QVModelAssetPowerup>();
    settings().setInventoryCount(powerup, 0);
    // 5.01 minutes are 300.6 seconds, and the fraction is cut off.
    settings().startRefillTimer(powerup->id(), 5.01, 3); // 300 s
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();

    time += 299;
    // The director's tick drives the controller, but whether a timer is due depends on the test's
    // clock: at 299 of 300 seconds nothing is given.
    director->tick(1.0f);
    EXPECT_EQ(settings().getInventoryCount(powerup), 0);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 1);

    // Closed for ten intervals: one unit, and the next a full interval later.
    time += 3000;
    director->tick(1.0f);
    EXPECT_EQ(settings().getInventoryCount(powerup), 1);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 300);

    time += 300;
    // This tick raises the count to 2, and the timer starts again. The next one reaches the
    // maximum of 3, which ends the timer, so the time left is 0 and not 300.
    director->tick(1.0f);
    time += 300;
    director->tick(1.0f);
    EXPECT_EQ(settings().getInventoryCount(powerup), 3);
    EXPECT_EQ(settings().getRefillTimeLeft(powerup->id()), 0);
}

TEST_F(QVPSettingsControllerTest, TheTickEndsWithTheControllerAndTheControllerMayOutliveTheDirector) {
    settings();
    // The controller is called from the director's tick, so destroying it has to end those calls,
    // or the next tick would reach a freed object.
    QVPSettingsController::destroyInstance();
    cocos2d::CCDirector::sharedDirector()->tick(1.0f);
    settings();
    cocos2d::CCDirector::sharedDirector()->purgeDirector();
    // Here the director was purged first, so the controller's own clean-up must not rely on the
    // director it started with.
    QVPSettingsController::destroyInstance();
    cocos2d::CCDirector::sharedDirector()->tick(1.0f);
}

TEST_F(QVPSettingsControllerTest, SavedTimersFarInThePastOrFutureNeitherOverflowNorStall) {
    store().setIntegerForKey("QVP_RefillPowerup_count", 2);
    // Interval minus elapsed time passes the 64-bit range for both items, so the time left must
    // saturate: INT_MIN for the timer long overdue, INT_MAX for the other.
    store().setStringForKey("QVP_RefillPowerup_0", "1:5:-2147483648:-9223372036854775808");
    store().setStringForKey("QVP_RefillPowerup_1", "2:5:2147483647:9223372036854775807");
    settings().load();
    EXPECT_EQ(settings().getRefillTimeLeft(1), INT_MIN);
    EXPECT_EQ(settings().getRefillTimeLeft(2), INT_MAX);
    // One update is enough: the overdue timer restarts from the present time of 1000 and does not
    // work through its missed intervals one by one.
    settings().update(1.0f);
    settings().save();
    // The interval comes back as a whole number of minutes: -35791394 * 60 = -2147483640. The
    // second timer is not due and keeps its values.
    EXPECT_EQ(store().getStringForKey("QVP_RefillPowerup_0"), "1:5:-2147483640:1000");
    EXPECT_EQ(store().getStringForKey("QVP_RefillPowerup_1"), "2:5:2147483647:9223372036854775807");
}

TEST_F(QVPSettingsControllerTest, ACharacterAnswersFromItsModelOnceAndOutsideTheModelsIsLockedUnkept) {
    character("kFree");
    const auto second = character("kInGameCurrency");
    QVPSettingsController::destroyInstance();
    EXPECT_TRUE(settings().isCharacterUnlocked(0));
    EXPECT_FALSE(settings().isCharacterUnlocked(1));
    character("kFree");
    // Character 1 has already been answered as locked, and that answer stays even though its model
    // is now free. Character 2, whose model was added later, is asked for the first time and reads
    // its model.
    second->attribute<QVAttributeStringList>("Purchase Method")->setValue("kFree");
    EXPECT_FALSE(settings().isCharacterUnlocked(1));
    EXPECT_TRUE(settings().isCharacterUnlocked(2));
    EXPECT_FALSE(settings().isCharacterUnlocked(3));
    EXPECT_FALSE(settings().isCharacterUnlocked(-1));
    settings().save();
    // Characters 0, 1 and 2 were recorded; asking for 3 and -1, which have no model, must not add
    // entries to the save.
    EXPECT_EQ(store().getIntegerForKey("QVP_Characters_count"), 3);
}

TEST_F(QVPSettingsControllerTest, TheRefillButtonsOnAScreenGiveTheStartingInventory) {
    const auto powerup = controller.createModel<QVModelAssetPowerup>();
    const auto screen = controller.createModel<QVModelScreen>();
    // Builds a refill button for the powerup and places it on the screen only if asked, since
    // buttons outside a screen must not count.
    const auto button = [&](float maxRefill, bool onScreen) {
        const auto model = controller.createModel<QVModelObjectButtonPowerup>();
        model->attribute<QVAttributeStringList>("Powerup Selection")->setValue(std::to_string(powerup->id()));
        model->attribute<QVAttributeFloat>("Max Refill")->setValue(maxRefill);
        if (onScreen) {
            screen->addChild(model);
        }
    };
    button(7, false);
    button(0, true);
    // The button offering 7 is on no screen, and the one on the screen offers 0, so the inventory
    // starts empty.
    EXPECT_EQ(settings().getInventoryCount(powerup), 0);
    button(2.7f, true);
    // The reset works out the starting inventory again with the new button included; its 2.7 is
    // cut to 2.
    settings().reset(false);
    EXPECT_EQ(settings().getInventoryCount(powerup), 2);
}

TEST_F(QVPSettingsControllerTest, ARestoredBundleIsWrittenToTheStoreAndLoaded) {
    const QVPGameDataSerialization bundle({{"QVP_LockStates", "Gate:0"}}, {{"Speed", 1.5f}},
                                          {{"QVP_selectedCharacter", 3}}, {{"QVP_removeAds", true}});
    // The bundle carries strings, floats, integers and booleans. They go into the store first and
    // are then loaded, so known keys change the controller and the lock table, while a key such as
    // "Speed" is simply kept in the store.
    settings().restoreGameProgress(bundle);
    EXPECT_EQ(settings().getSelectedCharacter(), 3);
    EXPECT_TRUE(settings().isAdsRemoved());
    EXPECT_FALSE(QVPLockStateTable::getLockFlag("Gate"));
    EXPECT_EQ(store().getFloatForKey("Speed"), 1.5f);
}

TEST_F(QVPSettingsControllerTest, KeyAccessAddsThePrefixAndReadsMissingKeysAsDefaults) {
    // Reading before anything is written shows the defaults: false, 0 and an empty text.
    EXPECT_FALSE(QVPSettingsController::readBool("p_", "b"));
    EXPECT_EQ(QVPSettingsController::readInt("p_", "i"), 0);
    EXPECT_EQ(QVPSettingsController::readString("p_", "s"), "");
    QVPSettingsController::writeBool("p_", "b", true);
    QVPSettingsController::writeInt("p_", "i", -4);
    QVPSettingsController::writeString("p_", "s", "text");
    // The prefix is joined to the key without a separator, so "p_" and "b" make "p_b"; the caller
    // supplies the underscore.
    EXPECT_TRUE(store().getBoolForKey("p_b"));
    EXPECT_EQ(store().getIntegerForKey("p_i"), -4);
    EXPECT_EQ(QVPSettingsController::readString("p_", "s"), "text");
}

} // namespace
