#pragma once

#include "model/QVAnimationCurve.h"

#include "CCArray.h"
#include "CCDictionary.h"

#include <msgpack.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QVPackMap;

// The curves of one attribute value by state number, ascending. An entry may
// hold no curve; every reader skips such entries.
using QVAnimationCurveMap = std::map<int32_t, std::unique_ptr<QVAnimationCurve>>;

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
void unpackCurves(const QVPackMap& map, const char* key, QVAnimationCurveMap& curves);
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
