#pragma once

#include "model/QVModel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A model that keeps, beside its children, the ordered list of the children
// that Select takes as frames. The child hooks keep the list in step; a copy
// starts with an empty list, which its copied children refill.
template <class Frame, std::shared_ptr<Frame> (*Select)(const QVModel::Pointer&)>
class QVFramedModel : public QVModel {
public:
    using Frames = std::vector<std::shared_ptr<Frame>>;

    explicit QVFramedModel(const std::string& name) : QVModel(name) {}
    QVFramedModel(const QVFramedModel& source) : QVModel(source) {}

    const Frames& frames() const { return mFrames; }

    void childAdded(const Pointer& child) override {
        QVModel::childAdded(child);
        if (std::shared_ptr<Frame> frame = Select(child)) {
            mFrames.push_back(std::move(frame));
        }
    }
    void childRemoved(const Pointer& child) override {
        QVModel::childRemoved(child);
        const auto found = std::find(mFrames.begin(), mFrames.end(), child);
        if (found != mFrames.end()) {
            mFrames.erase(found);
        }
    }
    void childrenCleared() override {
        QVModel::childrenCleared();
        mFrames.clear();
    }

protected:
    // The whole list; the model has no frames from then on.
    Frames takeFrames() { return std::exchange(mFrames, Frames()); }

private:
    Frames mFrames;
};
