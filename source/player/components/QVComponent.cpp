/*
 * Holds a component's model, owner and active flag, and gives update, ownerStateChanged and reset
 * empty bodies. A caller of create has to test for null before using the result.
 */
#include "player/components/QVComponent.h"

#include "model/objects/QVModelComponent.h"

#include <utility>

// No kind of component is built yet: every model makes none.
QVComponent* QVComponent::create(const std::shared_ptr<QVModel>&) { return nullptr; }

QVComponent::QVComponent() = default;

QVComponent::~QVComponent() = default;

void QVComponent::update(float) {}

void QVComponent::setModel(std::shared_ptr<QVModelComponent> model) { mModel = std::move(model); }

void QVComponent::setOwner(QVPObjectAsset* owner) { mOwner = owner; }

void QVComponent::ownerStateChanged() {}

void QVComponent::reset() {}

// Only stores the flag: update here does not look at it.
void QVComponent::setActive(bool active) { mActive = active; }

bool QVComponent::isActive() const { return mActive; }
