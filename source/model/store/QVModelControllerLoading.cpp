/*
 * Loads the models in steps that read at most one pack each, so that progress can be shown in
 * between. Attributes records create models, and connections records then fill models that are
 * already stored. The caller repeats loadStepFromFiles or loadStepFromArchive until it returns
 * true; both run their step inside guardLoadStep, which turns an exception into a failed load.
 * Between calls mLoadState keeps the pass, the current name and the finished names. Success and
 * failure both end in completeLoad.
 */
#include "model/store/QVModelController.h"

#include "CCFileUtils.h"
#include "DebugLog.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/store/QVArchivePassword.h"
#include "model/store/QVArchiveReader.h"
#include "model/store/QVPackRecordReader.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <set>
#include <string_view>

namespace {

const QVKeyConstant kIdKey{"id"};
const QVKeyConstant kClassNameKey{"Class Name"};
// Both arrays are indexed by the load phase, so their order must match the pass numbers. The done
// phase has no element and must be ruled out before indexing.
const char* const kPassSuffix[] = {".attributes.pack", ".connections.pack"};
const char* const kPassMarker[] = {".attributes.", ".connections."};
const char kUnreadablePack[] = "Unable to load data, file may be corrupted. Code=2";
const char kNoArchive[] = "No data archive, file may be corrupted. Code=2";

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A pack entry of the pass; media and other entries are never read as packs.
bool isPassEntry(const std::string& name, int phase) {
    // In the attributes pass "Hero.0.attributes.pack" matches, while "Hero.0.connections.pack" and
    // "Hero.attributes.png" do not.
    return endsWith(name, ".pack") && name.find(kPassMarker[phase]) != std::string::npos;
}

} // namespace

void QVModelController::closeArchive() {
    mDataArchive.reset();
}

std::string QVModelController::packFileName() const {
    if (mLoadState.phase == QVModelLoadState::kDone) {
        return "";
    }
    // Class "Hero" with file index 2 gives "Hero.2.attributes.pack" in the attributes pass.
    return mLoadState.currentName + "." + std::to_string(mLoadState.fileIndex) +
           kPassSuffix[mLoadState.phase];
}

int QVModelController::readPackFromFile(const std::string& path, bool connections) {
    if (!cocos2d::CCFileUtils::sharedFileUtils()->isFileExist(path)) {
        return kMissing;
    }
    debugLog("[QVModelController] load data(%d) for class from file: %s", connections ? 1 : 0, path.c_str());
    uint64_t size = 0;
    // Frees the buffer with delete[] on every way out, also when parsePack throws.
    const std::unique_ptr<unsigned char[]> bytes(readFile(path, size));
    // Only a null buffer counts as unreadable; an empty file goes on to parsePack with length 0.
    if (!bytes) {
        debugLog("[QVModelController] load data - fail");
        mLastError = kUnreadablePack;
        return kFailed;
    }
    parsePack(bytes.get(), size, connections);
    return kLoaded;
}

int QVModelController::readPackFromArchive(const std::string& entryName, bool connections,
                                           const std::string& passwordText) {
    if (!mDataArchive) {
        debugLog("[QVModelController] load data - fail");
        mLastError = kNoArchive;
        return kFailed;
    }
    debugLog("[QVModelController] load data(%d) for class from archive file: %s", connections ? 1 : 0,
             entryName.c_str());
    std::vector<unsigned char> bytes;
    {
        // The block ends the password object's life before the records are parsed.
        const QVArchivePassword password(passwordText);
        if (!mDataArchive->readFile(entryName, bytes, password.text())) {
            return kMissing;
        }
    }
    parsePack(bytes.data(), bytes.size(), connections);
    return kLoaded;
}

void QVModelController::parsePack(const unsigned char* bytes, size_t length, bool connections) {
    QVPackRecordReader records(bytes, length);
    // Lives for one pack only, so the remembered creator is not carried over to the next.
    RecordClass last;
    while (const msgpack::object* record = records.next()) {
        QVPackMap map;
        map.insertMap(*record);
        uint32_t id = 0;
        // A record without a readable id is skipped and the rest of the pack is still read.
        if (!map.getUInt(kIdKey, id)) {
            continue;
        }
        if (connections) {
            readConnectionsRecord(id, map);
        } else {
            readAttributesRecord(id, map, last);
        }
    }
}

// A record replaces the model stored under its id, even when its class is
// not registered.
QVClassRegistry::Creator QVModelController::creatorOf(std::string_view name, RecordClass& last) const {
    // The flag tells "nothing looked up yet" from a remembered null, so an unregistered class is
    // also looked up just once in a run of its records.
    if (!last.found || name != last.name) {
        last.name.assign(name);
        last.create = mRegistry.find(last.name);
        last.found = true;
    }
    return last.create;
}

void QVModelController::readAttributesRecord(uint32_t id, const QVPackMap& record, RecordClass& last) {
    std::string_view className;
    if (!record.getValue(kClassNameKey, className)) {
        return;
    }
    const QVClassRegistry::Creator create = creatorOf(className, last);
    if (const QVModel::Pointer stored = getModel(id)) {
        // General settings are dropped through their own instance handling; other models leave
        // with their subtree through removeModel.
        if (stored->typeId() == QVModelGeneralSettings::staticTypeId()) {
            QVModelGeneralSettings::destroyInstance();
        } else {
            removeModel(stored);
        }
    }
    if (create == nullptr) {
        return;
    }
    // Covers the creation alone, not the unpack. Both the normal and the throwing path clear it,
    // or models made later would still be taken for record-made ones.
    mCreatingFromRecord = true;
    QVModel::Pointer model;
    try {
        model = create();
    } catch (...) {
        mCreatingFromRecord = false;
        throw;
    }
    mCreatingFromRecord = false;
    // Must come before addModel, which files the model under the id it has by then and also stores
    // the children and links it finds.
    model->unpack(record);
    if (const auto settings = castModel<QVModelGeneralSettings>(model)) {
        QVModelGeneralSettings::handOver(settings);
    }
    addModel(model, kAppend);
}

void QVModelController::readConnectionsRecord(uint32_t id, const QVPackMap& record) {
    // An id without a model is ignored: records of unregistered classes created nothing in the
    // attributes pass.
    if (const QVModel::Pointer model = getModel(id)) {
        model->unpackConnections(record);
    }
}

// Errors of a damaged package end the load here instead of leaving the
// loader thread.
template <class Step> bool QVModelController::guardLoadStep(Step step) {
    try {
        return step();
    } catch (const std::exception& error) {
        failLoad(error.what());
        // True tells the caller to stop stepping; hasLoadFailed then separates failure from
        // success.
        return true;
    }
}

bool QVModelController::loadStepFromFiles() {
    return guardLoadStep([this] { return stepFromFiles(); });
}

bool QVModelController::loadStepFromArchive(const std::string& passwordText) {
    return guardLoadStep([&] { return stepFromArchive(passwordText); });
}

// Without an installed key table no record can be read by its names: the
// load ends as failed before it reads anything.
bool QVModelController::refusesWithoutKeys() {
    if (QVKeyDictionary::hasKeys()) {
        return false;
    }
    failLoad(kNoKeysMessage);
    return true;
}

// One pack file of the current class; a missing or unreadable one finishes
// the class, and the next unfinished class of the walk sequence follows.
bool QVModelController::stepFromFiles() {
    // A step after the end starts a new load and empties the store, so the caller must stop at the
    // first true.
    if (mLoadState.phase == QVModelLoadState::kDone) {
        reset();
    }
    if (refusesWithoutKeys()) {
        return true;
    }
    const std::vector<std::string>& sequence = mRegistry.sequence();
    mLoadState.writeProgress(sequence.size());
    const bool connections = mLoadState.phase == QVModelLoadState::kConnectionsPass;
    // A class with packs 0 and 1 takes three steps: two that read, and a third that finds no pack
    // 2 and moves on to the next class.
    if (readPackFromFile(mDataPath + "/" + packFileName(), connections) == kLoaded) {
        ++mLoadState.fileIndex;
        return false;
    }
    // Holds class names here but entry names when loading from the archive.
    mLoadState.finished.insert(mLoadState.currentName);
    for (const std::string& name : sequence) {
        if (mLoadState.finished.count(name) == 0) {
            mLoadState.currentName = name;
            mLoadState.fileIndex = 0;
            return false;
        }
    }
    return advanceLoadPhase() == QVModelLoadState::kDone;
}

// One pack entry: the general settings' first pack at the start of a pass,
// then the pass's entries in archive order.
bool QVModelController::stepFromArchive(const std::string& passwordText) {
    if (mLoadState.phase == QVModelLoadState::kDone) {
        reset();
    }
    // The reset does not close the archive, so a repeated load can read it again.
    if (!mDataArchive) {
        failLoad(kNoArchive);
        return true;
    }
    if (refusesWithoutKeys()) {
        return true;
    }
    mLoadState.writeProgress(mLoadState.passEntries);
    const bool connections = mLoadState.phase == QVModelLoadState::kConnectionsPass;
    if (mLoadState.firstFile) {
        // Must run before currentName is overwritten, because the count builds the settings pack's
        // name from it through packFileName. It also moves the archive's position, which
        // goToFirstFile below sets back.
        mLoadState.passEntries = countPassEntries();
        mLoadState.currentName = packFileName();
    }
    // The result is not used: a missing entry is marked finished like one that was read, and the
    // walk goes on.
    readPackFromArchive(mLoadState.currentName, connections, passwordText);
    mLoadState.finished.insert(mLoadState.currentName);
    std::string entry = mLoadState.firstFile ? mDataArchive->goToFirstFile() : mDataArchive->goToNextFile();
    mLoadState.firstFile = false;
    for (; !entry.empty(); entry = mDataArchive->goToNextFile()) {
        // The pack read at the start of the pass can turn up again in the walk; the finished set
        // keeps it from being read twice.
        if (isPassEntry(entry, mLoadState.phase) && mLoadState.finished.count(entry) == 0) {
            mLoadState.currentName = entry;
            return false;
        }
    }
    return advanceLoadPhase() == QVModelLoadState::kDone;
}

// The distinct packs that the pass reads, its first general settings pack
// included.
std::size_t QVModelController::countPassEntries() {
    // The set counts the settings pack once: four matching entries give 4 when it is among them
    // and 5 when it is not.
    std::set<std::string> names = {packFileName()};
    for (std::string entry = mDataArchive->goToFirstFile(); !entry.empty();
         entry = mDataArchive->goToNextFile()) {
        if (isPassEntry(entry, mLoadState.phase)) {
            names.insert(entry);
        }
    }
    return names.size();
}

int QVModelController::advanceLoadPhase() {
    // Once the load is done, further calls change nothing, so completeLoad is not repeated from
    // here.
    if (mLoadState.phase != QVModelLoadState::kDone) {
        mLoadState.beginNextPass();
        if (mLoadState.phase == QVModelLoadState::kDone) {
            completeLoad();
        }
    }
    return mLoadState.phase;
}

// Models made after loading take ids above every stored one, even when the
// general settings' "Last ID" is lower.
void QVModelController::completeLoad() {
    // Set here as well because failLoad can arrive in the middle of a pass.
    mLoadState.phase = QVModelLoadState::kDone;
    uint32_t highest = mIdCounter;
    mIdMap.forEach([&highest](uint32_t id, const QVModel::Pointer&) { highest = std::max(highest, id); });
    // With the counter at 40 and a highest stored id of 57, the next model gets 58; with the
    // counter at 90 it gets 91.
    mIdCounter = highest;
    // Reached after a failure too, so the general settings do not remain in their loading state.
    QVModelGeneralSettings::endLoading();
    mLoadState.writeProgressDone();
}

void QVModelController::failLoad(const std::string& message) {
    mLastError = message;
    mLoadFailed = true;
    debugLog("[QVModelController] load data - fail: %s", message.c_str());
    // The message and the flag are set before this writes the final progress. Models read before
    // the failure stay stored until the next reset.
    completeLoad();
}
