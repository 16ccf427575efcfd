#include "model/objects/QVModelLinker.h"

#include "model/objects/QVModelObject.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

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
    // with recursion the objects they join are walked in turn, depth first,
    // on a stack of its own so that a long chain cannot overflow the call stack.
    void walk(const QVModel::Pointer& model, bool recursive) {
        std::vector<Step> steps{{model}};
        while (!steps.empty()) {
            Step& step = steps.back();
            if (!step.started && !enter(step)) {
                steps.pop_back();
                continue;
            }
            const std::vector<QVBaseAttribute*>& attributes = step.model->referencingAttributes();
            if (step.next == attributes.size()) {
                steps.pop_back();
                continue;
            }
            const std::shared_ptr<QVModelLinker> linker =
                castModelKindOf<QVModelLinker>(ownerOf(*attributes[step.next++]));
            if (linker && add(linker) && recursive) {
                steps.push_back({linker->getObjectB()});
                steps.push_back({linker->getObjectA()});
            }
        }
    }

    const Linkers& linkers() const { return mLinkers; }

private:
    // A model to walk and the next of its referencing attributes to look at.
    struct Step {
        QVModel::Pointer model;
        size_t next = 0;
        bool started = false;
    };

    // Starts walking the step's model unless it is empty or already walked.
    bool enter(Step& step) {
        step.started = step.model && mVisited.insert(step.model.get()).second;
        return step.started;
    }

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
