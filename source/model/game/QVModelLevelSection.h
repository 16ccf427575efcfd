#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/game/QVFramedModel.h"
#include "model/objects/QVModelObject.h"

#include <memory>
#include <string>
#include <vector>

// One piece of a world's level: whether the world starts with it, whether it
// is muted or played solo, the distance range in which it may be placed, its
// width, its cooldown in placements, and the objects placed in it. The
// cooldown counter and the placement distance are the world runtime's and are
// never saved; a copy starts with the source's.
class QVBaseModelLevelSection : public QVFramedModel<QVModelObject, castModelKindOf<QVModelObject>> {
public:
    using Objects = Frames;

    explicit QVBaseModelLevelSection(const std::string& name);
    QVBaseModelLevelSection(const QVBaseModelLevelSection& source)
        : QVFramedModel(source), mCooldownCounter(source.mCooldownCounter),
          mPlacementDistance(source.mPlacementDistance) {}
    // Clamped; notify only when the flag changes.
    virtual void setMuted(bool muted) { mMuted->setValue(muted); }
    virtual void setSolo(bool solo) { mSolo->setValue(solo); }

    bool isInitSection() const { return mInitSection->value(); }
    bool isMuted() const { return mMuted->value(); }
    bool isSolo() const { return mSolo->value(); }
    float getStartDistance() const { return mStartDistance->value(); }
    float getEndDistance() const { return mEndDistance->value(); }
    float getWidth() const { return mWidth->value(); }
    // Truncated toward zero.
    int getPlayCooldown() const;
    // The object children, in the order they were added.
    const Objects& objects() const { return frames(); }
    // Empty past the last object.
    std::shared_ptr<QVModelObject> objectAt(unsigned index) const;

    int getCooldownCounter() const { return mCooldownCounter; }
    void setCooldownCounter(int counter) { mCooldownCounter = counter; }
    float getPlacementDistance() const { return mPlacementDistance; }
    void setPlacementDistance(float distance) { mPlacementDistance = distance; }

private:
    QVAttributeSlot<QVAttributeBool> mInitSection{this, "Init Section"};
    QVAttributeSlot<QVAttributeBool> mMuted{this, "Muted"};
    QVAttributeSlot<QVAttributeBool> mSolo{this, "Solo"};
    QVAttributeSlot<QVAttributeFloat> mStartDistance{this, "Start Distance"};
    QVAttributeSlot<QVAttributeFloat> mEndDistance{this, "End Distance"};
    QVAttributeSlot<QVAttributeFloat> mWidth{this, "Width"};
    QVAttributeSlot<QVAttributeFloat> mPlayCooldown{this, "Play Cooldown"};

    int mCooldownCounter = 0;
    float mPlacementDistance = 0;
};

class QVModelLevelSection : public QVModelClass<QVModelLevelSection, QVBaseModelLevelSection> {
public:
    static constexpr const char* kClassName = "QVModelLevelSection";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;

    // A deep clone's group layers and linkers point at the cloned objects.
    QVModel::Pointer clone(bool deep, bool registerClone) override;
    // Replaces the children, silently, with the source's: shared when not
    // deep; else clones, with each group layer holding the clones of those of
    // its children that are the section's, and a clone of each linker whose
    // two objects were both cloned, after the rest. Other linkers are left out.
    void copyChildrenRemapped(const QVModelLevelSection& source, bool deep, bool registerClones);
};
