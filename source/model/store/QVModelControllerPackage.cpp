/*
 * Opens a data package, either one archive or a data directory, up to the packs the loading screen
 * needs. The key bytes are read first, then the settings pack under the built-in key ids, as its
 * user id is needed to turn those bytes into a table of names. Once that table has passed its
 * check and is installed, the preload packs are read through it. Results come back as codes, and
 * standard exceptions are turned into kFailed at the entry point.
 */
#include "model/store/QVModelController.h"

#include "CCFileUtils.h"
#include "DebugLog.h"
#include "model/QVKeyDictionary.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/store/QVArchiveFileSource.h"
#include "model/store/QVArchivePassword.h"
#include "model/store/QVArchiveReader.h"
#include "model/store/QVKeysPack.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

const char kKeysPack[] = "Keys.pack";
const char kFirstSettingsPack[] = "QVModelGeneralSettings.0.attributes.pack";
const char kWrongKeys[] = "Keys.pack does not name the keys of a record, file may be corrupted. Code=2";

// Names that every record needs; a table without them comes from a wrong
// "User ID" or key table.
const char* const kRecordKeys[] = {"id", "Class Name", "value"};

// The packs of the loading screen, in the order they are read.
const struct {
    const char* name;
    bool connections;
} kPreloadPacks[] = {
    {kFirstSettingsPack, false},
    {"QVModelFont.0.attributes.pack", false},
    {"QVModelScreen.0.attributes.pack", false},
    {"QVModelObjectLabel.0.attributes.pack", false},
    {"QVModelObjectLoadingBar.0.attributes.pack", false},
    {"QVModelScreen.0.connections.pack", true},
};

bool namesRecordKeys(const QVKeyDictionary::KeyTable& table) {
    for (const char* key : kRecordKeys) {
        if (table.count(key) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

int QVModelController::readFileArchive(const std::string& archiveName, const std::string& passwordText) {
    try {
        return openPackage(archiveName, passwordText);
    } catch (const std::exception& error) {
        // Exceptions of the standard types end here, so a reader that throws yields kFailed with
        // its text kept in mLastError.
        mLastError = error.what();
        debugLog("[QVModelController] readFileArchive error - %s", error.what());
        return kFailed;
    }
}

int QVModelController::openPackage(const std::string& archiveName, const std::string& passwordText) {
    std::vector<unsigned char> keys;
    const int found = readKeyBytes(archiveName, passwordText, keys);
    if (found != kLoaded) {
        debugLog("%s", kNoKeysMessage);
        mLastError = kNoKeysMessage;
        return found;
    }
    QVKeyDictionary::clear();
    // Before the table is installed, "id", "Class Name" and the "User ID"
    // that makes its key resolve through the built-in key ids.
    bool failed = readOpeningPack(kFirstSettingsPack, false, passwordText) == kFailed;
    QVKeyDictionary::KeyTable table;
    try {
        table = readKeysPack(keys.data(), keys.size(), QVModelGeneralSettings::shared()->getUserId());
    } catch (const std::length_error& error) {
        debugLog("%s: %s", kNoKeysMessage, error.what());
        mLastError = kNoKeysMessage;
        return kFailed;
    }
    // Swapping with an empty temporary frees the buffer now, where clear() would keep its capacity
    // through the preload reads; the table must not point into it.
    std::vector<unsigned char>().swap(keys);
    // Checked before setKeys, so a table that lacks one of these names is never installed.
    if (!namesRecordKeys(table)) {
        debugLog("[QVModelController] readFileArchive error - %s", kWrongKeys);
        mLastError = kWrongKeys;
        return kFailed;
    }
    QVKeyDictionary::setKeys(std::move(table));
    for (const auto& pack : kPreloadPacks) {
        // The compound assignment does not short-circuit, so a failed pack does not keep the later
        // ones from being read. Only kFailed counts as a failure here. The settings pack comes
        // round a second time, now through the installed table.
        failed |= readOpeningPack(pack.name, pack.connections, passwordText) == kFailed;
    }
    return failed ? kFailed : kLoaded;
}

// Archive mode opens the package, for the loader and, mounted over the data
// directory, for the media.
int QVModelController::readKeyBytes(const std::string& archiveName, const std::string& passwordText,
                                    std::vector<unsigned char>& keys) {
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    if (mArchiveMode) {
        const std::string path = files->fullPathForFilename(archiveName);
        // The old reader is released before the new one is built, and the member stays null if
        // that construction throws.
        mDataArchive.reset();
        mDataArchive = std::make_unique<QVArchiveReader>(path);
        files->mount(mDataPath + "/", std::make_shared<QVArchiveFileSource>(path, passwordText));
        const QVArchivePassword password(passwordText);
        if (!mDataArchive->readFile(kKeysPack, keys, password.text())) {
            return kMissing;
        }
    } else {
        const std::string path = mDataPath + "/" + kKeysPack;
        if (!files->isFileExist(path)) {
            return kMissing;
        }
        uint64_t size = 0;
        const std::unique_ptr<unsigned char[]> bytes(readFile(path, size));
        // A null buffer gives an empty range, so it ends as kFailed below like a file of no bytes,
        // while an absent file has already returned kMissing.
        keys.assign(bytes.get(), bytes.get() + (bytes ? size : 0));
    }
    return keys.empty() ? kFailed : kLoaded;
}

int QVModelController::readOpeningPack(const std::string& name, bool connections,
                                       const std::string& passwordText) {
    return mArchiveMode ? readPackFromArchive(name, connections, passwordText)
                        : readPackFromFile(mDataPath + "/" + name, connections);
}
