#pragma once

#include "model/QVKeyConstant.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackFloatArray.h"

#include <msgpack.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// One packed msgpack map in memory: key id to object. A map built for writing
// uses the writer's zone; a map filled while reading has none (its objects live
// in the unpacker's zone, which outlives the map). A map read from one msgpack
// MAP is a view over its entries, searched in place; a large view is copied
// into the hash map once its searches have cost about as much as the copy,
// and any view once it is asked for its values or written.
class QVPackMap {
public:
    using Values = std::unordered_map<uint32_t, msgpack::object>;
    using StringMap = std::unordered_map<std::string, std::string>;
    using ObjectList = std::vector<msgpack::object>;
    using KeyValueList = std::vector<std::pair<std::string, std::string>>;

    QVPackMap() = default;
    explicit QVPackMap(msgpack::zone& zone) : mZone(&zone) {}

    // Throws std::logic_error "Zone not set" when the map has none.
    msgpack::zone& zone() const;
    bool empty() const { return mViewSize == 0 && mValues.empty(); }
    const Values& values() const;

    // Keeps the first value of a key id.
    void insert(uint32_t keyId, const msgpack::object& value);
    // Inserts every entry of a msgpack MAP whose keys are unsigned 32-bit numbers;
    // anything else is a msgpack::type_error. The values are not copied.
    void insertMap(const msgpack::object& map);

    void packInt(const std::string& name, int32_t value) { packValue(name, value); }
    void packUInt(const std::string& name, uint32_t value) { packValue(name, value); }
    void packFloat(const std::string& name, float value) { packValue(name, value); }
    void packBool(const std::string& name, bool value) { packValue(name, value); }
    void packString(const std::string& name, const std::string& value) { packValue(name, value); }
    void packStringMap(const std::string& name, const StringMap& value) { packValue(name, value); }
    void packObjectArray(const std::string& name, const ObjectList& value) { packValue(name, value); }
    void packUIntObjectMap(const std::string& name, const Values& value) { packValue(name, value); }
    void packUIntArray(const std::string& name, const std::vector<uint32_t>& value) { packValue(name, value); }
    void packPackMap(const std::string& name, const QVPackMap& value) { packValue(name, value.values()); }
    void packKeyValueList(const std::string& name, const KeyValueList& value) { packValue(name, value); }
    void packPoint(const std::string& name, const cocos2d::CCPoint& value) { packValue(name, value); }

    // Zone check, then collecting mode, then the key id: the order matters, so that
    // a map without a zone fails even while names are only collected.
    template <typename T>
    void packValue(const std::string& name, const T& value) {
        msgpack::zone& target = zone();
        if (QVKeyDictionary::isCollectingKeys()) {
            QVKeyDictionary::registerKey(name);
            return;
        }
        insert(QVKeyDictionary::keyId(name), msgpack::object(value, target));
    }

    // A key name as the readers take it: a text kept in place (a reader's
    // constant, whose key id the dictionary remembers) or a string.
    class KeyName {
    public:
        KeyName(const char* text) : mText(text) {}
        KeyName(const std::string& text) : mString(&text) {}
        KeyName(const QVKeyConstant& constant) : mConstant(&constant) {}
        uint32_t keyId() const {
            if (mConstant != nullptr) return mConstant->keyId();
            return mString != nullptr ? QVKeyDictionary::findKeyId(*mString) : QVKeyDictionary::findKeyId(mText);
        }

    private:
        const char* mText = nullptr;
        const std::string* mString = nullptr;
        const QVKeyConstant* mConstant = nullptr;
    };

    // Each reader returns false and leaves the output alone when the name has no
    // key id or the map no value under it; a value of another type, or a number
    // out of range, throws msgpack::type_error.
    bool getInt(KeyName name, int32_t& out) const { return getValue(name, out); }
    bool getUInt(KeyName name, uint32_t& out) const { return getValue(name, out); }
    bool getFloat(KeyName name, float& out) const { return getValue(name, out); }
    bool getBool(KeyName name, bool& out) const { return getValue(name, out); }
    bool getString(KeyName name, std::string& out) const { return getValue(name, out); }
    bool getObjectArray(KeyName name, ObjectList& out) const { return getValue(name, out); }
    bool getUIntArray(KeyName name, std::vector<uint32_t>& out) const { return getValue(name, out); }
    bool getPoint(KeyName name, cocos2d::CCPoint& out) const { return getValue(name, out); }
    bool getPoints(KeyName name, std::vector<cocos2d::CCPoint>& out) const { return getValue(name, out); }
    bool getPackMap(KeyName name, QVPackMap& out) const;

    template <typename T>
    bool getValue(KeyName name, T& out) const {
        const msgpack::object* stored = find(name);
        if (stored == nullptr) {
            return false;
        }
        out = stored->as<T>();
        return true;
    }

    // The stored object itself, or null.
    const msgpack::object* find(KeyName name) const {
        const uint32_t keyId = name.keyId();
        return keyId == QVKeyDictionary::NoKeyId ? nullptr : findKeyId(keyId);
    }
    const msgpack::object* findKeyId(uint32_t keyId) const {
        if (mViewSize > kScannedEntries) {
            countLongScan();
        }
        for (uint32_t i = 0; i < mViewSize; ++i) {
            if (mView[i].key.via.u64 == keyId) {
                return &mView[i].val;
            }
        }
        return mValues.empty() ? nullptr : findCopied(keyId);
    }

    // Every entry with its key id. A key id that repeats comes once per
    // value, its first value (the one the readers give) first.
    template <class Visit>
    void forEachEntry(Visit visit) const {
        for (uint32_t i = 0; i < mViewSize; ++i) {
            visit(static_cast<uint32_t>(mView[i].key.via.u64), mView[i].val);
        }
        for (const auto& [keyId, value] : mValues) {
            visit(keyId, value);
        }
    }

private:
    // Views up to this length are always searched in place.
    static constexpr uint32_t kScannedEntries = 16;
    // A longer view is copied once its searches have read this many times
    // its entries.
    static constexpr uint32_t kScansBeforeCopy = 4;

    void copyView() const;
    // Copies a long view once its searches have cost about as much.
    void countLongScan() const;
    const msgpack::object* findCopied(uint32_t keyId) const;

    mutable Values mValues;
    msgpack::zone* mZone = nullptr;
    mutable const msgpack::object_kv* mView = nullptr;
    mutable uint32_t mViewSize = 0;
    mutable std::size_t mScanned = 0;
};
