#include "player/screens/QVPScreenController.h"

#include "model/store/QVModelController.h"

class QVModelLevelSection;
class QVModelScreenScene;

namespace {

// The section's world: its first parent of exactly the world-scene class.
QVModel::Pointer worldOf(const QVModel& section) {
    for (const QVModel::Pointer& parent : section.parents()) {
        if (parent->typeId() == qvTypeIdOf<QVModelScreenScene>()) {
            return parent;
        }
    }
    return nullptr;
}

}  // namespace

QVPScreenController& QVPScreenController::shared() {
    static QVPScreenController controller;
    return controller;
}

int QVPScreenController::getNextSectionId(int sectionId) const {
    if (sectionId == 0) {
        return 0;
    }
    const QVModel::List sections = QVModelController::shared().getModelsOfType(qvTypeIdOf<QVModelLevelSection>());
    bool passed = false;
    QVModel::Pointer world;
    for (const QVModel::Pointer& section : sections) {
        if (passed && section->hasParent(world)) {
            return section->id() >= 1 && section->id() <= INT32_MAX ? static_cast<int>(section->id()) : 0;
        }
        if (!passed && section->id() == static_cast<uint32_t>(sectionId)) {
            passed = true;
            world = worldOf(*section);
        }
    }
    return 0;
}
