/*
 * Holds colour stops in a hash map keyed by exact position and moves them to and from the pack and
 * dictionary forms. Writes go through stopAt, which folds the position and finds or makes the
 * stop, so setColor and both loaders agree on what counts as the same stop. The map has no order,
 * so stops are stored in whatever order it yields, and nothing here interpolates between them.
 */
#include "model/QVAttributeGradient.h"

#include "model/QVAttributeColor.h"
#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"

#include <cstring>

namespace {

const char* const kPositionKey = "pos";
const char* const kColorKey = "color";
const char* const kGradientsKey = "gradients";

// Adding +0 turns -0 into 0, so that both name one stop in any stored form.
float stopPosition(float position) {
    return position + 0.0f;
}

} // namespace

uint32_t QVStopPosition::bits(float position) {
    const float folded = stopPosition(position);
    uint32_t bits = 0;
    // Copying the bytes is the defined way to read a float's bits; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&bits, &folded, sizeof bits);
    return bits;
}

QVAttributeGradient::QVAttributeGradient(const std::string& name, QVModel* owner, uint32_t flags)
    : QVAttributeClass(name, owner, flags) {}

QVAttributeGradient::QVAttributeGradient(const std::string& name, QVModel* owner,
                                         const QVAttributeGradient& source)
    : QVAttributeClass(name, owner, source), mStops(source.mStops) {}

cocos2d::ccColor4F& QVAttributeGradient::stopAt(float position) {
    // A stop already there is kept as it is; a new one starts as transparent black until the
    // caller writes its colour.
    return mStops.try_emplace(stopPosition(position), cocos2d::ccc4f(0.0f, 0.0f, 0.0f, 0.0f)).first->second;
}

void QVAttributeGradient::setColor(float position, const cocos2d::ccColor4F& color, bool silent) {
    stopAt(position) = color;
    if (!silent) {
        // Sent even when the colour is the same as before. The loaders write through stopAt and
        // send no notice.
        notifyChanged(kValueChanged);
    }
}

cocos2d::ccColor4F QVAttributeGradient::colorAt(float position) const {
    // The map's own hash and equality fold -0, so the raw position will do here; unlike stopAt, a
    // lookup adds no stop.
    const auto found = mStops.find(position);
    return found != mStops.end() ? found->second : cocos2d::ccc4f(0.0f, 0.0f, 0.0f, 1.0f);
}

void QVAttributeGradient::registerKeys() const {
    QVBaseAttribute::registerKeys();
    for (const char* key : {kPositionKey, kColorKey, kGradientsKey}) {
        QVKeyDictionary::registerKey(key);
    }
}

void QVAttributeGradient::pack(QVPackMap& map) const {
    if (mStops.empty()) {
        // No key is written for an empty gradient, and unpack then leaves its stops alone.
        return;
    }
    QVPackMap::ObjectList array;
    for (const auto& [position, color] : mStops) {
        // Each stop is built in the outer map's zone, because the array refers to its objects
        // after this local map is gone.
        QVPackMap stop(map.zone());
        stop.packFloat(kPositionKey, position);
        stop.packValue(kColorKey, color);
        array.emplace_back(stop.values(), map.zone());
    }
    map.packObjectArray(kGradientsKey, array);
}

void QVAttributeGradient::unpack(const QVPackMap& map) {
    QVPackMap::ObjectList array;
    if (!map.getObjectArray(kGradientsKey, array)) {
        return;
    }
    for (const msgpack::object& element : array) {
        QVPackMap stop;
        stop.insertMap(element);
        float position = 0.0f;
        stop.getFloat(kPositionKey, position);
        // The colour is read straight into the stored stop, so a position that comes twice ends up
        // as one stop.
        stop.getValue(kColorKey, stopAt(position));
    }
}

cocos2d::CCDictionary* QVAttributeGradient::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    if (mStops.empty()) {
        return dictionary;
    }
    cocos2d::CCArray* array = cocos2d::CCArray::create();
    for (const auto& [position, color] : mStops) {
        cocos2d::CCDictionary* stop = cocos2d::CCDictionary::create();
        // Six decimals are kept: a position of 0.1234567 is stored as 0.123457.
        stop->setObject(cocos2d::CCString::createWithFormat("%f", position), kPositionKey);
        saveColorTexts(stop, color);
        array->addObject(stop);
    }
    dictionary->setObject(array, kGradientsKey);
    return dictionary;
}

void QVAttributeGradient::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    const cocos2d::CCArray* array = dictionaryArray(dictionary, kGradientsKey);
    if (array == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < array->count(); ++i) {
        const auto* stop = dynamic_cast<const cocos2d::CCDictionary*>(array->objectAtIndex(i));
        if (stop == nullptr) {
            // An entry that is not a dictionary ends the load; the stops read before it stay.
            return;
        }
        stopAt(stop->valueForKey(kPositionKey)->floatValue()) = loadColorTexts(stop);
    }
}
