/*
 * Carries the points of a path between memory and two record forms, the packed map and the cocos2d
 * dictionary, under one shared key. Each override runs the parent class's step before its own, so
 * the asset's data is handled ahead of the points. In saving, the parent's step also makes the
 * dictionary to which the points are then added.
 */
#include "model/objects/QVModelObjectPath.h"

#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"

namespace {

const char* const kPointsKey = "points";

} // namespace

void QVBaseModelObjectPath::registerKeys() const {
    QVModelObjectAsset::registerKeys();
    QVKeyDictionary::registerKey(kPointsKey);
}

void QVBaseModelObjectPath::pack(QVPackMap& map) const {
    QVModelObjectAsset::pack(map);
    map.packValue(kPointsKey, mPoints);
}

void QVBaseModelObjectPath::unpack(const QVPackMap& map) {
    QVModelObjectAsset::unpack(map);
    map.getPoints(kPointsKey, mPoints);
}

void QVBaseModelObjectPath::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    QVModelObjectAsset::loadFromDictionary(dictionary);
    const cocos2d::CCArray* points = dictionaryArray(dictionary, kPointsKey);
    // A dictionary without the array gives null here; the loop then ends at once and the points
    // held stay.
    for (unsigned i = 0; points != nullptr && i < points->count(); ++i) {
        if (const auto* text = dynamic_cast<const cocos2d::CCString*>(points->objectAtIndex(i))) {
            mPoints.push_back(text->pointValue());
        }
    }
}

cocos2d::CCDictionary* QVBaseModelObjectPath::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = QVModelObjectAsset::saveToDictionary();
    cocos2d::CCArray* points = cocos2d::CCArray::create();
    for (const cocos2d::CCPoint& point : mPoints) {
        // Three decimals are kept: x 1.23456 and y 2 become "{1.235,2.000}", the brace form that
        // pointValue reads back on loading.
        points->addObject(cocos2d::CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y));
    }
    dictionary->setObject(points, kPointsKey);
    return dictionary;
}
