#pragma once

#include "model/QVModel.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// An ordered list of some of a model's children, kept in step by the model's
// child hooks; Select takes a child into the list or answers empty.
template <class T, std::shared_ptr<T> (*Select)(const QVModel::Pointer&)>
class QVChildList {
public:
    using List = std::vector<std::shared_ptr<T>>;

    const List& list() const { return mList; }

    void add(const QVModel::Pointer& child) {
        if (std::shared_ptr<T> selected = Select(child)) {
            mList.push_back(std::move(selected));
        }
    }
    // Erases the first entry that is the child; nothing when it is not there.
    void remove(const QVModel::Pointer& child) {
        const auto found = std::find(mList.begin(), mList.end(), child);
        if (found != mList.end()) {
            mList.erase(found);
        }
    }
    void clear() { mList.clear(); }
    // The whole list, leaving it empty.
    List take() { return std::exchange(mList, List()); }

private:
    List mList;
};
