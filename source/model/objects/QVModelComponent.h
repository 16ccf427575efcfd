#pragma once

#include "model/QVModelClass.h"

#include <memory>

class QVModelSpriteContainer;

// The base of every behaviour component: a child of the asset, object or world
// scene whose behaviour it tunes.
class QVModelComponent : public QVModelClass<QVModelComponent, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelComponent";

    using QVModelClass::QVModelClass;
    QVModelComponent(const QVModelComponent& source) : QVModelClass(source) {}

    // The image of the component's "Animation", for the kinds that have one.
    virtual std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const { return nullptr; }
};
