#pragma once

#include "model/QVBaseAttributeModel.h"

class QVModelPolygon;

// A collision shape; circles are polygons too. Each copy owns a deep clone of
// the shape.
class QVBaseAttributeShape : public QVBaseAttributeModel<QVModelPolygon> {
public:
    QVBaseAttributeShape(const std::string& name, QVModel* owner, uint32_t flags = 0)
        : QVBaseAttributeModel(name, owner, flags) {}
    QVBaseAttributeShape(const std::string& name, QVModel* owner, const QVBaseAttributeShape& source)
        : QVBaseAttributeModel(name, owner, source) {
        mLink.relinkToDeepClone();
    }
};

class QVAttributeShape : public QVAttributeClass<QVAttributeShape, QVBaseAttributeShape> {
public:
    static constexpr const char* kClassName = "QVAttributeShape";

    using QVAttributeClass::QVAttributeClass;
};
