#pragma once

#include "model/QVBaseAttribute.h"
#include "model/QVMessagePackInterface.h"
#include "model/QVTypeId.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QVAttributeString;
class QVModelListener;

namespace cocos2d {
class CCDictionary;
}

// The base of every data model: an id, named attributes in order, child models
// held by shared pointers, parents known by weak pointers, and the model-link
// attributes that point at it. Models exist only inside shared pointers made by
// their creators, which set the weak self before anything else runs.
class QVModel : public QVMessagePackInterface {
public:
    using Pointer = std::shared_ptr<QVModel>;
    using List = std::vector<Pointer>;

    // The most models on one chain of children. An editor nests a handful;
    // the cap keeps every walk over children shallow.
    static constexpr int kMaxNesting = 64;

    // Takes the next id from the model controller and creates "Name".
    explicit QVModel(const std::string& name);
    // Takes a new id and copies every attribute of the source; children,
    // parents, listeners and back references are not copied.
    QVModel(const QVModel& source);
    QVModel& operator=(const QVModel&) = delete;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    void packConnections(QVPackMap& map) const override;
    void unpackConnections(const QVPackMap& map) override;
    virtual std::string className() const;
    virtual QVTypeId typeId() const;
    ~QVModel() override;
    // The dictionary form: text keys, texts as values, one dictionary per attribute.
    virtual void loadFromDictionary(const cocos2d::CCDictionary* dictionary);
    virtual void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary);
    // A new autoreleased dictionary each.
    virtual cocos2d::CCDictionary* saveToDictionary() const;
    virtual cocos2d::CCDictionary* saveConnectionsToDictionary() const;
    virtual void attributeChanged(QVBaseAttribute* attribute, int kind);
    // Inserts the source's children: with deep set as clones of them.
    virtual void copyChildren(const QVModel& source, bool deep, bool registerClones, bool silent);
    virtual Pointer clone(bool deep, bool registerClone) = 0;
    virtual bool isKindOf(QVTypeId typeId) const;
    virtual void childAdded(const Pointer& child);
    virtual void childRemoved(const Pointer& child);
    virtual void childrenCleared();

    static QVTypeId staticTypeId();
    // The number of attributes that the next model constructed by name on
    // this thread reserves room for; that construction takes it back to 0.
    static void expectAttributes(std::size_t count);

    void setWeakSelf(const Pointer& self);
    // Empty before setWeakSelf and while the model is destroyed.
    Pointer sharedFromThis() const { return mWeakSelf.lock(); }
    uint32_t id() const { return mId; }
    void setId(uint32_t id);
    const std::string& name() const;
    void setName(const std::string& name);
    // True for a model made by the copy constructor: its attribute members
    // bind to the copied attributes instead of creating them.
    bool isCopy() const { return mIsCopy; }

    void addAttribute(QVBaseAttribute* attribute, int index);
    void removeAttribute(QVBaseAttribute* attribute);
    QVBaseAttribute* attribute(const std::string& name) const;
    // The first attribute of that name, only when it is exactly of class T.
    template <class T>
    T* attribute(const std::string& name) const;
    int attributeIndex(const QVBaseAttribute* attribute) const;
    const std::vector<QVBaseAttribute*>& attributes() const { return mAttributes; }
    // The first output attribute of that name, or null.
    QVBaseAttribute* findOutput(const std::string& name) const;

    // The silent flag suppresses only the closing notifyModelChanged; the
    // child hooks always run. A general-settings model, a present child, the
    // model itself, its ancestors and a child that would nest deeper than
    // kMaxNesting are refused.
    void insertChild(const Pointer& child, int index, bool silent = false);
    void addChild(const Pointer& child, bool silent = false);
    void addParent(const Pointer& parent, bool silent = false);
    void removeChild(const Pointer& child, bool silent = false);
    void removeParent(const Pointer& parent, bool silent = false);
    void clearChildren(bool silent = false);
    bool hasChild(const Pointer& model) const;
    unsigned childIndex(const Pointer& model) const;
    const List& children() const { return mChildren; }
    List getChildren() const { return mChildren; }
    List parents() const;
    Pointer parent() const;
    bool hasParent(const Pointer& model) const;

    // Called by a link when it starts and stops pointing at this model.
    void addReferencingAttribute(QVBaseAttribute* attribute);
    void removeReferencingAttribute(QVBaseAttribute* attribute);
    const std::vector<QVBaseAttribute*>& referencingAttributes() const { return mReferencingAttributes; }

    void addListener(QVModelListener* listener);
    void removeListener(QVModelListener* listener);
    void notifyModelChanged();

    // Drops a reference. The models that this frees, and those that they
    // free in turn, are destroyed one after another, never one inside the
    // other, however long a chain of children and links holds them.
    static void release(Pointer&& model);
    // Drops the children and the linked models silently, so that models that
    // hold one another in a cycle can be freed.
    void detach();

    // Stores this model in the controller when the source is stored there.
    void registerIfSourceRegistered(const QVModel& source);

    template <class T>
    std::vector<std::shared_ptr<T>> childrenOfType() const;
    template <class T>
    std::vector<std::shared_ptr<T>> childrenKindOf() const;
    template <class T>
    std::shared_ptr<T> childOfType() const;
    template <class T>
    std::shared_ptr<T> parentOfType() const;

private:
    friend class QVBaseAttribute;

    // Appends an attribute under construction, which no list holds yet.
    void appendNewAttribute(QVBaseAttribute* attribute);
    // After any change of the attributes' names or order.
    void forgetKeyLayout() { mKeyLayout = 0; }
    void dropExpiredParents();
    bool isLinkedAsChild(const QVModel& child) const;
    void linkParent(const Pointer& parent);
    void addStoredChildren(const std::vector<uint32_t>& ids);
    template <class Write>
    void packAttributes(QVPackMap& map, Write write) const;
    struct AttributeKeyIds;
    const AttributeKeyIds& attributeKeyIds() const;
    template <class Read>
    void unpackAttributes(const QVPackMap& map, Read read);
    template <class Save>
    void saveAttributes(cocos2d::CCDictionary* dictionary, Save save) const;
    template <class Load>
    void loadAttributes(const cocos2d::CCDictionary* dictionary, Load load);
    bool canHoldAsChild(const QVModel& child) const;
    bool hasAncestor(const QVModel& model) const;
    struct Side;
    static const Side kAbove;
    static const Side kBelow;
    static void raiseLevels(QVModel& start, int level, const Side& side);
    static void remeasureLevels(QVModel& start, const Side& side);
    template <class Notice>
    void notifyListeners(Notice notice) const;
    template <class T, class Test>
    std::vector<std::shared_ptr<T>> childrenPassing(Test test) const;
    template <class T>
    static std::shared_ptr<T> firstOfType(const List& models);

    std::weak_ptr<QVModel> mWeakSelf;
    QVAttributeString* mNameAttribute = nullptr;
    uint32_t mId = 0;
    std::vector<QVBaseAttribute*> mAttributes;
    std::vector<std::weak_ptr<QVModel>> mParents;
    std::vector<QVBaseAttribute*> mReferencingAttributes;
    List mChildren;
    std::vector<QVModelListener*> mListeners;
    bool mIsCopy = false;
    // The most models on one chain of parents above and of children below
    // the model, itself included; kept exact through every link change,
    // except that the end of a parent leaves the levels above as they were.
    int mLevelsAbove = 1;
    int mLevelsBelow = 1;
    // The key layout of the class that this model's attributes were last
    // found to match, or 0.
    mutable uint64_t mKeyLayout = 0;
};

// The model as a T when its class is exactly T, else empty.
template <class T>
std::shared_ptr<T> castModel(const QVModel::Pointer& model) {
    return model && model->typeId() == T::staticTypeId() ? std::static_pointer_cast<T>(model) : nullptr;
}

// The model as a T when it is of kind T, else empty.
template <class T>
std::shared_ptr<T> castModelKindOf(const QVModel::Pointer& model) {
    return model && model->isKindOf(T::staticTypeId()) ? std::static_pointer_cast<T>(model) : nullptr;
}

template <class T>
T* QVModel::attribute(const std::string& name) const {
    QVBaseAttribute* found = attribute(name);
    return found != nullptr && found->typeId() == T::staticTypeId() ? static_cast<T*>(found) : nullptr;
}

template <class T, class Test>
std::vector<std::shared_ptr<T>> QVModel::childrenPassing(Test test) const {
    std::vector<std::shared_ptr<T>> passing;
    for (const Pointer& child : mChildren) {
        if (std::shared_ptr<T> cast = test(child)) {
            passing.push_back(std::move(cast));
        }
    }
    return passing;
}

template <class T>
std::vector<std::shared_ptr<T>> QVModel::childrenOfType() const {
    return childrenPassing<T>(castModel<T>);
}

template <class T>
std::vector<std::shared_ptr<T>> QVModel::childrenKindOf() const {
    return childrenPassing<T>(castModelKindOf<T>);
}

template <class T>
std::shared_ptr<T> QVModel::firstOfType(const List& models) {
    for (const Pointer& model : models) {
        if (std::shared_ptr<T> cast = castModel<T>(model)) {
            return cast;
        }
    }
    return nullptr;
}

template <class T>
std::shared_ptr<T> QVModel::childOfType() const {
    return firstOfType<T>(mChildren);
}

template <class T>
std::shared_ptr<T> QVModel::parentOfType() const {
    return firstOfType<T>(parents());
}
