/*
 * Implements a point whose two axes are limited, emptied and animated separately. New values pass
 * through clamp before the base stores them, while unpack writes the fields directly. The empty
 * flags count only while the attribute may be empty, so the raw fields and what the getters report
 * can differ. Curves are kept per axis and per state; they add an offset through animatedValue and
 * are never mixed into the stored value.
 */
#include "model/QVAttributePoint.h"

#include "model/QVDictionaryText.h"
#include "model/QVRandomSpread.h"

#include <algorithm>
#include <cfloat>

namespace {

const char* const kVariableValueKey = "variableValue";
const char* const kIsXEmptyKey = "isXEmpty";
const char* const kIsYEmptyKey = "isYEmpty";
const char* const kAnimationsXKey = "animationsX";
const char* const kAnimationsYKey = "animationsY";
// The same keys as constants, which unpack looks up by; packing and the dictionary form use the
// plain texts. A new key needs both, and a place in registerKeys.
const QVKeyConstant kValueKeyId{"value"};
const QVKeyConstant kVariableValueKeyId{kVariableValueKey};
const QVKeyConstant kIsXEmptyKeyId{kIsXEmptyKey};
const QVKeyConstant kIsYEmptyKeyId{kIsYEmptyKey};
const QVKeyConstant kAnimationsXKeyId{kAnimationsXKey};
const QVKeyConstant kAnimationsYKeyId{kAnimationsYKey};

float clampAxis(float value, float minimum, float maximum) {
    // The maximum is applied last, so it wins if the limits are crossed: 5 between 10 and 0 gives
    // 0.
    return std::min(std::max(value, minimum), maximum);
}

cocos2d::CCString* pointText(const cocos2d::CCPoint& point) {
    // Three decimals are kept: (1.23456, 2) becomes "{1.235,2.000}".
    return cocos2d::CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y);
}

cocos2d::CCString* flagText(bool flag) {
    return cocos2d::CCString::createWithFormat("%d", int{flag});
}

void addCurve(std::vector<QVAnimationCurve*>& curves, const QVAnimationCurveMap& map, int state) {
    if (QVAnimationCurve* curve = curveForState(map, state)) {
        curves.push_back(curve);
    }
}

} // namespace

// The range starts out as every finite float. The lower end has to be -FLT_MAX, since FLT_MIN is a
// tiny positive number.
QVBaseAttributePoint::QVBaseAttributePoint(const std::string& name, QVModel* owner, uint32_t flags)
    : QVAttributeValue(name, owner, flags), mMinimum(-FLT_MAX, -FLT_MAX), mMaximum(FLT_MAX, FLT_MAX) {}

// The empty flags are taken through the getters, so a flag the source holds but may not show is
// dropped in the copy. The curve maps hold pointers and are cloned, so that the copy has curves of
// its own.
QVBaseAttributePoint::QVBaseAttributePoint(const std::string& name, QVModel* owner,
                                           const QVBaseAttributePoint& source)
    : QVAttributeValue(name, owner, source), mVariableValue(source.mVariableValue), mMinimum(source.mMinimum),
      mMaximum(source.mMaximum), mMayBeEmpty(source.mMayBeEmpty), mIsXEmpty(source.isXEmpty()),
      mIsYEmpty(source.isYEmpty()), mAnimationsX(cloneCurveMap(source.mAnimationsX)),
      mAnimationsY(cloneCurveMap(source.mAnimationsY)) {}

cocos2d::CCPoint QVBaseAttributePoint::clamp(const cocos2d::CCPoint& point) const {
    return cocos2d::CCPoint(clampAxis(point.x, mMinimum.x, mMaximum.x),
                            clampAxis(point.y, mMinimum.y, mMaximum.y));
}

void QVBaseAttributePoint::setValue(const cocos2d::CCPoint& value, bool silent) {
    // Clamped before the base sees it: with a range of (0, 0) to (100, 100), (120, -5) is stored
    // as (100, 0).
    QVAttributeValue::setValue(clamp(value), silent);
}

// The current value is not moved into the new range, so the range has to be set before the default
// value, or the value set again afterwards.
void QVBaseAttributePoint::setRange(const cocos2d::CCPoint& minimum, const cocos2d::CCPoint& maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
}

void QVBaseAttributePoint::setEmpty(bool empty, bool silent) {
    if (mIsXEmpty == empty && mIsYEmpty == empty) {
        return;
    }
    mIsXEmpty = empty;
    mIsYEmpty = empty;
    // The flags are stored in either case, but while the attribute may not be empty the getters
    // hide them, so there is no change to announce.
    if (mMayBeEmpty && !silent) {
        notifyChanged(kValueChanged);
    }
}

void QVBaseAttributePoint::setCanBeEmpty(bool allowed, bool silent) {
    if (allowed) {
        mMayBeEmpty = true;
        return;
    }
    // Taken before anything is cleared: an attribute that could not be empty has no visible change
    // to report.
    const bool notify = mMayBeEmpty && !silent;
    const bool xCleared = mIsXEmpty;
    const bool yCleared = mMayBeEmpty && mIsYEmpty;
    mIsXEmpty = false;
    if (mMayBeEmpty) {
        mIsYEmpty = false;
    }
    // One notice for each axis that was empty, so two when both were. Both flags are already
    // cleared by then, but mayBeEmpty() still returns true until the loop is done.
    for (bool cleared : {xCleared, yCleared}) {
        if (cleared && notify) {
            notifyChanged(kValueChanged);
        }
    }
    mMayBeEmpty = false;
}

cocos2d::CCPoint QVBaseAttributePoint::animatedValue(float time, int state) const {
    const QVAnimationCurve* x = curveForState(mAnimationsX, state);
    const QVAnimationCurve* y = curveForState(mAnimationsY, state);
    return cocos2d::CCPoint(x != nullptr ? x->valueAt(time) : 0.0f, y != nullptr ? y->valueAt(time) : 0.0f);
}

// The first draw gives y, the second x.
cocos2d::CCPoint QVBaseAttributePoint::randomValue() const {
    const float y = randomSpread(mValue.y, mVariableValue.y);
    const float x = randomSpread(mValue.x, mVariableValue.x);
    return cocos2d::CCPoint(x, y);
}

// The x curve comes before the y curve. An axis without a curve is left out, so the list holds
// zero to two entries.
std::vector<QVAnimationCurve*> QVBaseAttributePoint::animations(int state) const {
    std::vector<QVAnimationCurve*> curves;
    addCurve(curves, mAnimationsX, state);
    addCurve(curves, mAnimationsY, state);
    return curves;
}

void QVBaseAttributePoint::setAnimations(const std::vector<QVAnimationCurve*>& curves, int state) {
    // Entry 0 is for x and entry 1 for y. Each axis sends its own notice, so at the first one
    // listeners see the new x curve beside the old y curve.
    setCurveForState(mAnimationsX, state, curveOfList(curves, 0));
    notifyChanged(kValueChanged);
    setCurveForState(mAnimationsY, state, curveOfList(curves, 1));
    notifyChanged(kValueChanged);
}

void QVBaseAttributePoint::registerKeys() const {
    for (const char* key :
         {kValueKey, kVariableValueKey, kIsXEmptyKey, kIsYEmptyKey, kAnimationsXKey, kAnimationsYKey}) {
        QVKeyDictionary::registerKey(key);
    }
}

void QVBaseAttributePoint::pack(QVPackMap& map) const {
    map.packPoint(kValueKey, mValue);
    map.packPoint(kVariableValueKey, mVariableValue);
    // The raw flags are packed, not the getters' results, so a flag hidden by mMayBeEmpty is
    // stored as well.
    map.packBool(kIsXEmptyKey, mIsXEmpty);
    map.packBool(kIsYEmptyKey, mIsYEmpty);
    packCurves(map, kAnimationsXKey, mAnimationsX);
    packCurves(map, kAnimationsYKey, mAnimationsY);
}

void QVBaseAttributePoint::unpack(const QVPackMap& map) {
    // Written past setValue: this method neither clamps the point to the range nor sends a notice.
    map.getPoint(kValueKeyId, mValue);
    map.getPoint(kVariableValueKeyId, mVariableValue);
    map.getBool(kIsXEmptyKeyId, mIsXEmpty);
    map.getBool(kIsYEmptyKeyId, mIsYEmpty);
    unpackCurves(map, kAnimationsXKeyId, mAnimationsX);
    unpackCurves(map, kAnimationsYKeyId, mAnimationsY);
}

cocos2d::CCDictionary* QVBaseAttributePoint::saveToDictionary() const {
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    dictionary->setObject(pointText(mValue), kValueKey);
    if (mVariableValue.x != 0.0f && mVariableValue.y != 0.0f) {
        dictionary->setObject(pointText(mVariableValue), kVariableValueKey);
    }
    dictionary->setObject(flagText(mIsXEmpty), kIsXEmptyKey);
    dictionary->setObject(flagText(mIsYEmpty), kIsYEmptyKey);
    saveCurves(dictionary, kAnimationsXKey, mAnimationsX);
    saveCurves(dictionary, kAnimationsYKey, mAnimationsY);
    return dictionary;
}

void QVBaseAttributePoint::loadFromDictionary(const cocos2d::CCDictionary* dictionary) {
    loadClamped(dictionary, kValueKey, mValue);
    loadClamped(dictionary, kVariableValueKey, mVariableValue);
    mIsXEmpty = dictionaryFlag(dictionary, kIsXEmptyKey);
    if (mMayBeEmpty) {
        mIsYEmpty = dictionaryFlag(dictionary, kIsYEmptyKey);
    }
    loadCurves(dictionary, kAnimationsXKey, mAnimationsX);
    loadCurves(dictionary, kAnimationsYKey, mAnimationsY);
}

void QVBaseAttributePoint::loadClamped(const cocos2d::CCDictionary* dictionary, const char* key,
                                       cocos2d::CCPoint& field) const {
    // A missing or empty text leaves the field as it was. The variable value is read here too, so
    // it is held to the same range as the value: with a minimum of 10, a loaded 2 becomes 10.
    if (const cocos2d::CCString* text = nonEmptyDictionaryText(dictionary, key)) {
        field = clamp(cocos2d::CCPointFromString(text->getCString()));
    }
}
