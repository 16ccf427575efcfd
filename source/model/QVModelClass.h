#pragma once

#include "model/QVModel.h"

#include <cstddef>
#include <memory>
#include <string>

// The identity, the creators and the clone of a model class, written once.
// Self names itself with `static constexpr const char* kClassName` (and, when
// it has a creator, `kDefaultName`) and has a constructor by name and a copy
// constructor. Parent is the class Self derives from; a generated attribute
// base between them adds no identity of its own.
template <class Self, class Parent>
class QVModelClass : public Parent {
public:
    using Parent::Parent;

    static QVTypeId staticTypeId() { return qvTypeIdOf<Self>(); }
    QVTypeId typeId() const override { return staticTypeId(); }
    std::string className() const override { return Self::kClassName; }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || Parent::isKindOf(typeId); }

    // A new model with the class's default name or with that name, not
    // stored anywhere.
    static std::shared_ptr<Self> create() { return createNamed(Self::kDefaultName); }
    // Its attribute list is sized for as many attributes as the class's last
    // model made on this thread had.
    static std::shared_ptr<Self> createNamed(const std::string& name) {
        static thread_local std::size_t attributeCount = 0;
        QVModel::expectAttributes(attributeCount);
        std::shared_ptr<Self> model = wrap(std::make_shared<Self>(name));
        attributeCount = model->attributes().size();
        return model;
    }
    static std::shared_ptr<Self> createCopy(const Self& source) { return wrap(std::make_shared<Self>(source)); }

    // A copy with a new id; registered when asked and the source is stored;
    // the children follow, cloned when deep, always registered and notified.
    QVModel::Pointer clone(bool deep, bool registerClone) override {
        std::shared_ptr<Self> copy = cloneWithoutChildren(registerClone);
        copy->copyChildren(*this, deep, true, false);
        return copy;
    }

protected:
    QVModelClass(const QVModelClass& source) : Parent(source) {}

    // A copy with a new id and no children, registered as clone says.
    std::shared_ptr<Self> cloneWithoutChildren(bool registerClone) const {
        std::shared_ptr<Self> copy = createCopy(static_cast<const Self&>(*this));
        if (registerClone) {
            copy->registerIfSourceRegistered(*this);
        }
        return copy;
    }

private:
    // One allocation holds the model and its count, which a look-up by id
    // then finds next to the model.
    static std::shared_ptr<Self> wrap(std::shared_ptr<Self> shared) {
        shared->setWeakSelf(shared);
        return shared;
    }
};
