#pragma once

#include "model/QVModel.h"
#include "model/game/QVChildList.h"

#include <memory>
#include <string>
#include <vector>

// A model that keeps, beside its children, the ordered list of the children
// that Select takes as frames. The child hooks keep the list in step; a copy
// starts with an empty list, which its copied children refill. Base is the
// model class it extends.
template <class Frame, std::shared_ptr<Frame> (*Select)(const QVModel::Pointer&), class Base = QVModel>
class QVFramedModel : public Base {
public:
    using Frames = typename QVChildList<Frame, Select>::List;

    explicit QVFramedModel(const std::string& name) : Base(name) {}
    QVFramedModel(const QVFramedModel& source) : Base(source) {}

    const Frames& frames() const { return mFrames.list(); }

    void childAdded(const QVModel::Pointer& child) override {
        Base::childAdded(child);
        mFrames.add(child);
    }
    void childRemoved(const QVModel::Pointer& child) override {
        Base::childRemoved(child);
        mFrames.remove(child);
    }
    void childrenCleared() override {
        Base::childrenCleared();
        mFrames.clear();
    }

protected:
    // The whole list; the model has no frames from then on.
    Frames takeFrames() { return mFrames.take(); }

private:
    QVChildList<Frame, Select> mFrames;
};
