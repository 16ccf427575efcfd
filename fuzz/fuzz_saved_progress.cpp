// Arbitrary bytes as a saved progress: the lines of the input become, in turn,
// the saved texts, item counts, items and flags of the store. Loading must not
// crash, and loading what was saved and saving again must give the same items.
#include "CCUserDefault.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPSavedText.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

using namespace cocos2d;

namespace {

// The keys the input's lines fill, in order.
const char* const kKeys[] = {
    "KC_Version",
    "QVP_Scores",
    "QVP_LockStates",
    "QQV_Checkpoints",
    "QVP_RefillPowerup_count",
    "QVP_RefillPowerup_0",
    "QVP_RefillPowerup_1",
    "QVP_Inventory_count",
    "QVP_Inventory_0",
    "QVP_Inventory_1",
    "QVP_Characters_count",
    "QVP_Character_0",
    "QVP_Character_1",
    "QVP_selectedCharacter",
    "QVP_removeAds",
    "QVP_fullscreen",
    "QVP_muteEffectsSound",
    "QVP_muteBackgroundSound",
};

// Saved texts and item lists as sets of items; single values as themselves.
using SavedItems = std::map<std::string, std::set<std::string>>;

SavedItems savedItems() {
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    SavedItems saved;
    for (const char* key : {"QVP_Scores", "QVP_LockStates", "QQV_Checkpoints"}) {
        const std::string text = store.getStringForKey(key);
        for (std::string_view item : QVPSavedText::splitItems(text)) {
            saved[key].emplace(item);
        }
    }
    const std::pair<const char*, const char*> lists[] = {{"QVP_RefillPowerup_", "QVP_RefillPowerup_count"},
                                                         {"QVP_Inventory_", "QVP_Inventory_count"},
                                                         {"QVP_Character_", "QVP_Characters_count"}};
    for (const auto& [item, count] : lists) {
        for (int i = 0; i < store.getIntegerForKey(count); ++i) {
            saved[item].insert(store.getStringForKey(item + std::to_string(i)));
        }
    }
    for (const char* key : {"QVP_selectedCharacter", "QVP_removeAds", "QVP_fullscreen",
                            "QVP_muteEffectsSound", "QVP_muteBackgroundSound"}) {
        saved[key].insert(store.getStringForKey(key));
    }
    return saved;
}

// A new run over the store as it is: the stores and the controller start empty.
SavedItems loadAndSave() {
    QVPScoreStore::clear();
    QVPCheckpointStore::clear();
    QVPLockStateTable::clear();
    QVPSettingsController::destroyInstance();
    QVPSettingsController::shared()->load();
    QVPSettingsController::shared()->save();
    return savedItems();
}

std::string& saveFolder() {
    static std::string folder;
    return folder;
}

void removeSaveFolder() {
    std::error_code error;
    std::filesystem::remove_all(saveFolder(), error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Saves go to a folder of their own, in memory where the system has one.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string& folder = saveFolder();
    folder = (base / "qvfuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        std::abort();
    }
    std::atexit(removeSaveFolder);
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    CCUserDefault::setGameName("Fuzz");
    QVPSettingsController::setProgressReady(true);
    QVPSettingsController::setClock([] { return int64_t{1000}; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CCUserDefault& store = *CCUserDefault::sharedUserDefault();
    store.removeAllKeys();
    std::size_t start = 0;
    for (const char* key : kKeys) {
        if (start > input.size()) {
            break;
        }
        const std::size_t stop = std::min(input.find('\n', start), input.size());
        store.setStringForKey(key, input.substr(start, stop - start));
        start = stop + 1;
    }
    const SavedItems first = loadAndSave();
    if (loadAndSave() != first) {
        std::abort();
    }
    return 0;
}
