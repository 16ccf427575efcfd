#pragma once

#include "model/QVTypeId.h"

#include <string>

class QVBaseAttribute;
class QVModel;

// The identity and the three clone operations of an attribute class, written
// once: Self names itself with `static constexpr const char* kClassName` and
// has a copy constructor (name, owner, source). Parent's constructors are
// inherited, so Self builds on them as on its direct base.
template <class Self, class Parent>
class QVAttributeClass : public Parent {
public:
    using Parent::Parent;

    static QVTypeId staticTypeId() { return qvTypeIdOf<Self>(); }
    QVTypeId typeId() const override { return staticTypeId(); }
    std::string className() const override { return Self::kClassName; }

    QVBaseAttribute* clone(const std::string& name, QVModel* owner) const override {
        return new Self(name, owner, static_cast<const Self&>(*this));
    }
    QVBaseAttribute* cloneIntoModel(QVModel* owner) const override { return clone(this->name(), owner); }
    QVBaseAttribute* cloneWithName(const std::string& name) const override { return clone(name, this->owner()); }
};
