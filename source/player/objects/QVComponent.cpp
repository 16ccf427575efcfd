#include "player/objects/QVComponent.h"

#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentMotor.h"
#include "player/objects/QVComponentMove.h"

#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelComponentSlide.h"

#include <utility>
#include <vector>

namespace {

template <class Kind>
QVComponent* make() {
    return new Kind();
}

// The component model classes in the order they are tried, each with the
// kind it makes; a kind not built yet makes none.
struct KindRow {
    QVTypeId typeId;
    QVComponent* (*make)();
};

const std::vector<KindRow>& kinds() {
    static const std::vector<KindRow> table = {
        {QVModelComponentMotor::staticTypeId(), make<QVComponentMotor>},
        {QVModelComponentIsoJump::staticTypeId(), nullptr},
        {QVModelComponentSlide::staticTypeId(), nullptr},
        {QVModelComponentMove::staticTypeId(), make<QVComponentMove>},
        {QVModelComponentRotationMapper::staticTypeId(), nullptr},
        {QVModelComponentHealth::staticTypeId(), make<QVComponentHealth>},
    };
    return table;
}

} // namespace

QVComponent* QVComponent::create(const std::shared_ptr<QVModel>& model) {
    if (!model) return nullptr;
    for (const KindRow& row : kinds()) {
        if (model->typeId() != row.typeId) continue;
        if (!row.make) return nullptr;
        QVComponent* component = row.make();
        component->setModel(std::static_pointer_cast<QVModelComponent>(model));
        return component;
    }
    return nullptr;
}

QVComponent::QVComponent() = default;

QVComponent::~QVComponent() = default;

void QVComponent::update(float) {}

void QVComponent::setModel(std::shared_ptr<QVModelComponent> model) { mModel = std::move(model); }

void QVComponent::setOwner(QVPObjectAsset* owner) { mOwner = owner; }

void QVComponent::ownerStateChanged() {}

void QVComponent::reset() {}

void QVComponent::setActive(bool active) { mActive = active; }

bool QVComponent::isActive() const { return mActive; }
