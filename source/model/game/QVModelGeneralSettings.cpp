/*
 * Reads and writes the game-wide settings and manages their one shared instance. Values come
 * either from a packed map, whose platform and value names are numeric ids, or from a dictionary,
 * which also fills the gameplay defaults; both ways end by passing the last id to the model
 * controller. Sharing rests on three variables behind one mutex. A load runs from beginLoading
 * through create and handOver to endLoading, and the controller is told of added or removed models
 * after the mutex is free.
 */
#include "model/game/QVModelGeneralSettings.h"

#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelSdk.h"
#include "model/store/QVModelController.h"
#include "player/QVPSettingsController.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <algorithm>
#include <mutex>

using cocos2d::CCDictElement;
using cocos2d::CCDictionary;
using cocos2d::CCString;

namespace {

const char* const kPlatformValuesKey = "platformSpecificValues";
const char* const kDictionaryValueKey = "value";

// The gameplay defaults of the dictionary form, by key, in the order they are read.
template <class T> struct GameplayDefault {
    const char* key;
    // A pointer to member lets one loop fill fields of the same type in whatever object it is
    // given. A row whose field has another type than its table does not compile.
    T QVGameplayDefaults::*member;
};

const GameplayDefault<cocos2d::CCPoint> kPointDefaults[] = {
    {"Gravity", &QVGameplayDefaults::gravity},
    {"Move Speed", &QVGameplayDefaults::moveSpeed},
    {"Bounce Force", &QVGameplayDefaults::bounceForce},
    {"Jump", &QVGameplayDefaults::jump},
    {"Character Friction", &QVGameplayDefaults::characterFriction},
};

const GameplayDefault<float> kFloatDefaults[] = {
    {"Jump Timeout", &QVGameplayDefaults::jumpTimeout},
    {"Jump Counter", &QVGameplayDefaults::jumpCounter},
    {"Jump Ground Threshold", &QVGameplayDefaults::jumpGroundThreshold},
    {"Left Lean Force", &QVGameplayDefaults::leftLeanForce},
    {"Right Lean Force", &QVGameplayDefaults::rightLeanForce},
    {"Simulation Time Scale", &QVGameplayDefaults::simulationTimeScale},
    {"Friction", &QVGameplayDefaults::friction},
    {"Velocity Scale", &QVGameplayDefaults::velocityScale},
    {"Rotation Scale", &QVGameplayDefaults::rotationScale},
    {"Restitution", &QVGameplayDefaults::restitution},
    {"Platform Friction", &QVGameplayDefaults::platformFriction},
    {"Score Multiplier", &QVGameplayDefaults::scoreMultiplier},
    {"Back Deletion Threshold", &QVGameplayDefaults::backDeletionThreshold},
    {"Sides Deletion Threshold", &QVGameplayDefaults::sidesDeletionThreshold},
    {"Game Speed Min", &QVGameplayDefaults::gameSpeedMin},
    {"Game Speed Max", &QVGameplayDefaults::gameSpeedMax},
    {"Game Speed Increase", &QVGameplayDefaults::gameSpeedIncrease},
    {"Game Speed Current", &QVGameplayDefaults::gameSpeedCurrent},
};

const GameplayDefault<bool> kFlagDefaults[] = {
    {"Jump From Ground", &QVGameplayDefaults::jumpFromGround},
    {"Fixed Rotation", &QVGameplayDefaults::fixedRotation},
    {"Fixed Position", &QVGameplayDefaults::fixedPosition},
    {"Forced Movement", &QVGameplayDefaults::forcedMovement},
    {"Auto Image Direction", &QVGameplayDefaults::autoImageDirection},
};

// The unnamed pointer parameter picks the overload, because C++ cannot overload on the return type
// alone. loadDefaults passes a null pointer of the wanted type, and it is not read.
cocos2d::CCPoint convert(const CCString& text, cocos2d::CCPoint*) {
    return text.pointValue();
}
float convert(const CCString& text, float*) {
    return text.floatValue();
}
bool convert(const CCString& text, bool*) {
    return text.boolValue();
}

// Each default whose entry holds a non-empty "value" text takes its value.
template <class T, size_t N>
void loadDefaults(const CCDictionary* dictionary, const GameplayDefault<T> (&table)[N],
                  QVGameplayDefaults& defaults) {
    for (const GameplayDefault<T>& entry : table) {
        const CCDictionary* row = dictionaryDictionary(dictionary, entry.key);
        // A missing row or an empty text leaves the field as it was, while the text "0" does
        // overwrite it. A "Friction" row with the value "0.5" sets friction to 0.5.
        if (const CCString* text =
                row != nullptr ? nonEmptyDictionaryText(row, kDictionaryValueKey) : nullptr) {
            defaults.*entry.member = convert(*text, static_cast<T*>(nullptr));
        }
    }
}

// Stores a new object under the key; the dictionary holds its only reference.
void setNewObject(CCDictionary* dictionary, cocos2d::CCObject* object, const std::string& key) {
    dictionary->setObject(object, key);
    object->release();
}

// Text may arrive as a msgpack string or as binary. The size is passed along because the bytes
// carry no terminating zero, and another type, such as a number, throws.
std::string packText(const msgpack::object& value) {
    if (value.type == msgpack::type::STR) {
        return std::string(value.via.str.ptr, value.via.str.size);
    }
    if (value.type == msgpack::type::BIN) {
        return std::string(value.via.bin.ptr, value.via.bin.size);
    }
    throw msgpack::type_error();
}

// While names are collected, a key name only registers.
uint32_t packKeyId(const std::string& name) {
    if (QVKeyDictionary::isCollectingKeys()) {
        QVKeyDictionary::registerKey(name);
        // Both levels of the platform map get the key 0 in this state, so what is packed while
        // collecting carries no usable names.
        return 0;
    }
    return QVKeyDictionary::keyId(name);
}

// Guards the three below, which both threads reach during a load.
std::mutex sharedMutex;
std::shared_ptr<QVModelGeneralSettings> sharedInstance;
// True from beginLoading to endLoading. handedOver tells whether the present load has already
// supplied sharedInstance, which decides if endLoading keeps it.
bool loading = false;
bool handedOver = false;

} // namespace

// The dictionary's first reference belongs to this object and is released in the destructor. The
// pointer is not null from here on, so the other methods use it unchecked.
QVBaseModelGeneralSettings::QVBaseModelGeneralSettings() : QVModel(""), mPlatformValues(new CCDictionary()) {}

QVBaseModelGeneralSettings::~QVBaseModelGeneralSettings() {
    mPlatformValues->release();
}

// Walks the same two levels as pack, which needs an id for each name it writes. A name added there
// must be registered here too.
void QVBaseModelGeneralSettings::registerKeys() const {
    QVModel::registerKeys();
    QVKeyDictionary::registerKey(kPlatformValuesKey);
    CCDictElement* platform = nullptr;
    CCDICT_FOREACH(mPlatformValues, platform) {
        QVKeyDictionary::registerKey(platform->getStrKey());
        CCDictElement* value = nullptr;
        CCDICT_FOREACH(dynamic_cast<CCDictionary*>(platform->getObject()), value) {
            QVKeyDictionary::registerKey(value->getStrKey());
        }
    }
}

void QVBaseModelGeneralSettings::pack(QVPackMap& map) const {
    QVModel::pack(map);
    QVPackMap::Values platforms;
    CCDictElement* platform = nullptr;
    CCDICT_FOREACH(mPlatformValues, platform) {
        QVPackMap::Values values;
        CCDictElement* value = nullptr;
        CCDICT_FOREACH(dynamic_cast<CCDictionary*>(platform->getObject()), value) {
            const auto* text = dynamic_cast<const CCString*>(value->getObject());
            // An entry that is not a text is packed as an empty one, so its key is kept. The
            // objects are built in the map's zone because the local maps are gone when this method
            // returns.
            values.emplace(
                packKeyId(value->getStrKey()),
                msgpack::object(std::string(text != nullptr ? text->getCString() : ""), map.zone()));
        }
        platforms.emplace(packKeyId(platform->getStrKey()), msgpack::object(values, map.zone()));
    }
    map.packUIntObjectMap(kPlatformValuesKey, platforms);
}

void QVBaseModelGeneralSettings::unpack(const QVPackMap& map) {
    // Has to come before handOverLastId, which reads mLastId; nothing in this class's own methods
    // sets that attribute.
    QVModel::unpack(map);
    unpackPlatformValues(map);
    handOverLastId();
}

// An absent or empty map keeps the values; any other replaces them all.
void QVBaseModelGeneralSettings::unpackPlatformValues(const QVPackMap& map) {
    QVPackMap platforms;
    if (!map.getPackMap(kPlatformValuesKey, platforms) || platforms.empty()) {
        return;
    }
    mPlatformValues->removeAllObjects();
    for (const auto& platform : platforms.values()) {
        QVPackMap values;
        values.insertMap(platform.second);
        const std::string& platformName = QVKeyDictionary::keyName(platform.first);
        CCDictionary* texts = new CCDictionary();
        // Stored before it is filled. setNewObject gives up the reference from new, and texts
        // stays valid because mPlatformValues now holds it.
        setNewObject(mPlatformValues, texts, platformName);
        for (const auto& value : values.values()) {
            const std::string& valueName = QVKeyDictionary::keyName(value.first);
            setNewObject(texts, new CCString(packText(value.second)), valueName);
        }
    }
}

void QVBaseModelGeneralSettings::loadFromDictionary(const CCDictionary* dictionary) {
    // Null leaves the settings as they are, and the model controller's id counter too.
    if (dictionary == nullptr) {
        return;
    }
    QVModel::loadFromDictionary(dictionary);
    if (CCDictionary* platforms = dictionaryDictionary(dictionary, kPlatformValuesKey)) {
        // Retained before the old one is released, since both can be the same dictionary, for
        // example when loading what saveToDictionary returned. Releasing first could destroy it.
        platforms->retain();
        mPlatformValues->release();
        mPlatformValues = platforms;
    }
    loadDefaults(dictionary, kPointDefaults, gameplayDefaults);
    loadDefaults(dictionary, kFloatDefaults, gameplayDefaults);
    loadDefaults(dictionary, kFlagDefaults, gameplayDefaults);
    handOverLastId();
}

CCDictionary* QVBaseModelGeneralSettings::saveToDictionary() const {
    CCDictionary* dictionary = QVModel::saveToDictionary();
    // Puts in the live dictionary and not a copy, so a later unpack into these settings also
    // changes the saved form.
    dictionary->setObject(mPlatformValues, kPlatformValuesKey);
    return dictionary;
}

const char* QVBaseModelGeneralSettings::platformValue(const std::string& platform,
                                                      const std::string& key) const {
    const CCDictionary* values = dictionaryDictionary(mPlatformValues, platform);
    // For a key that is present, the pointer leads into a text owned by the dictionary. Copy it if
    // it must outlast the next unpack or load.
    return values != nullptr ? values->valueForKey(key)->getCString() : nullptr;
}

// Models made after the settings take the ids that follow the editor's.
void QVBaseModelGeneralSettings::handOverLastId() const {
    QVModelController::shared().setIdCounter(mLastId->value());
}

std::shared_ptr<QVModelGeneralSettings> QVModelGeneralSettings::shared() {
    std::shared_ptr<QVModelGeneralSettings> created;
    {
        std::lock_guard<std::mutex> lock(sharedMutex);
        if (sharedInstance || loading) {
            return sharedInstance;
        }
        // The constructor is private, so std::make_shared could not call it.
        created.reset(new QVModelGeneralSettings());
        created->setWeakSelf(created);
        sharedInstance = created;
    }
    // Done after the lock is gone, because std::mutex is not recursive and a call back into
    // shared() from here would otherwise deadlock. Another thread can therefore receive the
    // instance shortly before the controller stores it.
    QVModelController::shared().addModel(created, QVModelController::kAppend);
    return created;
}

std::shared_ptr<QVModelGeneralSettings> QVModelGeneralSettings::create() {
    bool duringLoad = false;
    {
        std::lock_guard<std::mutex> lock(sharedMutex);
        // Copied so that the lock can end before shared() is called, which takes the same mutex.
        duringLoad = loading;
    }
    if (!duringLoad) {
        return shared();
    }
    std::shared_ptr<QVModelGeneralSettings> created(new QVModelGeneralSettings());
    created->setWeakSelf(created);
    return created;
}

void QVModelGeneralSettings::destroyInstance() {
    // Lives outside the locked block, so if this is the last reference, the settings are destroyed
    // with the mutex free.
    std::shared_ptr<QVModelGeneralSettings> dropped;
    {
        std::lock_guard<std::mutex> lock(sharedMutex);
        dropped = sharedInstance;
        if (!loading) {
            sharedInstance.reset();
        }
    }
    if (dropped) {
        QVModelController::shared().removeModel(dropped);
    }
}

void QVModelGeneralSettings::beginLoading() {
    std::lock_guard<std::mutex> lock(sharedMutex);
    loading = true;
    // Cleared so that an instance from an earlier load does not count as one from this load.
    handedOver = false;
}

// A load's later settings record replaces the instance an earlier one
// handed over, so that one stays stored, as outside a load.
void QVModelGeneralSettings::handOver(const std::shared_ptr<QVModelGeneralSettings>& loaded) {
    std::shared_ptr<QVModelGeneralSettings> previous;
    {
        std::lock_guard<std::mutex> lock(sharedMutex);
        // Just an instance from the same load becomes previous. One that was shared before the
        // load is replaced here without being removed from the controller.
        if (handedOver) {
            previous = sharedInstance;
        }
        sharedInstance = loaded;
        handedOver = true;
    }
    QVModelController& controller = QVModelController::shared();
    // Handing over the same instance twice must not remove it. The lookup skips the removal when
    // the id now leads to another model or to none.
    if (previous && previous != loaded && controller.getModel(previous->id()) == previous) {
        controller.removeModel(previous);
    }
}

void QVModelGeneralSettings::endLoading() {
    // Declared before the lock because locals are destroyed in reverse order: the mutex is
    // unlocked first, then the forgotten settings are let go.
    std::shared_ptr<QVModelGeneralSettings> forgotten;
    std::lock_guard<std::mutex> lock(sharedMutex);
    // Outside a load handedOver is false as well, so without the test of loading a stray call
    // would drop the instance that shared() made.
    if (loading && !handedOver) {
        forgotten.swap(sharedInstance);
    }
    loading = false;
    handedOver = false;
}

bool QVModelGeneralSettings::isKindOf(QVTypeId typeId) const {
    // The class derives directly from its base and not through QVModelClass, so it checks its own
    // type here and leaves the rest to the base.
    return typeId == staticTypeId() || QVBaseModelGeneralSettings::isKindOf(typeId);
}

// Both flags are ignored. During a load the result can be empty, as with shared().
QVModel::Pointer QVModelGeneralSettings::clone(bool, bool) {
    return shared();
}

std::shared_ptr<QVModelSdk> QVBaseModelGeneralSettings::findSdk(const std::string& platform,
                                                                const std::string& groupId,
                                                                const std::string& sdkId) const {
    for (const std::shared_ptr<QVModelSdk>& sdk : childrenKindOf<QVModelSdk>()) {
        if (sdk->getPlatform() == platform && sdk->getGroupId() == groupId && sdk->getSdkId() == sdkId) {
            return sdk;
        }
    }
    return nullptr;
}

float selectedCharacterGameOverDelay() {
    const auto characters = QVModelController::shared().getModels<QVModelAssetCharacter>();
    const int index = QVPSettingsController::shared()->getSelectedCharacter();
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With three
    // characters the valid indexes are 0 to 2, so 3 gives the fallback of 1.
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) {
        return 1;
    }
    const QVModelAssetCharacter& character = *characters[static_cast<size_t>(index)];
    // A flash of 1.5 with a delay of 1 gives 1.5, so the countdown covers the longer of the two.
    return std::max(character.getCameraFlash(), character.getGameOverDelay());
}
