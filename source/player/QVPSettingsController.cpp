/*
 * Holds the player's inventory, refill timers, character unlocks and settings in memory, and moves
 * them to and from the user default store under a prefix per game. Construction and reset fill in
 * defaults from the loaded game's models; loading then lays stored values over them and passes the
 * score, lock and checkpoint texts to their own stores. Saving gathers everything into one bundle
 * that is written, flushed and uploaded, but only after progress has been marked ready. A
 * scheduled update hands out refills by the clock.
 */
#include "player/QVPSettingsController.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "CCUserDefault.h"
#include "DebugLog.h"
#include "model/QVSaturate.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPGameDataSerialization.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPSavedText.h"
#include "player/QVPScoreStore.h"
#include "player/QVServices.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

QVPSettingsController* sharedController = nullptr;
// Kept outside the controller, so destroyInstance leaves it as it is.
bool progressReady = false;

QVPSettingsController::Clock& refillClock() {
    static QVPSettingsController::Clock source;
    return source;
}

int64_t now() {
    // An empty clock means the system time, in whole seconds; a clock given to setClock must count
    // in seconds too, since intervals are compared with it.
    return refillClock() ? refillClock()() : static_cast<int64_t>(std::time(nullptr));
}

cocos2d::CCUserDefault& store() {
    return *cocos2d::CCUserDefault::sharedUserDefault();
}

// The keys of one kind of saved item: "<item><i>" for i below the integer "<count>".
struct ItemKeys {
    const char* item;
    const char* count;
};
// Stored progress is found by these exact spellings, including the plural in the character count
// key; a changed one would leave earlier saves unread.
const ItemKeys kRefillItems{"QVP_RefillPowerup_", "QVP_RefillPowerup_count"};
const ItemKeys kInventoryItems{"QVP_Inventory_", "QVP_Inventory_count"};
const ItemKeys kCharacterItems{"QVP_Character_", "QVP_Characters_count"};

std::string itemKey(const ItemKeys& keys, std::size_t index) {
    return keys.item + std::to_string(index);
}

// The "KC Version" of the loaded game's general settings, without making one.
std::string dataVersion() {
    // The version saved with the scores also tells loadScores which format to read; when it is
    // empty, the numbers in the items decide.
    const auto settings = QVModelController::shared().getModels<QVModelGeneralSettings>();
    return settings.empty() ? std::string() : settings.front()->getKCVersion();
}

std::string screenPlayedKey(std::string screenName) {
    // "Level 1" gives "ScreenPlayed-Level_1", so names that differ only in blank and underscore
    // share one count.
    std::replace(screenName.begin(), screenName.end(), ' ', '_');
    return "ScreenPlayed-" + screenName;
}

// One item text per entry, in key order, and their count.
template <class Map, class Format>
void addItems(std::map<std::string, std::string>& texts, std::map<std::string, int32_t>& integers,
              const ItemKeys& keys, const Map& entries, Format format) {
    // Items are numbered by position, not by key: inventory ids 4 and 9 become items 0 and 1. The
    // count tells loadItems where to stop.
    std::size_t index = 0;
    for (const auto& [key, value] : entries) {
        texts[itemKey(keys, index++)] = format(key, value);
    }
    integers[keys.count] = static_cast<int32_t>(index);
}

// Hands each saved item of one kind to read, with their count.
template <class Read> void loadItems(const std::string& prefix, const ItemKeys& keys, Read read) {
    // A count can ask for no more items than the store holds keys.
    const int count = QVPSettingsController::readInt(prefix, keys.count);
    // A negative count reads nothing, and a count of 2000000000 in a store of 40 keys reads at
    // most 40 items. The callback still gets the count as stored.
    const std::size_t limit = std::min<std::size_t>(std::max(count, 0), store().getKeyCount());
    for (std::size_t index = 0; index < limit; ++index) {
        read(QVPSettingsController::readString(prefix, itemKey(keys, index)), count);
    }
}

} // namespace

QVPSettingsController* QVPSettingsController::shared() {
    if (!sharedController) {
        // The pointer is set only once the constructor has returned, so nothing the constructor
        // reaches may call shared(), or it would construct again without end.
        sharedController = new QVPSettingsController();
    }
    return sharedController;
}

void QVPSettingsController::destroyInstance() {
    if (sharedController) {
        // Gives up the reference that came with new; the next shared() builds a new controller.
        sharedController->release();
        sharedController = nullptr;
    }
}

bool QVPSettingsController::isProgressReady() {
    return progressReady;
}

void QVPSettingsController::setProgressReady(bool ready) {
    progressReady = ready;
}

void QVPSettingsController::setClock(Clock source) {
    refillClock() = std::move(source);
}

QVPSettingsController::QVPSettingsController() {
    // The scheduler is kept: the director may go before the controller does.
    mScheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    mScheduler->retain();
    // Runs about once a second. The elapsed time passed to update is not used, so a late or
    // skipped call does not shift the timers.
    mScheduler->scheduleSelector(schedule_selector(QVPSettingsController::update), this, 1.0f, false);
    // Fills in the defaults without removing any stored key.
    reset(false);
}

QVPSettingsController::~QVPSettingsController() {
    mScheduler->unscheduleAllForTarget(this);
    mScheduler->release();
}

std::string QVPSettingsController::keyPrefix(const std::string& gameId) {
    // Game "7" stores its scores under "gameId[7]_QVP_Scores"; an empty id uses the bare key.
    return gameId.empty() ? std::string() : "gameId[" + gameId + "]_";
}

void QVPSettingsController::load() {
    loadForGame(mGameId);
}

void QVPSettingsController::save() {
    saveForGame(mGameId);
}

void QVPSettingsController::loadForGame(const std::string& gameId) {
    // Must come before the stored inventory is read: it sets counts to their maximum refill, and
    // the stored counts then replace them. The maps are not cleared here, so an entry with no
    // stored item keeps its value.
    loadInventoryMap();
    debugLog("[QVPSettingsController] - Started load settings for gameId: '%s'", gameId.c_str());
    const std::string prefix = keyPrefix(gameId);
    // The false keeps the current values of a run in progress across the load.
    QVPScoreStore::loadScores(readString(prefix, "KC_Version"), readString(prefix, "QVP_Scores"), false);
    QVPLockStateTable::loadLockStates(readString(prefix, "QVP_LockStates"));
    QVPCheckpointStore::loadCheckpoints(readString(prefix, "QQV_Checkpoints"));
    loadItems(prefix, kRefillItems, [this](const std::string& text, int) {
        // An item that cannot be read is skipped; of two timers for one powerup the later item
        // stays.
        if (const std::optional<QVPRefillTimer> timer = QVPRefillTimer::fromText(text)) {
            mRefillTimers[timer->powerupId] = *timer;
        }
    });
    loadItems(prefix, kInventoryItems, [this](const std::string& text, int) {
        if (const auto entry = QVPSavedText::parseIdValue(text)) {
            // Ids are written as unsigned numbers and kept as signed keys; this cast undoes the
            // one in progressBundle.
            mInventory[static_cast<int32_t>(entry->id)] = entry->value;
        }
    });
    loadItems(prefix, kCharacterItems, [this](const std::string& text, int count) {
        // A single empty item is how the first character was kept unlocked.
        const auto entry =
            text.empty() && count == 1 ? QVPSavedText::parseIdValue("0:1") : QVPSavedText::parseIdValue(text);
        if (entry) {
            // Only the value 1 unlocks; any other number locks the character.
            mCharacterUnlocks[static_cast<int32_t>(entry->id)] = entry->value == 1;
        }
    });
    mSelectedCharacter = readInt(prefix, "QVP_selectedCharacter");
    mAdsRemoved = readBool(prefix, "QVP_removeAds");
    mFullscreen = readBool(prefix, "QVP_fullscreen");
    muteEffectsSound = readBool(prefix, "QVP_muteEffectsSound");
    muteBackgroundSound = readBool(prefix, "QVP_muteBackgroundSound");
    debugLog("[QVPSettingsController] - Completed load settings for gameId: '%s'", gameId.c_str());
}

// Scores, lock states and checkpoints come from their own stores, the rest from this controller.
// The keys must match those loadForGame reads, or a value is saved but does not come back.
std::unique_ptr<QVPGameDataSerialization> QVPSettingsController::progressBundle() const {
    std::map<std::string, std::string> texts{{"KC_Version", dataVersion()},
                                             {"QVP_Scores", QVPScoreStore::saveScores()},
                                             {"QVP_LockStates", QVPLockStateTable::saveLockStates()},
                                             {"QQV_Checkpoints", QVPCheckpointStore::saveCheckpoints()}};
    std::map<std::string, int32_t> integers{{"QVP_selectedCharacter", mSelectedCharacter}};
    // The map key is not passed on, because the timer's text carries the powerup id that
    // loadForGame files it under.
    addItems(texts, integers, kRefillItems, mRefillTimers,
             [](uint32_t, const QVPRefillTimer& timer) { return timer.toText(); });
    addItems(texts, integers, kInventoryItems, mInventory, [](int32_t id, int32_t count) {
        return QVPSavedText::formatIdValue(static_cast<uint32_t>(id), count);
    });
    addItems(texts, integers, kCharacterItems, mCharacterUnlocks, [](int32_t index, bool unlocked) {
        return QVPSavedText::formatIdValue(static_cast<uint32_t>(index), unlocked ? 1 : 0);
    });
    std::map<std::string, bool> booleans{{"QVP_removeAds", mAdsRemoved},
                                         {"QVP_fullscreen", mFullscreen},
                                         {"QVP_muteEffectsSound", muteEffectsSound},
                                         {"QVP_muteBackgroundSound", muteBackgroundSound}};
    return std::make_unique<QVPGameDataSerialization>(std::move(texts), std::map<std::string, float>(),
                                                      std::move(integers), std::move(booleans));
}

void QVPSettingsController::saveForGame(const std::string& gameId) {
    // Before progress is ready the members may hold only defaults, and writing them would replace
    // the player's stored progress.
    if (!progressReady) {
        debugLog("[QVPSettingsController] - save while not loaded  = reset - issue prevented");
        return;
    }
    debugLog("[QVPSettingsController] - Started save settings for gameId: %s", gameId.c_str());
    const std::string prefix = keyPrefix(gameId);
    const std::unique_ptr<QVPGameDataSerialization> bundle = progressBundle();
    bundle->writeToUserDefault(store(), prefix);
    const bool flushed = store().flush();
    // The upload gets the same bundle as the store and goes ahead even when the flush failed; the
    // result of the flush only picks the log line.
    QVServices::shared().uploadProgress(*bundle, prefix);
    if (flushed) {
        debugLog("[QVPSettingsController] - save complete");
    } else {
        debugLog("[QVPSettingsController] - save failed: the saved file was not written");
    }
}

void QVPSettingsController::reset(bool deleteStoreFile) {
    // Holds only when the game lists no characters; otherwise the loop sets index 0 from its
    // purchase method as well.
    mCharacterUnlocks[0] = true;
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    for (std::size_t index = 0; index < characters.size(); ++index) {
        mCharacterUnlocks[static_cast<int32_t>(index)] = characters[index]->getPurchaseMethod() == "kFree";
    }
    mSelectedCharacter = 0;
    mRefillTimers.clear();
    mInventory.clear();
    // Runs after the clear, so powerups with a refill button start full and the others have no
    // entry. Scores, lock states, checkpoints, the mute flags and the removed ads are not touched
    // by a reset.
    loadInventoryMap();
    if (deleteStoreFile) {
        // The old file stays whole until the next save replaces it.
        store().removeAllKeys();
    }
}

void QVPSettingsController::restoreGameProgress(const QVPGameDataSerialization& bundle) {
    debugLog("[QVPSettingsController] restore game progress");
    // The bundle goes through the store under this game's prefix, so restored progress takes the
    // same path into memory as a normal load, and the current run's scores are kept.
    bundle.writeToUserDefault(store(), keyPrefix(mGameId));
    load();
}

void QVPSettingsController::loadInventoryMap() {
    debugLog("[QVPSettingsController] - loadInventoryMap");
    const QVModelController& models = QVModelController::shared();
    for (const auto& button : models.getModels<QVModelObjectButtonPowerup>()) {
        // Only a button placed on a screen and with a maximum refill above 0 counts.
        if (!screenContainingModel(button) || !(button->getMaxRefill() > 0)) {
            continue;
        }
        const auto powerup =
            models.getModel<QVModelAssetPowerup>(static_cast<uint32_t>(button->getPowerupSelectionId()));
        if (powerup) {
            const int32_t count = qvSaturate<int32_t>(button->getMaxRefill());
            // Overwrites whatever count was there; when several buttons refill one powerup, the
            // last one sets it.
            inventoryCount(powerup->id()) = count;
            debugLog("[QVPSettingsController] - refill - %d", count);
        }
    }
}

int32_t& QVPSettingsController::inventoryCount(uint32_t powerupId) {
    // A missing id is added with 0, so merely asking for a count creates an entry that the next
    // save writes.
    return mInventory[static_cast<int32_t>(powerupId)];
}

int QVPSettingsController::getInventoryCount(const std::shared_ptr<QVModelAssetPowerup>& powerup) {
    return powerup ? inventoryCount(powerup->id()) : 0;
}

void QVPSettingsController::setInventoryCount(const std::shared_ptr<QVModelAssetPowerup>& powerup,
                                              int count) {
    if (powerup) {
        inventoryCount(powerup->id()) = count;
    }
}

void QVPSettingsController::startRefillTimer(uint32_t powerupId, double minutes, int maxCount) {
    // A timer already running is left alone, so repeated calls do not restart its countdown, and a
    // full stock needs none.
    if (mRefillTimers.count(powerupId) || inventoryCount(powerupId) >= maxCount) {
        return;
    }
    // The interval is kept in seconds: 1.5 minutes gives 90. A product too large for int32_t
    // saturates.
    mRefillTimers[powerupId] =
        QVPRefillTimer{now(), qvSaturate<int32_t>(minutes * 60.0), powerupId, maxCount};
}

void QVPSettingsController::removeRefillTimer(uint32_t powerupId) {
    mRefillTimers.erase(powerupId);
}

int QVPSettingsController::getRefillTimeLeft(uint32_t powerupId) const {
    const auto timer = mRefillTimers.find(powerupId);
    return timer == mRefillTimers.end() ? 0 : timer->second.secondsLeft(now());
}

void QVPSettingsController::update(float) {
    // One reading of the clock serves both passes.
    const int64_t time = now();
    // Due timers are copied and handled after the loop, because erasing and adding entries in the
    // map being walked could break the iteration.
    std::vector<QVPRefillTimer> due;
    for (const auto& [id, timer] : mRefillTimers) {
        if (timer.isDue(time)) {
            int32_t& count = inventoryCount(id);
            // Each due timer gives one unit, however long ago it ran out.
            count = QVPSavedText::saturateTo<int32_t>(static_cast<long long>(count) + 1);
            due.push_back(timer);
        }
    }
    for (const QVPRefillTimer& timer : due) {
        mRefillTimers.erase(timer.powerupId);
        // Checked after the unit was added. With a maximum of 3 and a count of 1, the first refill
        // gives 2 and starts a new timer; the second gives 3 and leaves none until
        // startRefillTimer is called again.
        if (inventoryCount(timer.powerupId) < timer.maxCount) {
            // The new countdown starts from this reading of the clock, not from when the old one
            // ended. The integer division drops odd seconds: 150 becomes 120.
            mRefillTimers[timer.powerupId] =
                QVPRefillTimer{time, timer.interval / 60 * 60, timer.powerupId, timer.maxCount};
        }
    }
}

bool QVPSettingsController::isCharacterUnlocked(int index) {
    const auto stored = mCharacterUnlocks.find(index);
    // A stored answer wins over the purchase method, so a bought character stays unlocked.
    if (stored != mCharacterUnlocks.end()) {
        return stored->second;
    }
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size()) {
        // Not remembered, so the same index is looked up again once a game with more characters is
        // loaded.
        return false;
    }
    const bool unlocked = characters[static_cast<std::size_t>(index)]->getPurchaseMethod() == "kFree";
    mCharacterUnlocks[index] = unlocked;
    return unlocked;
}

void QVPSettingsController::unlockCharacter(unsigned index) {
    // Changes memory only; the unlock reaches the store with the next save.
    mCharacterUnlocks[static_cast<int32_t>(index)] = true;
}

int QVPSettingsController::getScreenPlayedCount(const std::string& screenName) const {
    // Read without a prefix, so games with a screen of the same name share the count.
    return readInt("", screenPlayedKey(screenName));
}

void QVPSettingsController::incrementScreenPlayedCount(const std::string& screenName) {
    const int count = getScreenPlayedCount(screenName);
    // Widened before adding 1, so a count at the top of int stays there instead of overflowing.
    writeInt("", screenPlayedKey(screenName),
             QVPSavedText::saturateTo<int>(static_cast<long long>(count) + 1));
    // Written out at once, as this count is not part of the bundle that saveForGame writes.
    store().flush();
}

bool QVPSettingsController::readBool(const std::string& prefix, const std::string& key) {
    return store().getBoolForKey(prefix + key);
}

int QVPSettingsController::readInt(const std::string& prefix, const std::string& key) {
    return store().getIntegerForKey(prefix + key);
}

std::string QVPSettingsController::readString(const std::string& prefix, const std::string& key) {
    return store().getStringForKey(prefix + key);
}

void QVPSettingsController::writeBool(const std::string& prefix, const std::string& key, bool value) {
    // The write helpers do not flush; the caller does that once its values are set, as
    // incrementScreenPlayedCount does.
    store().setBoolForKey(prefix + key, value);
}

void QVPSettingsController::writeInt(const std::string& prefix, const std::string& key, int value) {
    store().setIntegerForKey(prefix + key, value);
}

void QVPSettingsController::writeString(const std::string& prefix, const std::string& key,
                                        const std::string& value) {
    store().setStringForKey(prefix + key, value);
}
