#pragma once

#include "model/QVModelClass.h"

// A test model that answers as class Tag, and as Parent's kinds besides: it
// stands in for a model class that the test does not need whole.
template <class Tag, class Parent = QVModel>
class StandIn : public QVModelClass<StandIn<Tag, Parent>, Parent> {
public:
    static constexpr const char* kClassName = "StandIn";
    static constexpr const char* kDefaultName = "";

    using QVModelClass<StandIn, Parent>::QVModelClass;
    QVTypeId typeId() const override { return qvTypeIdOf<Tag>(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == qvTypeIdOf<Tag>() || Parent::isKindOf(typeId); }
};
