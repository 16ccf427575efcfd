#pragma once

#include "model/QVModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A model that keeps, beside its children, the ordered list of the children
// that Select takes as frames. The child hooks keep the list in step; a copy
// starts with an empty list, which its copied children refill. Base is the
// model class it extends.
template <class Frame, std::shared_ptr<Frame> (*Select)(const QVModel::Pointer&), class Base = QVModel>
class QVFramedModel : public Base {
public:
    using Frames = std::vector<std::shared_ptr<Frame>>;

    explicit QVFramedModel(const std::string& name) : Base(name) {}
    QVFramedModel(const QVFramedModel& source) : Base(source) {}

    const Frames& frames() const { return mFrames; }

    void childAdded(const QVModel::Pointer& child) override {
        Base::childAdded(child);
        if (std::shared_ptr<Frame> frame = Select(child)) {
            mFrames.push_back(std::move(frame));
        }
    }
    void childRemoved(const QVModel::Pointer& child) override {
        Base::childRemoved(child);
        const auto found = std::find(mFrames.begin(), mFrames.end(), child);
        if (found != mFrames.end()) {
            mFrames.erase(found);
        }
    }
    void childrenCleared() override {
        Base::childrenCleared();
        mFrames.clear();
    }

protected:
    // The whole list; the model has no frames from then on.
    Frames takeFrames() { return std::exchange(mFrames, Frames()); }

private:
    Frames mFrames;
};
