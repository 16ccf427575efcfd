#pragma once

#include "model/QVAnimationCurve.h"
#include "model/QVPackMap.h"

#include "CCArray.h"
#include "CCDictionary.h"

#include <msgpack.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QVPackMap;

// The curves of one attribute value by state number, ascending. An entry may
// hold no curve; every reader skips such entries. Without entries it takes
// the room of one pointer: most attribute values have no curve.
class QVAnimationCurveMap {
public:
    using Curves = std::map<int32_t, std::unique_ptr<QVAnimationCurve>>;

    bool empty() const { return !mCurves || mCurves->empty(); }
    std::size_t size() const { return mCurves ? mCurves->size() : 0; }
    Curves::const_iterator begin() const { return curves().begin(); }
    Curves::const_iterator end() const { return curves().end(); }
    Curves::const_iterator find(int32_t state) const { return curves().find(state); }
    // Throws std::out_of_range for a state without entry.
    const std::unique_ptr<QVAnimationCurve>& at(int32_t state) const { return curves().at(state); }
    std::unique_ptr<QVAnimationCurve>& operator[](int32_t state) { return made()[state]; }
    void emplace(int32_t state, std::unique_ptr<QVAnimationCurve> curve) { made().emplace(state, std::move(curve)); }

private:
    const Curves& curves() const {
        static const Curves none;
        return mCurves ? *mCurves : none;
    }
    Curves& made() {
        if (!mCurves) {
            mCurves = std::make_unique<Curves>();
        }
        return *mCurves;
    }

    std::unique_ptr<Curves> mCurves;
};

QVAnimationCurveMap unpackCurveMap(const std::vector<msgpack::object>& array);
// The objects live in the zone of the given map.
std::vector<msgpack::object> packCurveMap(const QVAnimationCurveMap& curves, QVPackMap& map);
QVAnimationCurveMap curveMapFromDictionary(const cocos2d::CCArray* array);
// A new autoreleased array; null for an empty map.
cocos2d::CCArray* curveMapToDictionary(const QVAnimationCurveMap& curves);
QVAnimationCurveMap cloneCurveMap(const QVAnimationCurveMap& curves);

// An attribute's curve map under one key of its records: written only when the
// map is not empty; a loaded map replaces the old one (in the pack form only
// when it has at least one element).
void packCurves(QVPackMap& map, const std::string& key, const QVAnimationCurveMap& curves);
void unpackCurves(const QVPackMap& map, QVPackMap::KeyName key, QVAnimationCurveMap& curves);
void saveCurves(cocos2d::CCDictionary* dictionary, const std::string& key, const QVAnimationCurveMap& curves);
void loadCurves(const cocos2d::CCDictionary* dictionary, const std::string& key, QVAnimationCurveMap& curves);

// The curve at that place of a list given to setAnimations; a list with fewer
// curves than the attribute has maps raises std::out_of_range.
QVAnimationCurve* curveOfList(const std::vector<QVAnimationCurve*>& curves, size_t index);

// The curve of a state, or null.
QVAnimationCurve* curveForState(const QVAnimationCurveMap& curves, int32_t state);
// Stores the curve (which may be null) under the state; the map takes it over and
// deletes the one it replaces. Storing the curve already there changes nothing.
void setCurveForState(QVAnimationCurveMap& curves, int32_t state, QVAnimationCurve* curve);
