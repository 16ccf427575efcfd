#pragma once

#include "model/QVModel.h"
#include "model/QVTypeId.h"
#include "model/store/QVClassRegistry.h"
#include "model/store/QVModelIdMap.h"
#include "model/store/QVModelLoadState.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QVArchiveReader;
class QVBaseAttribute;
class QVPackMap;

// The one store of all models of the running game: every stored model under
// its id and, per exact class, in a list by type id. It hands out model ids,
// hears every change notice, creates models by class name and loads the game
// package. The controller constructed last is the shared one until it is
// destroyed.
class QVModelController {
public:
    static constexpr uint32_t kAppend = 0xFFFFFFFFu;

    // Result codes of the pack readers and of opening the package.
    static constexpr int kLoaded = 0;
    static constexpr int kMissing = 1;
    static constexpr int kFailed = 2;
    // Opening without a usable key table, and a load step without one.
    static constexpr const char* kNoKeysMessage = "Failed to load keys";

    static QVModelController& shared();

    QVModelController();
    QVModelController(const QVModelController&) = delete;
    QVModelController& operator=(const QVModelController&) = delete;

    // Detaches every stored model, then resets.
    virtual ~QVModelController();
    // Keep the store closed under children and the owned model links.
    virtual void modelAdded(const QVModel::Pointer& model);
    virtual void modelRemoved(const QVModel::Pointer& model);
    virtual void modelChanged(const QVModel::Pointer& model);
    virtual void attributeChanged(QVBaseAttribute* attribute, int kind);

    // The next model id; taken by every model construction, on either thread.
    uint32_t nextModelId() { return ++mIdCounter; }
    // The general settings hand over the editor's last id.
    void setIdCounter(uint32_t lastId) { mIdCounter = lastId; }

    // Stores a model at a position of its type list (kAppend or any position
    // past the end appends); nothing when its id is stored already.
    void addModel(const QVModel::Pointer& model, uint32_t position);
    void removeModel(const QVModel::Pointer& model);
    // A new model of class T with its default name, appended to the store.
    template <class T> std::shared_ptr<T> createModel() {
        std::shared_ptr<T> model = T::create();
        addModel(model, kAppend);
        return model;
    }
    QVModel::Pointer getModel(uint32_t id) const;
    // Starts reading the stored model's memory (the model and the count of
    // its shared pointer, which precedes it) for a getModel soon after, so
    // that the reads of several models overlap.
    void prefetchModel(uint32_t id) const;
    QVModel::List getModelsOfType(QVTypeId typeId) const;
    // Compares the id only.
    bool hasModel(const QVModel::Pointer& model) const;
    void modelIdChanged(const QVModel::Pointer& model, uint32_t oldId);
    void notifyModelChanged(const QVModel::Pointer& model);
    void notifyAttributeChanged(QVBaseAttribute* attribute, int kind);
    bool isDirty() const { return mDirty; }
    // Empties the store, drops the general settings, rewinds the loader and
    // drains the engine's autorelease pool; the next model gets id 1.
    void reset();
    // The reset before loading, on the main thread right before the loader
    // thread starts: until the loader hands over the loaded general
    // settings, QVModelGeneralSettings::shared gives the instance this reset
    // drops (empty when there was none) and makes none.
    void resetForLoading();
    std::string getDataPath() const { return mDataPath; }
    // The whole file through the engine's file utility, in a buffer that the
    // caller frees with delete[]; null when it cannot be read. The size is
    // written only for a buffer that is not empty.
    unsigned char* readFile(const std::string& path, uint64_t& size) const;

    const QVClassRegistry& classRegistry() const { return mRegistry; }
    // True while the loader creates the model of an attributes record, which
    // the record's unpack then fills.
    bool createsFromRecord() const { return mCreatingFromRecord; }

    // Package opening (archive mode: the zip package, else the data
    // directory): the key table and the loading screen's packs. Every failure
    // is caught here and reported by kFailed, kMissing (no key table) and
    // getLastError.
    int readFileArchive(const std::string& archiveName, const std::string& passwordText);
    void setArchiveMode(bool archiveMode) { mArchiveMode = archiveMode; }
    bool isArchiveMode() const { return mArchiveMode; }
    void closeArchive();

    // One step of the incremental load each, true once loading has ended.
    // A failure ends the load at once (hasLoadFailed); an unreadable loose
    // pack only leaves its message in getLastError and the load goes on.
    bool loadStepFromFiles();
    bool loadStepFromArchive(const std::string& passwordText);
    int getLoadingProgress() const { return mLoadState.readProgress(); }
    // The message of the last failed read; empty after reset.
    const std::string& getLastError() const { return mLastError; }
    // Whether the load since the last reset ended on an error.
    bool hasLoadFailed() const { return mLoadFailed; }

    // The pack readers; they raise the errors of the package and of msgpack.
    std::string packFileName() const;
    int readPackFromFile(const std::string& path, bool connections);
    int readPackFromArchive(const std::string& entryName, bool connections, const std::string& passwordText);
    void parsePack(const unsigned char* bytes, size_t length, bool connections);
    int advanceLoadPhase();

    // The stored model with that id when its class is exactly T.
    template <class T> std::shared_ptr<T> getModel(uint32_t id) const { return castModel<T>(getModel(id)); }
    // The stored model with that id when it is of kind T.
    template <class T> std::shared_ptr<T> getModelKindOf(uint32_t id) const {
        return castModelKindOf<T>(getModel(id));
    }
    // The stored models of exactly class T, in the store's order.
    template <class T> std::vector<std::shared_ptr<T>> getModels() const;
    // The first stored model of exactly class T; empty when there is none.
    template <class T> std::shared_ptr<T> getFirstModelOfType() const;
    // The stored models of kind T: each class list whose first model is of
    // kind T, taken whole, in the order of the class lists.
    template <class T> std::vector<std::shared_ptr<T>> getModelsKindOf() const;

protected:
    // Keeps the first creator of a name; only during construction.
    void registerClass(const std::string& name, QVClassRegistry::Creator creator);

private:
    void registerCoreClasses();
    void resetStore();
    template <class Step> bool guardLoadStep(Step step);
    bool refusesWithoutKeys();
    bool stepFromFiles();
    bool stepFromArchive(const std::string& passwordText);
    std::size_t countPassEntries();
    // The class of the last record read, whose creator the next record of
    // that class takes without a look-up: a pack holds one class.
    struct RecordClass {
        std::string name;
        QVClassRegistry::Creator create = nullptr;
        bool found = false;
    };
    QVClassRegistry::Creator creatorOf(std::string_view className, RecordClass& last) const;
    void readAttributesRecord(uint32_t id, const QVPackMap& record, RecordClass& last);
    void readConnectionsRecord(uint32_t id, const QVPackMap& record);
    void completeLoad();
    void failLoad(const std::string& message);
    int openPackage(const std::string& archiveName, const std::string& passwordText);
    int readKeyBytes(const std::string& archiveName, const std::string& passwordText,
                     std::vector<unsigned char>& keys);
    int readOpeningPack(const std::string& name, bool connections, const std::string& passwordText);
    void store(const QVModel::Pointer& model, uint32_t position);
    // Drops the model from the id map (when the entry is that very model) and
    // from its type list; false when nothing is stored under its id.
    bool unstore(const QVModel::Pointer& model);
    bool isHeldByOtherStoredParent(const QVModel& child, const QVModel& leaving) const;

    QVClassRegistry mRegistry;
    std::map<QVTypeId, QVModel::List> mTypeMap;
    QVModelIdMap mIdMap;
    std::string mLastError;
    bool mLoadFailed = false;
    bool mDirty = false;
    std::atomic<uint32_t> mIdCounter{0};
    bool mArchiveMode = false;
    std::unique_ptr<QVArchiveReader> mDataArchive;
    QVModelLoadState mLoadState;
    std::string mDataPath = "data";
    bool mCreatingFromRecord = false;
};

template <class T> std::vector<std::shared_ptr<T>> QVModelController::getModels() const {
    std::vector<std::shared_ptr<T>> models;
    for (const QVModel::Pointer& model : getModelsOfType(T::staticTypeId())) {
        models.push_back(std::static_pointer_cast<T>(model));
    }
    return models;
}

template <class T> std::shared_ptr<T> QVModelController::getFirstModelOfType() const {
    const auto found = mTypeMap.find(T::staticTypeId());
    return found == mTypeMap.end() || found->second.empty() ? nullptr
                                                            : std::static_pointer_cast<T>(found->second.front());
}

template <class T> std::vector<std::shared_ptr<T>> QVModelController::getModelsKindOf() const {
    std::vector<std::shared_ptr<T>> models;
    for (const auto& [typeId, list] : mTypeMap) {
        if (list.empty() || !list.front()->isKindOf(T::staticTypeId())) {
            continue;
        }
        for (const QVModel::Pointer& model : list) {
            models.push_back(std::static_pointer_cast<T>(model));
        }
    }
    return models;
}
