#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <string>
#include <vector>

class QVModelLinker;

// A revolute joint between two placed objects, with a motor that runs at
// "Speed" or, when "Button Activated", follows the motor actions.
class QVBaseModelLinker : public QVModel {
public:
    explicit QVBaseModelLinker(const std::string& name) : QVModel(name) {}
    QVBaseModelLinker(const QVBaseModelLinker& source) : QVModel(source) {}

    std::shared_ptr<QVModelObject> getObjectA() const { return mObjectA->value(); }
    std::shared_ptr<QVModelObject> getObjectB() const { return mObjectB->value(); }
    float getSpeed() const { return mSpeed->value(); }
    float getTorque() const { return mTorque->value(); }
    bool isButtonActivated() const { return mButtonActivated->value(); }
    // Links both objects, then notifies once unless silent.
    void setObjects(const std::shared_ptr<QVModelObject>& a, const std::shared_ptr<QVModelObject>& b,
                    bool silent = false);

private:
    QVAttributeSlot<QVAttributeObject> mObjectA{this, "Object A"};
    QVAttributeSlot<QVAttributeObject> mObjectB{this, "Object B"};
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed"};
    QVAttributeSlot<QVAttributeFloat> mTorque{this, "Torque", qvDefault(200.0f)};
    QVAttributeSlot<QVAttributeBool> mButtonActivated{this, "Button Activated"};
};

class QVModelLinker : public QVModelClass<QVModelLinker, QVBaseModelLinker> {
public:
    static constexpr const char* kClassName = "QVModelLinker";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

// The linkers whose object links point at the model, each once, in the order
// found; recursive: also those of every object joined to it through linkers.
std::vector<std::shared_ptr<QVModelLinker>> collectModelLinkers(const QVModel::Pointer& model, bool recursive);
