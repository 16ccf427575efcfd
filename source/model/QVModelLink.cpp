/*
 * Keeps a link and its target in step: when mModel changes, the attribute leaves the old model's
 * referencing list and joins the new one's. Storage carries only the target's id, so readId yields
 * a number and finding the model is left to the caller. For deep copies, a per-thread stack of the
 * models being cloned ends cycles and limits long chains.
 */
#include "model/QVModelLink.h"

#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"

#include <algorithm>
#include <vector>

namespace {

const char* const kValueKey = "value";
const QVKeyConstant kValueKeyId{kValueKey};

// The models whose deep clone a link is making on this thread, outermost first.
class CloningModels {
public:
    explicit CloningModels(const QVModel* model) { models().push_back(model); }
    ~CloningModels() { models().pop_back(); }
    CloningModels(const CloningModels&) = delete;
    CloningModels& operator=(const CloningModels&) = delete;

    static bool isFull() { return models().size() >= static_cast<size_t>(QVModelLink::kMaxCloneNesting); }

    static bool contains(const QVModel* model) {
        const std::vector<const QVModel*>& cloning = models();
        return std::find(cloning.begin(), cloning.end(), model) != cloning.end();
    }

private:
    static std::vector<const QVModel*>& models() {
        static thread_local std::vector<const QVModel*> cloning;
        return cloning;
    }
};

} // namespace

// The linked model goes through QVModel::release: a chain of links that each
// hold the next is freed one model after another.
QVModelLink::~QVModelLink() { drop(); }

void QVModelLink::drop() {
    if (mModel) {
        // The back reference goes first, while mModel still keeps the model alive; the release
        // after it may destroy the model.
        mModel->removeReferencingAttribute(mAttribute);
        QVModel::release(std::move(mModel));
    }
}

// An empty pointer unlinks; setting empty on an empty link returns false like any other repeat.
bool QVModelLink::set(const QVModel::Pointer& model) {
    if (model == mModel) {
        return false;
    }
    if (mModel) {
        mModel->removeReferencingAttribute(mAttribute);
    }
    mModel = model;
    if (mModel) {
        mModel->addReferencingAttribute(mAttribute);
    }
    return true;
}

void QVModelLink::relinkToDeepClone() {
    if (!mModel || CloningModels::isFull() || CloningModels::contains(mModel.get())) {
        return;
    }
    // Declared outside the block so that the clone outlives the stack entry, which is popped
    // before set runs. While A is being cloned, a link reached inside that points at A finds it on
    // the stack and keeps the original A.
    QVModel::Pointer copy;
    {
        const CloningModels cloning(mModel.get());
        copy = mModel->clone(true, true);
    }
    set(copy);
}

void QVModelLink::registerKeys() const {
    if (mModel) {
        QVKeyDictionary::registerKey(kValueKey);
    }
}

void QVModelLink::pack(QVPackMap& map) const {
    if (mModel) {
        map.packUInt(kValueKey, mModel->id());
    }
}

void QVModelLink::save(cocos2d::CCDictionary* dictionary) const {
    if (mModel) {
        dictionary->setObject(cocos2d::CCString::createWithFormat("%u", mModel->id()), kValueKey);
    }
}

bool QVModelLink::readId(const QVPackMap& map, uint32_t& id) {
    return map.getUInt(kValueKeyId, id);
}

// Leaves id untouched when the text is missing or empty, so callers must test the result first.
bool QVModelLink::readId(const cocos2d::CCDictionary* dictionary, uint32_t& id) {
    const cocos2d::CCString* text = nonEmptyDictionaryText(dictionary, kValueKey);
    if (text != nullptr) {
        id = text->uintValue();
    }
    return text != nullptr;
}
