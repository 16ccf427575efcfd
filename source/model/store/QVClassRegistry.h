#pragma once

#include "model/QVModel.h"

#include <string>
#include <unordered_map>
#include <vector>

// Class name to creator, with the fixed sequence in which the loader walks the
// game's classes. The sequence names every class of the game, also those that
// have no creator yet; a name without creator is not registered.
class QVClassRegistry {
public:
    using Creator = QVModel::Pointer (*)();

    QVClassRegistry() = default;
    explicit QVClassRegistry(std::vector<std::string> sequence) : mSequence(std::move(sequence)) {}

    // Keeps the first creator of a name.
    void registerClass(const std::string& name, Creator creator) { mCreators.emplace(name, creator); }
    // Exact, case-sensitive; null when the name is not registered.
    Creator find(const std::string& name) const;
    const std::vector<std::string>& sequence() const { return mSequence; }

private:
    std::unordered_map<std::string, Creator> mCreators;
    std::vector<std::string> mSequence;
};

// The creator of model class T as a registry entry.
template <class T> QVModel::Pointer qvCreateModel() {
    return T::create();
}
