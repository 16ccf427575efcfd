#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"

#include <string>

class QVModelObject;

// The child when it is an object model (an image object), else empty.
inline QVModel::Pointer qvObjectFrame(const QVModel::Pointer& child) {
    return child && child->isKindOf(qvTypeIdOf<QVModelObject>()) ? child : nullptr;
}

// An animation of an asset: its image object children, played with a speed,
// a duration in seconds and a loop flag.
class QVBaseModelAnimation : public QVFramedModel<QVModel, qvObjectFrame> {
public:
    explicit QVBaseModelAnimation(const std::string& name) : QVFramedModel(name) {}
    QVBaseModelAnimation(const QVBaseModelAnimation& source) : QVFramedModel(source) {}

    float getSpeed() const { return mSpeed->value(); }
    float getDuration() const { return mDuration->value(); }
    // Kept in the range, not a number giving its minimum; notifies when it changes.
    void setDuration(float seconds);
    // Notifies when the flag changes.
    void setLoop(bool loop) { mLoop->setValue(loop); }
    bool isLoop() const { return mLoop->value(); }
    // Frame number index, or empty past the last frame.
    QVModel::Pointer frameAt(unsigned index) const;
    // Removes every frame from the children, each removal with its own notice.
    void removeAllFrames();

private:
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mDuration{this, "Duration"};
    QVAttributeSlot<QVAttributeBool> mLoop{this, "Loop", qvDefault(true)};
};

class QVModelAnimation : public QVModelClass<QVModelAnimation, QVBaseModelAnimation> {
public:
    static constexpr const char* kClassName = "QVModelAnimation";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};
