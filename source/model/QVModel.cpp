#include "model/QVModel.h"

#include "DebugLog.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVKeyPlaces.h"
#include "model/QVModelListener.h"
#include "model/QVPackMap.h"
#include "model/store/QVModelController.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class QVModelGeneralSettings;

namespace {

const char* const kIdKey = "id";
const char* const kClassNameKey = "Class Name";
const char* const kChildrenKey = "children";
const QVKeyConstant kIdKeyId{kIdKey};
const QVKeyConstant kChildrenKeyId{kChildrenKey};
const char* const kClassNameDictionaryKey = "className";
const char* const kNameAttribute = "Name";
constexpr uint32_t kNoId = 0xFFFFFFFFu;

thread_local std::size_t expectedAttributes = 0;

template <class T>
bool contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class T>
void eraseFirst(std::vector<T*>& list, const T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) {
        list.erase(found);
    }
}

// Inserts before index when it is in range (taken as unsigned), else appends.
template <class List, class Item>
void insertAt(List& list, Item&& item, int index) {
    const auto position = static_cast<size_t>(static_cast<unsigned>(index)) < list.size()
                              ? list.begin() + index
                              : list.end();
    list.insert(position, std::forward<Item>(item));
}

QVModel::List parentsOf(const QVModel& model) {
    return model.parents();
}

QVModel::List childrenOf(const QVModel& model) {
    return model.children();
}

}  // namespace

// One direction of the levels: a model's level is one more than the highest
// of its sources, and a change of it reaches its targets.
struct QVModel::Side {
    int QVModel::*level;
    List (*sources)(const QVModel&);
    List (*targets)(const QVModel&);
};

const QVModel::Side QVModel::kAbove{&QVModel::mLevelsAbove, parentsOf, childrenOf};
const QVModel::Side QVModel::kBelow{&QVModel::mLevelsBelow, childrenOf, parentsOf};

// After a new link: each model on the side beyond takes one level more than
// the model before it, while that is more than it has.
void QVModel::raiseLevels(QVModel& start, int level, const Side& side) {
    if (start.*side.level >= level) {
        return;
    }
    std::vector<std::pair<QVModel*, int>> pending{{&start, level}};
    while (!pending.empty()) {
        const auto [model, raised] = pending.back();
        pending.pop_back();
        if (model->*side.level >= raised) {
            continue;
        }
        model->*side.level = raised;
        for (const Pointer& next : side.targets(*model)) {
            pending.emplace_back(next.get(), raised + 1);
        }
    }
}

// After a link is gone: the model is measured again from its sources, and so
// is each model beyond one whose level fell.
void QVModel::remeasureLevels(QVModel& start, const Side& side) {
    std::vector<QVModel*> pending{&start};
    while (!pending.empty()) {
        QVModel* model = pending.back();
        pending.pop_back();
        int level = 1;
        for (const Pointer& source : side.sources(*model)) {
            level = std::max(level, source.get()->*side.level + 1);
        }
        if (level == model->*side.level) {
            continue;
        }
        model->*side.level = level;
        for (const Pointer& next : side.targets(*model)) {
            pending.push_back(next.get());
        }
    }
}

QVModel::QVModel(const std::string& name) : mId(QVModelController::shared().nextModelId()) {
    mAttributes.reserve(std::exchange(expectedAttributes, 0));
    mNameAttribute = new QVAttributeString(QVBaseAttribute::heldName(kNameAttribute), this);
    mNameAttribute->setValue(name, true);
}

QVModel::QVModel(const QVModel& source)
    : QVMessagePackInterface(source), mId(QVModelController::shared().nextModelId()), mIsCopy(true) {
    mAttributes.reserve(source.mAttributes.size());
    for (const QVBaseAttribute* attribute : source.mAttributes) {
        attribute->cloneIntoModel(this);
    }
    mNameAttribute = attribute<QVAttributeString>(kNameAttribute);
}

// The attributes are detached and lose their owner before they go, so their
// disconnect notices reach only their peers, never this half-destroyed model.
// Children that outlive it keep their levels above: measuring them again
// would cost a walk over all their parents for each parent that ends.
QVModel::~QVModel() {
    std::vector<QVBaseAttribute*> attributes;
    attributes.swap(mAttributes);
    for (QVBaseAttribute* attribute : attributes) {
        attribute->mOwner = nullptr;
        delete attribute;
    }
    for (Pointer& child : mChildren) {
        release(std::move(child));
    }
}

void QVModel::release(Pointer&& model) {
    static thread_local List pending;
    static thread_local bool releasing = false;
    pending.push_back(std::move(model));
    if (releasing) {
        return;
    }
    releasing = true;
    while (!pending.empty()) {
        Pointer next = std::move(pending.back());
        pending.pop_back();
        next.reset();
    }
    releasing = false;
}

void QVModel::detach() {
    for (QVBaseAttribute* attribute : mAttributes) {
        attribute->dropLinkedModel();
    }
    clearChildren(true);
}

void QVModel::registerKeys() const {
    QVKeyDictionary::registerKey(kIdKey);
    QVKeyDictionary::registerKey(kClassNameKey);
    if (!mChildren.empty()) {
        QVKeyDictionary::registerKey(kChildrenKey);
    }
    for (const QVBaseAttribute* attribute : mAttributes) {
        attribute->registerKeys();
        QVKeyDictionary::registerKey(attribute->name());
    }
}

// Each attribute writes a nested map, stored under its name when not empty.
template <class Write>
void QVModel::packAttributes(QVPackMap& map, Write write) const {
    for (const QVBaseAttribute* attribute : mAttributes) {
        QVPackMap nested(map.zone());
        write(*attribute, nested);
        if (!nested.empty()) {
            map.packPackMap(attribute->name(), nested);
        }
    }
}

// The key ids of a class's attribute names, found once per key table and
// kept while a model of the class has the same names in the same order, with
// the places of the attributes under each key id. Names are held once for
// the process, so the same name is the same address. Each rebuild takes a
// new layout number, which a model that matches it keeps until its own
// attributes change, so that it is not compared again.
struct QVModel::AttributeKeyIds {
    uint64_t generation = 0;
    uint64_t layout = 0;
    std::vector<const std::string*> names;
    QVKeyPlaces places{QVKeyDictionary::NoKeyId};
};

namespace {

std::atomic<uint64_t> lastKeyLayout{0};

}  // namespace

const QVModel::AttributeKeyIds& QVModel::attributeKeyIds() const {
    static thread_local std::unordered_map<QVTypeId, AttributeKeyIds> byClass;
    // A pack holds the models of one class, so the last class asked is
    // mostly the next one too.
    static thread_local std::pair<QVTypeId, AttributeKeyIds*> last{};
    const QVTypeId type = typeId();
    if (last.second == nullptr || last.first != type) {
        last = {type, &byClass[type]};
    }
    AttributeKeyIds& known = *last.second;
    const uint64_t generation = QVKeyDictionary::generation();
    if (known.layout != 0 && known.generation == generation && mKeyLayout == known.layout) {
        return known;
    }
    const bool same = known.generation == generation && known.names.size() == mAttributes.size() &&
                      std::equal(known.names.begin(), known.names.end(), mAttributes.begin(),
                                 [](const std::string* name, const QVBaseAttribute* attribute) {
                                     return name == &attribute->name();
                                 });
    if (!same) {
        known.generation = generation;
        known.layout = ++lastKeyLayout;
        known.names.clear();
        known.places.reset(mAttributes.size());
        for (const QVBaseAttribute* attribute : mAttributes) {
            const uint32_t keyId = QVKeyDictionary::findKeyId(attribute->name());
            if (keyId != QVKeyDictionary::NoKeyId) {
                known.places.add(keyId, static_cast<uint32_t>(known.names.size()));
            }
            known.names.push_back(&attribute->name());
        }
    }
    mKeyLayout = known.layout;
    return known;
}

// Each attribute reads the nested map stored under its name, when there is
// one, in attribute order. The record's own entries are walked once; the
// first value of a repeated key id is the one read.
template <class Read>
void QVModel::unpackAttributes(const QVPackMap& map, Read read) {
    const AttributeKeyIds& known = attributeKeyIds();
    // Room on the stack for the attributes of any model an editor makes.
    constexpr size_t kOnStack = 128;
    const msgpack::object* onStack[kOnStack];
    std::vector<const msgpack::object*> onHeap;
    const msgpack::object** values = onStack;
    if (mAttributes.size() > kOnStack) {
        onHeap.resize(mAttributes.size());
        values = onHeap.data();
    }
    const size_t count = mAttributes.size();
    std::fill_n(values, count, nullptr);
    map.forEachEntry([&](uint32_t keyId, const msgpack::object& value) {
        known.places.forEachPlace(keyId, [&](uint32_t place) {
            if (values[place] == nullptr) {
                values[place] = &value;
            }
        });
    });
    for (size_t i = 0; i < count && i < mAttributes.size(); ++i) {
        if (values[i] != nullptr) {
            QVPackMap nested;
            nested.insertMap(*values[i]);
            read(*mAttributes[i], nested);
        }
    }
}

void QVModel::pack(QVPackMap& map) const {
    map.packUInt(kIdKey, mId);
    map.packString(kClassNameKey, className());
    packAttributes(map, [](const QVBaseAttribute& attribute, QVPackMap& nested) { attribute.pack(nested); });
}

void QVModel::unpack(const QVPackMap& map) {
    uint32_t id = kNoId;
    map.getUInt(kIdKeyId, id);
    setId(id);
    unpackAttributes(map, [](QVBaseAttribute& attribute, const QVPackMap& nested) { attribute.unpack(nested); });
}

void QVModel::packConnections(QVPackMap& map) const {
    map.packUInt(kIdKey, mId);
    packAttributes(map,
                   [](const QVBaseAttribute& attribute, QVPackMap& nested) { attribute.packConnections(nested); });
    if (!mChildren.empty()) {
        std::vector<uint32_t> ids;
        for (const Pointer& child : mChildren) {
            ids.push_back(child->id());
        }
        map.packUIntArray(kChildrenKey, ids);
    }
}

void QVModel::unpackConnections(const QVPackMap& map) {
    unpackAttributes(map,
                     [](QVBaseAttribute& attribute, const QVPackMap& nested) { attribute.unpackConnections(nested); });
    std::vector<uint32_t> ids;
    if (map.getUIntArray(kChildrenKeyId, ids)) {
        addStoredChildren(ids);
    }
}

// Ids without a stored model are skipped; present children stay.
void QVModel::addStoredChildren(const std::vector<uint32_t>& ids) {
    const QVModelController& store = QVModelController::shared();
    for (uint32_t id : ids) {
        store.prefetchModel(id);
    }
    for (uint32_t id : ids) {
        if (Pointer child = store.getModel(id)) {
            insertChild(child, -1, true);
        }
    }
}

// Each attribute whose name is a key of the dictionary reads its own entry;
// an entry that is not a dictionary is passed over.
template <class Load>
void QVModel::loadAttributes(const cocos2d::CCDictionary* dictionary, Load load) {
    for (QVBaseAttribute* attribute : mAttributes) {
        const auto* entry = dynamic_cast<const cocos2d::CCDictionary*>(dictionary->objectForKey(attribute->name()));
        if (entry != nullptr) {
            load(*attribute, entry);
        }
    }
}

template <class Save>
void QVModel::saveAttributes(cocos2d::CCDictionary* dictionary, Save save) const {
    for (const QVBaseAttribute* attribute : mAttributes) {
        cocos2d::CCDictionary* entry = save(*attribute);
        if (entry != nullptr && entry->count() != 0) {
            dictionary->setObject(entry, attribute->name());
        }
    }
}

void QVModel::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    setId(dictionary->valueForKey(kIdKey)->uintValue());
    loadAttributes(dictionary, [](QVBaseAttribute& attribute, const cocos2d::CCDictionary* entry) {
        attribute.loadFromDictionary(entry);
    });
}

void QVModel::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    loadAttributes(dictionary, [](QVBaseAttribute& attribute, const cocos2d::CCDictionary* entry) {
        attribute.loadConnectionsFromDictionary(entry);
    });
    const auto* children = dynamic_cast<const cocos2d::CCArray*>(dictionary->objectForKey(kChildrenKey));
    if (children == nullptr) {
        return;
    }
    std::vector<uint32_t> ids;
    for (unsigned i = 0; i < children->count(); ++i) {
        const auto* id = dynamic_cast<const cocos2d::CCString*>(children->objectAtIndex(i));
        if (id == nullptr) {
            break;
        }
        ids.push_back(id->uintValue());
    }
    addStoredChildren(ids);
}

cocos2d::CCDictionary* QVModel::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(cocos2d::CCString::createWithFormat("%u", mId), kIdKey);
    dictionary->setObject(cocos2d::CCString::create(className()), kClassNameDictionaryKey);
    saveAttributes(dictionary, [](const QVBaseAttribute& attribute) { return attribute.saveToDictionary(); });
    return dictionary;
}

cocos2d::CCDictionary* QVModel::saveConnectionsToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(cocos2d::CCString::createWithFormat("%u", mId), kIdKey);
    saveAttributes(dictionary,
                   [](const QVBaseAttribute& attribute) { return attribute.saveConnectionsToDictionary(); });
    if (!mChildren.empty()) {
        cocos2d::CCArray* children = cocos2d::CCArray::create();
        for (const Pointer& child : mChildren) {
            children->addObject(cocos2d::CCString::createWithFormat("%u", child->id()));
        }
        dictionary->setObject(children, kChildrenKey);
    }
    return dictionary;
}

std::string QVModel::className() const {
    return "QVModel";
}

QVTypeId QVModel::typeId() const {
    return staticTypeId();
}

QVTypeId QVModel::staticTypeId() {
    return qvTypeIdOf<QVModel>();
}

bool QVModel::isKindOf(QVTypeId typeId) const {
    return typeId == staticTypeId();
}

void QVModel::expectAttributes(std::size_t count) {
    expectedAttributes = count;
}

void QVModel::setWeakSelf(const Pointer& self) {
    mWeakSelf = self;
}

void QVModel::setId(uint32_t id) {
    if (id == mId) {
        return;
    }
    const uint32_t oldId = mId;
    mId = id;
    QVModelController::shared().modelIdChanged(sharedFromThis(), oldId);
}

const std::string& QVModel::name() const {
    return mNameAttribute->value();
}

void QVModel::setName(const std::string& name) {
    mNameAttribute->setValue(name);
}

void QVModel::addAttribute(QVBaseAttribute* attribute, int index) {
    if (attribute == nullptr || contains(mAttributes, attribute)) {
        return;
    }
    insertAt(mAttributes, attribute, index);
    forgetKeyLayout();
    attribute->setOwner(this);
}

void QVModel::appendNewAttribute(QVBaseAttribute* attribute) {
    mAttributes.push_back(attribute);
    forgetKeyLayout();
    attribute->mOwner = this;
}

void QVModel::removeAttribute(QVBaseAttribute* attribute) {
    const auto found = std::find(mAttributes.begin(), mAttributes.end(), attribute);
    if (found == mAttributes.end()) {
        return;
    }
    mAttributes.erase(found);
    forgetKeyLayout();
    attribute->setOwner(nullptr);
}

QVBaseAttribute* QVModel::attribute(const std::string& name) const {
    const auto found = std::find_if(mAttributes.begin(), mAttributes.end(),
                                    [&](const QVBaseAttribute* attribute) { return attribute->name() == name; });
    return found == mAttributes.end() ? nullptr : *found;
}

int QVModel::attributeIndex(const QVBaseAttribute* attribute) const {
    const auto found = std::find(mAttributes.begin(), mAttributes.end(), attribute);
    return found == mAttributes.end() ? -1 : static_cast<int>(found - mAttributes.begin());
}

QVBaseAttribute* QVModel::findOutput(const std::string& name) const {
    const auto found = std::find_if(mAttributes.begin(), mAttributes.end(), [&](const QVBaseAttribute* attribute) {
        return attribute->connectionType() == QVBaseAttribute::kConnectionOutput && attribute->name() == name;
    });
    return found == mAttributes.end() ? nullptr : *found;
}

// An ancestor has more levels below it than any model under it, so the walk
// passes over the models that have as many as the one sought, or more.
bool QVModel::hasAncestor(const QVModel& model) const {
    if (model.mLevelsBelow <= mLevelsBelow) {
        return false;
    }
    std::unordered_set<const QVModel*> visited;
    std::vector<Pointer> pending = parents();
    while (!pending.empty()) {
        const Pointer next = pending.back();
        pending.pop_back();
        if (next.get() == &model) {
            return true;
        }
        if (next->mLevelsBelow < model.mLevelsBelow && visited.insert(next.get()).second) {
            const List above = next->parents();
            pending.insert(pending.end(), above.begin(), above.end());
        }
    }
    return false;
}

// A general-settings model is never a child, and a model never holds itself or
// one of its ancestors: a cycle would keep the models alive for ever and send
// a deep clone into endless recursion. Nor does a chain of children grow past
// the cap, which a hostile package would use to exhaust the stack of every
// walk over children.
bool QVModel::canHoldAsChild(const QVModel& child) const {
    if (child.typeId() == qvTypeIdOf<QVModelGeneralSettings>() || &child == this || hasAncestor(child)) {
        return false;
    }
    if (mLevelsAbove + child.mLevelsBelow > kMaxNesting) {
        debugLog("[QVModel] child %u of %u refused: children nest at most %d models deep", child.id(), mId,
                 kMaxNesting);
        return false;
    }
    return true;
}

void QVModel::insertChild(const Pointer& child, int index, bool silent) {
    if (!child || isLinkedAsChild(*child) || !canHoldAsChild(*child)) {
        return;
    }
    insertAt(mChildren, child, index);
    child->linkParent(sharedFromThis());
    raiseLevels(*child, mLevelsAbove + 1, kAbove);
    raiseLevels(*this, child->mLevelsBelow + 1, kBelow);
    childAdded(child);
    if (!silent) {
        notifyModelChanged();
    }
}

void QVModel::addChild(const Pointer& child, bool silent) {
    insertChild(child, -1, silent);
}

void QVModel::addParent(const Pointer& parent, bool silent) {
    dropExpiredParents();
    if (parent && !hasParent(parent)) {
        parent->addChild(sharedFromThis(), silent);
    }
}

// The links are symmetric, so the shorter of the two lists answers.
bool QVModel::isLinkedAsChild(const QVModel& child) const {
    if (mChildren.size() <= child.mParents.size()) {
        return std::any_of(mChildren.begin(), mChildren.end(),
                           [&](const Pointer& entry) { return entry.get() == &child; });
    }
    return std::any_of(child.mParents.begin(), child.mParents.end(),
                       [&](const std::weak_ptr<QVModel>& entry) { return entry.lock().get() == this; });
}

// Appends a parent known to be new. The parents that no longer exist are
// dropped each time the list reaches a power of two, so that appending stays
// cheap however many parents a model has.
void QVModel::linkParent(const Pointer& parent) {
    mParents.push_back(parent);
    const size_t count = mParents.size();
    if ((count & (count - 1)) == 0) {
        dropExpiredParents();
    }
}

// The child is held here first: the caller's pointer may be the very entry
// of the child list that the erase moves or destroys.
void QVModel::removeChild(const Pointer& child, bool silent) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (!child || found == mChildren.end()) {
        return;
    }
    const Pointer removed = child;
    mChildren.erase(found);
    removed->removeParent(sharedFromThis(), silent);
    remeasureLevels(*removed, kAbove);
    remeasureLevels(*this, kBelow);
    childRemoved(removed);
    if (!silent) {
        notifyModelChanged();
    }
}

void QVModel::removeParent(const Pointer& parent, bool silent) {
    dropExpiredParents();
    const auto found = std::find_if(mParents.begin(), mParents.end(),
                                    [&](const std::weak_ptr<QVModel>& entry) { return entry.lock() == parent; });
    if (!parent || found == mParents.end()) {
        return;
    }
    mParents.erase(found);
    parent->removeChild(sharedFromThis(), silent);
}

void QVModel::clearChildren(bool silent) {
    if (mChildren.empty()) {
        return;
    }
    List former;
    former.swap(mChildren);
    const Pointer self = sharedFromThis();
    for (const Pointer& child : former) {
        child->removeParent(self, silent);
        remeasureLevels(*child, kAbove);
    }
    remeasureLevels(*this, kBelow);
    childrenCleared();
    if (!silent) {
        notifyModelChanged();
    }
}

bool QVModel::hasChild(const Pointer& model) const {
    return std::find(mChildren.begin(), mChildren.end(), model) != mChildren.end();
}

unsigned QVModel::childIndex(const Pointer& model) const {
    return static_cast<unsigned>(std::find(mChildren.begin(), mChildren.end(), model) - mChildren.begin());
}

void QVModel::dropExpiredParents() {
    mParents.erase(std::remove_if(mParents.begin(), mParents.end(),
                                  [](const std::weak_ptr<QVModel>& entry) { return entry.expired(); }),
                   mParents.end());
}

QVModel::List QVModel::parents() const {
    List live;
    for (const std::weak_ptr<QVModel>& entry : mParents) {
        if (Pointer parent = entry.lock()) {
            live.push_back(std::move(parent));
        }
    }
    return live;
}

QVModel::Pointer QVModel::parent() const {
    const List live = parents();
    return live.empty() ? nullptr : live.front();
}

// Compares owners, so that no parent is locked on the way.
bool QVModel::hasParent(const Pointer& model) const {
    return model && std::any_of(mParents.begin(), mParents.end(), [&](const std::weak_ptr<QVModel>& entry) {
               return !entry.expired() && !entry.owner_before(model) && !model.owner_before(entry);
           });
}

// A link adds its attribute once, when it starts to point here, so adding
// needs no search: a package linking many attributes to one model loads in
// linear time.
void QVModel::addReferencingAttribute(QVBaseAttribute* attribute) {
    mReferencingAttributes.push_back(attribute);
}

void QVModel::removeReferencingAttribute(QVBaseAttribute* attribute) {
    eraseFirst(mReferencingAttributes, attribute);
}

void QVModel::addListener(QVModelListener* listener) {
    if (listener != nullptr && !contains(mListeners, listener)) {
        mListeners.push_back(listener);
    }
}

void QVModel::removeListener(QVModelListener* listener) {
    eraseFirst(mListeners, listener);
}

// Runs over a copy, so a listener may add or remove listeners meanwhile.
template <class Notice>
void QVModel::notifyListeners(Notice notice) const {
    const std::vector<QVModelListener*> listeners = mListeners;
    for (QVModelListener* listener : listeners) {
        notice(*listener);
    }
}

void QVModel::notifyModelChanged() {
    const Pointer self = sharedFromThis();
    notifyListeners([&](QVModelListener& listener) { listener.modelChanged(self); });
    QVModelController::shared().notifyModelChanged(self);
}

void QVModel::attributeChanged(QVBaseAttribute* attribute, int kind) {
    notifyListeners([&](QVModelListener& listener) { listener.attributeChanged(attribute, kind); });
    QVModelController::shared().notifyAttributeChanged(attribute, kind);
}

void QVModel::childAdded(const Pointer& child) {
    const Pointer self = sharedFromThis();
    notifyListeners([&](QVModelListener& listener) { listener.childAdded(self, child); });
}

void QVModel::childRemoved(const Pointer& child) {
    const Pointer self = sharedFromThis();
    notifyListeners([&](QVModelListener& listener) { listener.childRemoved(self, child); });
}

void QVModel::childrenCleared() {
    const Pointer self = sharedFromThis();
    notifyListeners([&](QVModelListener& listener) { listener.childrenCleared(self); });
}

void QVModel::copyChildren(const QVModel& source, bool deep, bool registerClones, bool silent) {
    const List children = source.mChildren;
    for (const Pointer& child : children) {
        insertChild(deep ? child->clone(true, registerClones) : child, -1, silent);
    }
}

void QVModel::registerIfSourceRegistered(const QVModel& source) {
    QVModelController& controller = QVModelController::shared();
    if (controller.getModel(source.id())) {
        controller.addModel(sharedFromThis(), -1);
    }
}
