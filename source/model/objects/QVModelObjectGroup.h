#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObject.h"

#include <cstdint>
#include <string>

// A layer of a world whose child objects the runtime keeps in depth order,
// sorted along one axis when "Auto Depth Sorting" is on. It counts its
// character children.
class QVBaseModelObjectGroup : public QVModelObject {
public:
    explicit QVBaseModelObjectGroup(const std::string& name) : QVModelObject(name) {}
    // The copy counts afresh.
    QVBaseModelObjectGroup(const QVBaseModelObjectGroup& source) : QVModelObject(source) {}

    void childAdded(const Pointer& child) override;
    void childRemoved(const Pointer& child) override;
    void childrenCleared() override;

    bool isAutoDepthSorting() const { return mAutoDepthSorting->value(); }
    // "gAxisX": the runtime sorts by the y positions, any other text by x.
    const std::string& getSortDirection() const { return mSortDirection->value(); }
    // "gSortAsc": the larger position first (drawn behind), any other text
    // the smaller first.
    const std::string& getSortOrder() const { return mSortOrder->value(); }
    // The direct children that are exactly character objects.
    uint32_t getCharacterCount() const { return mCharacterCount; }

private:
    QVAttributeSlot<QVAttributeBool> mAutoDepthSorting{this, "Auto Depth Sorting"};
    QVAttributeSlot<QVAttributeStringList> mSortDirection{this, "Sort Direction"};
    QVAttributeSlot<QVAttributeStringList> mSortOrder{this, "Sort Order"};
    uint32_t mCharacterCount = 0;
};

class QVModelObjectGroup : public QVModelClass<QVModelObjectGroup, QVBaseModelObjectGroup> {
public:
    static constexpr const char* kClassName = "QVModelObjectGroup";
    static constexpr const char* kDefaultName = "My Group Layer";

    using QVModelClass::QVModelClass;

    // An empty layer with the same settings: the children are never copied.
    QVModel::Pointer clone(bool, bool registerClone) override { return cloneWithoutChildren(registerClone); }
};
