#pragma once

#include "model/QVModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The flags word of an attribute that a model declares with a slot.
struct QVAttributeFlags {
    uint32_t value;
};

// One attribute member of a model class, declared in the class body with a
// default member initializer:
//
//     QVAttributeSlot<QVAttributeFloat> mOpacity{this, "Opacity", qvDefault(1.0f)};
//     QVAttributeSlot<QVAttributeFloat> mSpawnRate{this, "Spawn Rate", QVAttributeFlags{1}};
//
// In the constructor by name it creates the attribute (appended to the model's
// list, so members come in declaration order) and runs the setup steps on it,
// in the order written. In the copy constructor, which must be written as
// `Class(const Class& source) : Parent(source) {}`, the same initializer binds
// it to the attribute of that name and exact class that the model copy already
// made (null when there is none); setup steps do not run there. A slot cannot
// be copied, so a defaulted copy constructor cannot keep the source's pointer.
template <class T>
class QVAttributeSlot {
public:
    // The name is a string literal.
    template <std::size_t N, class... Setup>
    QVAttributeSlot(QVModel* owner, const char (&name)[N], const Setup&... setup)
        : mAttribute(owner->isCopy() ? owner->attribute<T>(name) : set(new T(QVBaseAttribute::heldName(name), owner), setup...)) {}

    template <std::size_t N, class... Setup>
    QVAttributeSlot(QVModel* owner, const char (&name)[N], QVAttributeFlags flags, const Setup&... setup)
        : mAttribute(owner->isCopy() ? owner->attribute<T>(name) : set(new T(QVBaseAttribute::heldName(name), owner, flags.value), setup...)) {}

    QVAttributeSlot(const QVAttributeSlot&) = delete;
    QVAttributeSlot& operator=(const QVAttributeSlot&) = delete;

    // Binds again under another name, for a copy of a class that retitles an
    // inherited attribute.
    void rebind(const QVModel& owner, const std::string& name) { mAttribute = owner.attribute<T>(name); }
    // Retitles the attribute of a model made by name; a copy holds it under
    // the new title already, so the slot binds to it there.
    void retitle(const QVModel& owner, const std::string& title, bool silent) {
        if (owner.isCopy()) {
            rebind(owner, title);
        } else {
            mAttribute->setName(title, silent);
        }
    }

    T* get() const { return mAttribute; }
    T* operator->() const { return mAttribute; }
    T& operator*() const { return *mAttribute; }

private:
    template <class... Setup>
    static T* set(T* attribute, const Setup&... setup) {
        (setup(*attribute), ...);
        return attribute;
    }

    T* mAttribute;
};

// Setup steps: the default value, stored after clamping to the range and
// without a notice; the range; and leave to be empty.
template <class V>
auto qvDefault(V value) {
    return [value](auto& attribute) { attribute.setValue(value, true); };
}

// A sprite link whose images never go into a sprite atlas.
inline auto qvExcludedFromAtlas() {
    return [](auto& attribute) { attribute.setExcludedFromAtlas(true); };
}

// The variable value: a random spread or variance of the value.
template <class V>
auto qvVariableValue(V variableValue) {
    return [variableValue](auto& attribute) { attribute.setVariableValue(variableValue); };
}

template <class V>
auto qvRange(V minimum, V maximum) {
    return [minimum, maximum](auto& attribute) { attribute.setRange(minimum, maximum); };
}

// The range, with the value and the variable value moved into it, as when a
// model narrows the range of an attribute it has already set.
template <class V>
auto qvClampedRange(V minimum, V maximum) {
    return [minimum, maximum](auto& attribute) {
        attribute.setRange(minimum, maximum);
        attribute.setValue(attribute.value(), true);
        attribute.setVariableValue(std::min(std::max(attribute.variableValue(), minimum), maximum));
    };
}

inline auto qvMayBeEmpty() {
    return [](auto& attribute) { attribute.setMayBeEmpty(true); };
}

// Allowed to be empty, and empty until a value is loaded.
inline auto qvStartsEmpty() {
    return [](auto& attribute) {
        attribute.setMayBeEmpty(true);
        attribute.setEmpty(true, true);
    };
}

// Moves the attribute to that place of the owner's list, for an attribute
// that comes ahead of those its bases made.
inline auto qvAtIndex(int index) {
    return [index](auto& attribute) {
        QVModel* owner = attribute.owner();
        owner->removeAttribute(&attribute);
        owner->addAttribute(&attribute, index);
    };
}

// The connection kind, set without a notice: the ports of the screen graph.
inline auto qvConnection(int32_t type) {
    return [type](auto& attribute) { attribute.setConnectionType(type, true); };
}
