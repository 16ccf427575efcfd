#include "model/game/QVNode.h"

#include "model/QVKeyDictionary.h"
#include "model/QVAttributeString.h"
#include "model/QVPackMap.h"
#include "model/game/QVModelScreen.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kAttributesCountKey = "attributesCount";
const char* const kConnectedModelIdKey = "connectedModelId";
const char* const kNameKey = "Name";
const char* const kValueKey = "value";

// Record keys that are never ports.
bool isRecordKey(const std::string& name) {
    return name == "id" || name == kAttributesCountKey || name == "children";
}

// The record's entries by key id, so that ports are made in the same order
// whatever order the map holds them in.
std::vector<std::pair<uint32_t, msgpack::object>> entriesByKeyId(const QVPackMap& map) {
    std::vector<std::pair<uint32_t, msgpack::object>> entries(map.values().begin(), map.values().end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

} // namespace

void QVBaseNode::registerKeys() const {
    QVModel::registerKeys();
    QVKeyDictionary::registerKey(kAttributesCountKey);
}

bool QVBaseNode::defersDefaultName(const std::string& name) {
    return name.empty() && QVModelController::shared().createsFromRecord();
}

std::string QVBaseNode::initialName(const std::string& name, DefaultName defaultName) {
    if (!name.empty() || defersDefaultName(name)) {
        return name;
    }
    return defaultName();
}

void QVBaseNode::deferDefaultName(const std::string& name, DefaultName defaultName) {
    if (defersDefaultName(name)) {
        mPendingDefaultName = defaultName;
    }
}

// The default is picked over the same stored nodes as at construction: the
// loader stores the node only after its unpack.
void QVBaseNode::unpack(const QVPackMap& map) {
    QVModel::unpack(map);
    const DefaultName defaultName = mPendingDefaultName;
    mPendingDefaultName = nullptr;
    QVPackMap nameEntry;
    if (defaultName != nullptr && !(map.getPackMap(kNameKey, nameEntry) && nameEntry.find(kValueKey) != nullptr)) {
        attribute<QVAttributeString>(kNameKey)->setValue(defaultName(), true);
    }
}

void QVBaseNode::packConnections(QVPackMap& map) const {
    QVModel::packConnections(map);
    map.packUInt(kAttributesCountKey, static_cast<uint32_t>(attributes().size()));
}

// An entry becomes a port when it names no attribute and holds a map with a
// target id; the links themselves are read by the model's own pass. A key id
// without name or an entry that is not a map throws.
void QVBaseNode::unpackConnections(const QVPackMap& map) {
    uint32_t count = 0;
    map.getUInt(kAttributesCountKey, count);
    if (!hasPortCount(count)) {
        for (const auto& [keyId, value] : entriesByKeyId(map)) {
            const std::string& name = QVKeyDictionary::keyName(keyId);
            if (attribute(name) != nullptr || isRecordKey(name)) {
                continue;
            }
            QVPackMap entry;
            entry.insertMap(value);
            uint32_t target = 0;
            if (!entry.empty() && entry.getUInt(kConnectedModelIdKey, target) && target != 0) {
                addInputPort(name);
            }
        }
    }
    QVModel::unpackConnections(map);
}

void QVBaseNode::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (dictionary != nullptr && !hasPortCount(dictionary->valueForKey(kAttributesCountKey)->uintValue())) {
        cocos2d::CCDictElement* element = nullptr;
        CCDICT_FOREACH(dictionary, element) {
            const auto* entry = dynamic_cast<const cocos2d::CCDictionary*>(element->getObject());
            if (entry != nullptr && attribute(element->getStrKey()) == nullptr &&
                entry->valueForKey(kConnectedModelIdKey)->length() > 0) {
                addInputPort(element->getStrKey());
            }
        }
    }
    QVModel::loadConnectionsFromDictionary(dictionary);
}

cocos2d::CCDictionary* QVBaseNode::saveConnectionsToDictionary() const {
    cocos2d::CCDictionary* dictionary = QVModel::saveConnectionsToDictionary();
    dictionary->setObject(cocos2d::CCString::createWithFormat("%u", static_cast<unsigned>(attributes().size())),
                          kAttributesCountKey);
    return dictionary;
}

bool QVBaseNode::isFixedAttribute(const QVBaseAttribute* attribute) const {
    return attribute->connectionType() != QVBaseAttribute::kConnectionInput;
}

std::shared_ptr<QVModelScreen> QVBaseNode::getScreen() const {
    for (const Pointer& child : children()) {
        if (std::shared_ptr<QVModelScreen> screen = castModelKindOf<QVModelScreen>(child)) {
            return screen;
        }
    }
    return nullptr;
}

// The attribute appends itself to this node's list.
void QVBaseNode::addInputPort(const std::string& name) {
    (new QVAttribute(name, this))->setConnectionType(QVBaseAttribute::kConnectionInput, true);
}

bool QVNodeScene::isFixedAttribute(const QVBaseAttribute* attribute) const {
    return QVNode::isFixedAttribute(attribute) || attribute->name() == "UI";
}

QVNodeUIStart::QVNodeUIStart(const std::string& name) : QVModelClass(name) {
    mLoad->setConnectionType(QVBaseAttribute::kConnectionNone, true);
    mLoad->setName("---", true);
}

QVNodeUIStart::QVNodeUIStart(const QVNodeUIStart& source) : QVModelClass(source) {
    mLoad.rebind(*this, "---");
}
