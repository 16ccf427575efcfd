/*
 * Stores and loads the per-state animation curves of an attribute in two forms: msgpack objects
 * and cocos2d dictionaries. In both, a map becomes a list of entries with a "state" number and an
 * "animation" record, which the curve reads and writes itself. packCurves, unpackCurves,
 * saveCurves and loadCurves put such a list under an attribute's key; the remaining functions copy
 * maps and look up or replace single curves.
 */
#include "model/QVAnimationCurveMap.h"

#include "model/QVDictionaryText.h"
#include "model/QVPackMap.h"

#include <stdexcept>

namespace {

// Marks an entry without a state. Both loaders skip it, so a curve stored under state -1 is not
// loaded back.
constexpr int32_t NoState = -1;
const QVKeyConstant kStateKey{"state"};
const QVKeyConstant kAnimationKey{"animation"};

} // namespace

QVAnimationCurveMap unpackCurveMap(const std::vector<msgpack::object>& array) {
    QVAnimationCurveMap curves;
    for (const msgpack::object& element : array) {
        QVPackMap entry;
        entry.insertMap(element);
        int32_t state = NoState;
        entry.getInt(kStateKey, state);
        auto curve = std::make_unique<QVAnimationCurve>();
        QVPackMap animation;
        // Without an animation record the state still gets a default curve, whereas
        // curveMapFromDictionary skips such an entry.
        if (entry.getPackMap(kAnimationKey, animation)) {
            curve->unpack(animation);
        }
        if (state != NoState) {
            // When a state occurs twice, the later element replaces the earlier curve.
            curves[state] = std::move(curve);
        }
    }
    return curves;
}

std::vector<msgpack::object> packCurveMap(const QVAnimationCurveMap& curves, QVPackMap& map) {
    std::vector<msgpack::object> array;
    for (const auto& [state, curve] : curves) {
        if (!curve) {
            continue;
        }
        // Both records are built in the caller's zone because the returned objects must outlive
        // these local maps.
        QVPackMap entry(map.zone());
        entry.packInt("state", state);
        QVPackMap animation(map.zone());
        curve->pack(animation);
        entry.packPackMap("animation", animation);
        array.emplace_back(entry.values(), map.zone());
    }
    return array;
}

// The array must not be null; loadCurves checks that before calling.
QVAnimationCurveMap curveMapFromDictionary(const cocos2d::CCArray* array) {
    QVAnimationCurveMap curves;
    for (unsigned int i = 0; i < array->count(); ++i) {
        const auto* entry = dynamic_cast<const cocos2d::CCDictionary*>(array->objectAtIndex(i));
        if (entry == nullptr) {
            continue;
        }
        const cocos2d::CCString* stateText = dictionaryText(entry, "state");
        const int32_t state = stateText != nullptr ? stateText->intValue() : NoState;
        const cocos2d::CCDictionary* animation = dictionaryDictionary(entry, "animation");
        if (state != NoState && animation != nullptr) {
            auto curve = std::make_unique<QVAnimationCurve>();
            curve->loadFromDictionary(animation);
            curves[state] = std::move(curve);
        }
    }
    return curves;
}

cocos2d::CCArray* curveMapToDictionary(const QVAnimationCurveMap& curves) {
    // Null tells saveCurves to leave the key out. A map whose entries all lack curves is not empty
    // and gives an empty array instead.
    if (curves.empty()) {
        return nullptr;
    }
    cocos2d::CCArray* array = cocos2d::CCArray::create();
    for (const auto& [state, curve] : curves) {
        if (curve) {
            cocos2d::CCDictionary* entry = cocos2d::CCDictionary::create();
            entry->setObject(cocos2d::CCString::createWithFormat("%u", static_cast<unsigned int>(state)),
                             "state");
            entry->setObject(curve->saveToDictionary(), "animation");
            array->addObject(entry);
        }
    }
    return array;
}

// Entries without a curve are left out, so the copy can be smaller. Each curve is copied by its
// own clone, which rebuilds handles and does not carry over preset or interpolation.
QVAnimationCurveMap cloneCurveMap(const QVAnimationCurveMap& curves) {
    QVAnimationCurveMap copy;
    for (const auto& [state, curve] : curves) {
        if (curve) {
            copy.emplace(state, curve->clone());
        }
    }
    return copy;
}

void packCurves(QVPackMap& map, const std::string& key, const QVAnimationCurveMap& curves) {
    if (!curves.empty()) {
        map.packObjectArray(key, packCurveMap(curves, map));
    }
}

// Most attributes store an empty list: it is passed over without a copy.
void unpackCurves(const QVPackMap& map, QVPackMap::KeyName key, QVAnimationCurveMap& curves) {
    const msgpack::object* stored = map.find(key);
    if (stored == nullptr) {
        return;
    }
    // The type must be checked before via.array is read, since via is a union.
    if (stored->type != msgpack::type::ARRAY) {
        throw msgpack::type_error();
    }
    const msgpack::object_array& array = stored->via.array;
    if (array.size != 0) {
        // The new map is complete before the assignment, so an exception while unpacking leaves
        // the old curves in place.
        curves = unpackCurveMap(QVPackMap::ObjectList(array.ptr, array.ptr + array.size));
    }
}

void saveCurves(cocos2d::CCDictionary* dictionary, const std::string& key,
                const QVAnimationCurveMap& curves) {
    if (cocos2d::CCArray* array = curveMapToDictionary(curves)) {
        dictionary->setObject(array, key);
    }
}

void loadCurves(const cocos2d::CCDictionary* dictionary, const std::string& key,
                QVAnimationCurveMap& curves) {
    // A missing array keeps the current curves, but an empty one clears them.
    if (const cocos2d::CCArray* array = dictionaryArray(dictionary, key)) {
        curves = curveMapFromDictionary(array);
    }
}

QVAnimationCurve* curveOfList(const std::vector<QVAnimationCurve*>& curves, size_t index) {
    if (index >= curves.size()) {
        throw std::out_of_range("invalid vector subscript");
    }
    return curves[index];
}

// Null can mean either no entry or an entry without a curve. The map keeps ownership of the
// result.
QVAnimationCurve* curveForState(const QVAnimationCurveMap& curves, int32_t state) {
    const auto found = curves.find(state);
    return found == curves.end() ? nullptr : found->second.get();
}

void setCurveForState(QVAnimationCurveMap& curves, int32_t state, QVAnimationCurve* curve) {
    // The lookup creates a missing entry, so storing null under a new state still adds to the
    // map's size.
    std::unique_ptr<QVAnimationCurve>& entry = curves[state];
    // Resetting to the pointer already held would delete the curve and keep a dangling pointer.
    // The curve must not be owned elsewhere, for instance under another state, or it would be
    // deleted twice.
    if (entry.get() != curve) {
        entry.reset(curve);
    }
}
