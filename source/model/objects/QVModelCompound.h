#pragma once

#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"

#include <string>

class QVModelComponent;

// The child when it is a behaviour component, else empty.
inline QVModel::Pointer qvComponentChild(const QVModel::Pointer& child) {
    return child && child->isKindOf(qvTypeIdOf<QVModelComponent>()) ? child : nullptr;
}

// A model that keeps, beside its children, the ordered list of its behaviour
// component children, kept in step by the child hooks.
class QVBaseModelCompound : public QVFramedModel<QVModel, qvComponentChild> {
public:
    explicit QVBaseModelCompound(const std::string& name) : QVFramedModel(name) {}
    QVBaseModelCompound(const QVBaseModelCompound& source) : QVFramedModel(source) {}

    const Frames& components() const { return frames(); }
};

class QVModelCompound : public QVModelClass<QVModelCompound, QVBaseModelCompound> {
public:
    static constexpr const char* kClassName = "QVModelCompound";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
