#pragma once

#include "model/QVModel.h"

#include "CCDictionary.h"

#include <cstdint>

class QVBaseAttribute;
class QVPackMap;

// The model that a model-link attribute points at. The link keeps the
// attribute in the linked model's referencing attributes while it lasts, and
// stores the model as its id under "value" in the connections records.
class QVModelLink {
public:
    // The most deep clones of linked models inside one another. A chain of
    // links is copied that far and shares the rest, so a long chain from a
    // package cannot exhaust the stack.
    static constexpr int kMaxCloneNesting = 16;

    explicit QVModelLink(QVBaseAttribute* attribute) : mAttribute(attribute) {}
    ~QVModelLink();
    QVModelLink(const QVModelLink&) = delete;
    QVModelLink& operator=(const QVModelLink&) = delete;

    const QVModel::Pointer& model() const { return mModel; }
    // Moves the back reference; false when that model is linked already.
    bool set(const QVModel::Pointer& model);
    // Unlinks the model, releasing it through QVModel::release.
    void drop();
    // Links a deep clone of the linked model instead, so that each copy of an
    // owner has a model of its own. A model linked from within its own clone
    // stays shared, which ends what would otherwise be an endless copy, and
    // so does one kMaxCloneNesting clones deep.
    void relinkToDeepClone();

    void registerKeys() const;
    void pack(QVPackMap& map) const;
    void save(cocos2d::CCDictionary* dictionary) const;
    // The stored id; false when the record has none.
    static bool readId(const QVPackMap& map, uint32_t& id);
    static bool readId(const cocos2d::CCDictionary* dictionary, uint32_t& id);

private:
    QVBaseAttribute* mAttribute;
    QVModel::Pointer mModel;
};
