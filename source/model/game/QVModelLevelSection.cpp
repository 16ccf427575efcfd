/*
 * Deep-copies a level section so that references inside the copy lead to copied children, and
 * reads the section's cooldown and objects within bounds. A clone starts without children; they
 * are then brought over in three passes: everything but linkers is cloned, the cloned groups are
 * filled, and the linkers are cloned last. The first pass fills the map from source child to clone
 * that the other two look up, so the order of the passes matters.
 */
#include "model/game/QVModelLevelSection.h"

#include "model/QVSaturate.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectGroup.h"

#include <unordered_map>

namespace {

// Source child to its clone, by identity.
using CloneMap = std::unordered_map<const QVModel*, QVModel::Pointer>;

QVModel::Pointer cloneOf(const CloneMap& clones, const QVModel::Pointer& source) {
    const auto found = clones.find(source.get());
    return found == clones.end() ? nullptr : found->second;
}

bool isExactly(const QVModel::Pointer& model, QVTypeId typeId) {
    return model->typeId() == typeId;
}

// The group's clone holds no children of its own: it gets the clone of each
// child that the section cloned, and the child itself otherwise.
void fillGroupClone(const QVModel& group, QVModel& groupClone, const CloneMap& clones) {
    for (const QVModel::Pointer& child : group.children()) {
        const QVModel::Pointer clone = cloneOf(clones, child);
        groupClone.addChild(clone ? clone : child, true);
    }
}

} // namespace

QVBaseModelLevelSection::QVBaseModelLevelSection(const std::string& name) : QVFramedModel(name) {
    mEndDistance->setValue(-1.0f, true);
}

int QVBaseModelLevelSection::getPlayCooldown() const {
    return qvSaturate<int>(mPlayCooldown->value());
}

std::shared_ptr<QVModelObject> QVBaseModelLevelSection::objectAt(unsigned index) const {
    // A negative index converts to a large unsigned value, so it gives null as well.
    return index < objects().size() ? objects()[index] : nullptr;
}

QVModel::Pointer QVModelLevelSection::clone(bool deep, bool registerClone) {
    std::shared_ptr<QVModelLevelSection> copy = cloneWithoutChildren(registerClone);
    copy->copyChildrenRemapped(*this, deep, registerClone);
    return copy;
}

void QVModelLevelSection::copyChildrenRemapped(const QVModelLevelSection& source, bool deep, bool registerClones) {
    // Clearing comes before the source is read, so the source must be another section: given
    // itself, it would have no children left to copy.
    clearChildren(true);
    const List children = source.children();
    if (!deep) {
        for (const Pointer& child : children) {
            addChild(child, true);
        }
        return;
    }
    CloneMap clones;
    for (const Pointer& child : children) {
        // Linkers wait for the last pass, because an object they join may come later in the list.
        if (!isExactly(child, QVModelLinker::staticTypeId())) {
            const Pointer clone = child->clone(true, registerClones);
            addChild(clone, true);
            clones.emplace(child.get(), clone);
        }
    }
    // A group can precede its members in the list, so filling starts only when the map is
    // complete. The lookup of the group itself finds the entry made above.
    for (const Pointer& child : children) {
        if (isExactly(child, QVModelObjectGroup::staticTypeId())) {
            fillGroupClone(*child, *cloneOf(clones, child), clones);
        }
    }
    for (const std::shared_ptr<QVModelLinker>& linker : source.childrenOfType<QVModelLinker>()) {
        // Both ends are looked up by the address of the source object, so a linker clone never
        // ties a cloned object to a source one.
        const auto objectA = castModelKindOf<QVModelObject>(cloneOf(clones, linker->getObjectA()));
        const auto objectB = castModelKindOf<QVModelObject>(cloneOf(clones, linker->getObjectB()));
        if (objectA && objectB) {
            const auto linkerClone = std::static_pointer_cast<QVModelLinker>(linker->clone(true, registerClones));
            linkerClone->setObjects(objectA, objectB, true);
            addChild(linkerClone, true);
        }
    }
}
