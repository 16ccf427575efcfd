#include "model/objects/QVModelLinker.h"

#include "model/objects/QVModelObject.h"

#include <unordered_set>

void QVBaseModelLinker::setObjects(const std::shared_ptr<QVModelObject>& a, const std::shared_ptr<QVModelObject>& b,
                                   bool silent) {
    mObjectA->setValue(a, true);
    mObjectB->setValue(b, true);
    if (!silent) {
        notifyModelChanged();
    }
}

namespace {

using Linkers = std::vector<std::shared_ptr<QVModelLinker>>;

// Gathers linkers, each once, and the models already walked.
class LinkerCollection {
public:
    // The linkers among the owners of the model's referencing attributes;
    // with recursion the objects they join are walked in turn.
    void walk(const QVModel::Pointer& model, bool recursive) {
        if (!model || !mVisited.insert(model.get()).second) {
            return;
        }
        for (const QVBaseAttribute* attribute : model->referencingAttributes()) {
            const std::shared_ptr<QVModelLinker> linker = castModelKindOf<QVModelLinker>(ownerOf(*attribute));
            if (linker && add(linker) && recursive) {
                walk(linker->getObjectA(), true);
                walk(linker->getObjectB(), true);
            }
        }
    }

    const Linkers& linkers() const { return mLinkers; }

private:
    static QVModel::Pointer ownerOf(const QVBaseAttribute& attribute) {
        return attribute.owner() != nullptr ? attribute.owner()->sharedFromThis() : nullptr;
    }

    bool add(const std::shared_ptr<QVModelLinker>& linker) {
        if (!mFound.insert(linker.get()).second) {
            return false;
        }
        mLinkers.push_back(linker);
        return true;
    }

    std::unordered_set<const QVModel*> mVisited;
    std::unordered_set<const QVModel*> mFound;
    Linkers mLinkers;
};

} // namespace

Linkers collectModelLinkers(const QVModel::Pointer& model, bool recursive) {
    LinkerCollection collection;
    collection.walk(model, recursive);
    return collection.linkers();
}
