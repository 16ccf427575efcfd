/*
 * Keeps stored models in two indexes, by id and by exact type, and moves whole subtrees in and out
 * of them. addModel and removeModel change the indexes first and then call the virtual modelAdded
 * and modelRemoved, which recurse through the same two methods into children and linked models.
 * Change notices set the dirty flag, provided the id concerned is stored. Both resets share
 * resetStore and differ in whether the general settings are told that loading begins or ends.
 */
#include "model/store/QVModelController.h"

#include "CCFileUtils.h"
#include "CCPoolManager.h"
#include "DebugLog.h"
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/store/QVArchiveReader.h"

#include <algorithm>

namespace {

QVModelController* sharedController = nullptr;

// The model that an animation or shape link owns (each copy of its owner has
// its own), or null for any other attribute.
QVModel::Pointer ownedLinkedModel(const QVBaseAttribute& attribute) {
    const QVTypeId type = attribute.typeId();
    if (type == QVAttributeAnimation::staticTypeId()) {
        return static_cast<const QVAttributeAnimation&>(attribute).linkedModel();
    }
    if (type == QVAttributeShape::staticTypeId()) {
        return static_cast<const QVAttributeShape&>(attribute).linkedModel();
    }
    return nullptr;
}

// The linked models that are stored with their owner: the owned ones and the
// sprite containers.
QVModel::Pointer linkedModelStoredWithOwner(const QVBaseAttribute& attribute) {
    if (attribute.typeId() == QVAttributeSprite::staticTypeId()) {
        return static_cast<const QVAttributeSprite&>(attribute).linkedModel();
    }
    return ownedLinkedModel(attribute);
}

} // namespace

QVModelController& QVModelController::shared() {
    if (sharedController == nullptr) {
        // The constructor puts itself into sharedController, so the pointer from new need not be
        // kept here.
        new QVModelController();
    }
    return *sharedController;
}

QVModelController::QVModelController() {
    sharedController = this;
    registerCoreClasses();
}

QVModelController::~QVModelController() {
    mDataArchive.reset();
    // A package can link its models in cycles; unlinked, each is freed.
    mIdMap.forEach([](uint32_t, const QVModel::Pointer& model) { model->detach(); });
    // Runs before the shared pointer is cleared: a call of shared() while the models are released
    // would otherwise construct a new controller.
    reset();
    // A controller constructed later has taken over the pointer, and destroying an older one must
    // not clear it.
    if (sharedController == this) {
        sharedController = nullptr;
    }
}

void QVModelController::store(const QVModel::Pointer& model, uint32_t position) {
    mIdMap.insert(model->id(), model);
    QVModel::List& list = mTypeMap[model->typeId()];
    // In a list of three, position 1 inserts before the second model, while 3 or kAppend appends.
    // The comparison comes first so that no iterator past the end is formed.
    list.insert(position < list.size() ? list.begin() + position : list.end(), model);
}

bool QVModelController::unstore(const QVModel::Pointer& model) {
    const QVModel::Pointer* entry = mIdMap.find(model->id());
    if (entry == nullptr) {
        return false;
    }
    // The id may belong to a different model. That entry then stays, but the type list is still
    // searched for the passed model.
    if (*entry == model) {
        mIdMap.erase(model->id());
    }
    const auto list = mTypeMap.find(model->typeId());
    if (list != mTypeMap.end()) {
        const auto found = std::find(list->second.begin(), list->second.end(), model);
        if (found != list->second.end()) {
            // An emptied list stays in mTypeMap, so code that takes the first model of a list must
            // test for empty.
            list->second.erase(found);
        }
    }
    return true;
}

void QVModelController::addModel(const QVModel::Pointer& model, uint32_t position) {
    // Null arrives here from modelAdded for attributes without a linked model. The id test also
    // ends the recursion when models link in a cycle, which works because store runs before
    // modelAdded.
    if (!model || hasModel(model)) {
        return;
    }
    store(model, position);
    modelAdded(model);
}

void QVModelController::removeModel(const QVModel::Pointer& model) {
    // Unstoring comes before the hook, so a cycle that leads back to this model finds nothing
    // under its id and stops.
    if (model && unstore(model)) {
        modelRemoved(model);
    }
}

QVModel::Pointer QVModelController::getModel(uint32_t id) const {
    const QVModel::Pointer* found = mIdMap.find(id);
    return found == nullptr ? nullptr : *found;
}

void QVModelController::prefetchModel(uint32_t id) const {
    if (const QVModel::Pointer* found = mIdMap.find(id)) {
        const char* model = reinterpret_cast<const char*>(found->get());
        // On a 64-bit platform this is 16 bytes before the model. A prefetch is only a hint and
        // does not fault on a bad address.
        __builtin_prefetch(model - 2 * sizeof(void*));
        __builtin_prefetch(model);
    }
}

QVModel::List QVModelController::getModelsOfType(QVTypeId typeId) const {
    const auto found = mTypeMap.find(typeId);
    // The list is returned by value, so a caller can add or remove models while walking it.
    return found == mTypeMap.end() ? QVModel::List() : found->second;
}

bool QVModelController::hasModel(const QVModel::Pointer& model) const {
    return model && mIdMap.contains(model->id());
}

void QVModelController::modelIdChanged(const QVModel::Pointer& model, uint32_t oldId) {
    // The model already carries its new id here, so its entry can only be found under the old one.
    const QVModel::Pointer* entry = mIdMap.find(oldId);
    if (!model || entry == nullptr || *entry != model) {
        return;
    }
    if (mIdMap.contains(model->id())) {
        debugLog("[QVModelController] id %u of a stored model is taken; it stays stored under %u",
                 model->id(), oldId);
        return;
    }
    mIdMap.erase(oldId);
    mIdMap.insert(model->id(), model);
    modelChanged(model);
}

void QVModelController::notifyModelChanged(const QVModel::Pointer& model) {
    if (hasModel(model)) {
        modelChanged(model);
    }
}

void QVModelController::notifyAttributeChanged(QVBaseAttribute* attribute, int kind) {
    // Kind 2 is no change kind of this layer and never reaches the store.
    if (attribute == nullptr || kind == 2 || attribute->owner() == nullptr) {
        return;
    }
    if (getModel(attribute->owner()->id())) {
        attributeChanged(attribute, kind);
    }
}

void QVModelController::modelChanged(const QVModel::Pointer&) {
    mDirty = true;
}

void QVModelController::attributeChanged(QVBaseAttribute*, int) {
    mDirty = true;
}

// Children first, each with its own subtree, then the linked models.
void QVModelController::modelAdded(const QVModel::Pointer& model) {
    mDirty = true;
    // The loop walks a copy, so changes to the model's children during the recursion do not
    // disturb it.
    const QVModel::List children = model->children();
    for (const QVModel::Pointer& child : children) {
        addModel(child, kAppend);
    }
    for (const QVBaseAttribute* attribute : model->attributes()) {
        addModel(linkedModelStoredWithOwner(*attribute), kAppend);
    }
}

// A child with two stored parents stays when the first is removed and goes when the second
// follows.
bool QVModelController::isHeldByOtherStoredParent(const QVModel& child, const QVModel& leaving) const {
    const QVModel::List parents = child.parents();
    return std::any_of(parents.begin(), parents.end(), [&](const QVModel::Pointer& parent) {
        return parent.get() != &leaving && hasModel(parent);
    });
}

// A child that another stored parent holds stays, and so do sprite containers.
void QVModelController::modelRemoved(const QVModel::Pointer& model) {
    mDirty = true;
    const QVModel::List children = model->children();
    for (const QVModel::Pointer& child : children) {
        if (child && !isHeldByOtherStoredParent(*child, *model)) {
            removeModel(child);
        }
    }
    for (const QVBaseAttribute* attribute : model->attributes()) {
        removeModel(ownedLinkedModel(*attribute));
    }
}

void QVModelController::reset() {
    QVModelGeneralSettings::endLoading();
    resetStore();
}

void QVModelController::resetForLoading() {
    // Must precede resetStore, which drops the settings instance that stays readable during
    // loading.
    QVModelGeneralSettings::beginLoading();
    resetStore();
}

void QVModelController::resetStore() {
    mTypeMap.clear();
    QVModelIdMap released;
    // The swap empties mIdMap at once but keeps its references until this method returns. Models
    // released then meet an empty store and a counter already back at 0, not a map that is half
    // cleared.
    released.swap(mIdMap);
    QVModelGeneralSettings::destroyInstance();
    mLastError.clear();
    mLoadFailed = false;
    mDirty = false;
    mIdCounter = 0;
    mLoadState.rewind();
    cocos2d::CCPoolManager::sharedPoolManager()->finalize();
}

unsigned char* QVModelController::readFile(const std::string& path, uint64_t& size) const {
    unsigned long length = 0;
    unsigned char* buffer = cocos2d::CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &length);
    // An empty file can give a buffer yet leaves size as it was, so the caller sets it to 0
    // beforehand.
    if (buffer != nullptr && length != 0) {
        size = length;
    }
    return buffer;
}
