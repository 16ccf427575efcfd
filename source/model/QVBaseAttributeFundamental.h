/*
 * Holds one number or flag and reads it out plainly, animated for a state and time, or spread at
 * random. Setters can notify the owner; the two loaders do not. The dictionary form turns numbers
 * into text through QVFundamentalText, while the pack form writes them as T. Neither form stores
 * the range or whether emptiness is allowed, so the owner has to set these itself, and the range
 * before a dictionary is loaded, because the loader clamps to it.
 */
#pragma once

#include "model/QVAnimationCurveMap.h"
#include "model/QVAttribute.h"
#include "model/QVDictionaryText.h"
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "model/QVRandomSpread.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// The dictionary texts of one number type.
template <class T> struct QVFundamentalText;

// True is written as "1" and false as "0". The primary template has no body, so a number type
// needs a specialization like these to be saved.
template <> struct QVFundamentalText<bool> {
    static cocos2d::CCString* text(bool v) { return cocos2d::CCString::createWithFormat("%u", unsigned{v}); }
    static bool parse(const cocos2d::CCString& text) { return text.boolValue(); }
};

template <> struct QVFundamentalText<int> {
    static cocos2d::CCString* text(int v) { return cocos2d::CCString::createWithFormat("%d", v); }
    static int parse(const cocos2d::CCString& text) { return text.intValue(); }
};

template <> struct QVFundamentalText<unsigned int> {
    static cocos2d::CCString* text(unsigned int v) { return cocos2d::CCString::createWithFormat("%u", v); }
    static unsigned int parse(const cocos2d::CCString& text) { return text.uintValue(); }
};

// "%f" writes six decimals: 0.1234567 is saved as "0.123457", and 0.0000001 comes back as 0.
template <> struct QVFundamentalText<float> {
    static cocos2d::CCString* text(float v) { return cocos2d::CCString::createWithFormat("%f", v); }
    static float parse(const cocos2d::CCString& text) { return text.floatValue(); }
};

// A single number or flag with a random spread, a range, emptiness and
// per-state curves. The setter and the dictionary loader keep the value in the
// range; the pack loader stores what the record holds.
template <class T, class = void> class QVBaseAttributeFundamental : public QVAttribute {
public:
    QVBaseAttributeFundamental(const std::string& name, QVModel* owner, uint32_t flags = 0)
        : QVAttribute(name, owner, flags) {}
    // The copy takes isEmpty() instead of the raw flag. If the source has the flag set but does
    // not allow emptiness, the copy starts with it cleared and stays non-empty even after
    // setMayBeEmpty(true).
    QVBaseAttributeFundamental(const std::string& name, QVModel* owner,
                               const QVBaseAttributeFundamental& source)
        : QVAttribute(name, owner, source), mValue(source.mValue), mVariableValue(source.mVariableValue),
          mMinimum(source.mMinimum), mMaximum(source.mMaximum), mMayBeEmpty(source.mMayBeEmpty),
          mIsEmpty(source.isEmpty()), mAnimations(cloneCurveMap(source.mAnimations)) {}

    T value() const { return mValue; }
    T variableValue() const { return mVariableValue; }
    T minimum() const { return mMinimum; }
    T maximum() const { return mMaximum; }
    bool mayBeEmpty() const { return mMayBeEmpty; }
    // The empty flag counts only where emptiness is allowed.
    bool isEmpty() const { return mMayBeEmpty && mIsEmpty; }

    void setValue(T value, bool silent = false) {
        const T clamped = clamp(value);
        // Compared after clamping: with a range of 0 to 10 and a value of 10, setting 15 changes
        // nothing and sends no notice.
        if (clamped == mValue) {
            return;
        }
        mValue = clamped;
        if (!silent) {
            notifyChanged(kValueChanged);
        }
    }
    // Set up by the owner model's constructor; no notice.
    void setRange(T minimum, T maximum) {
        // The present value is not clamped again; new limits take effect at the next setValue or
        // dictionary load.
        mMinimum = minimum;
        mMaximum = maximum;
    }
    // Stored as given, with neither clamping nor a notice.
    void setVariableValue(T variableValue) { mVariableValue = variableValue; }
    // With the empty flag already set, this switch alone changes the result of isEmpty(), and no
    // notice is sent.
    void setMayBeEmpty(bool mayBeEmpty) { mMayBeEmpty = mayBeEmpty; }
    // Notifies when the flag changes where emptiness is allowed.
    void setEmpty(bool empty, bool silent = false) {
        if (empty == mIsEmpty) {
            return;
        }
        // The flag is kept even where emptiness is not allowed; isEmpty() hides it until
        // setMayBeEmpty(true).
        mIsEmpty = empty;
        if (mMayBeEmpty && !silent) {
            notifyChanged(kValueChanged);
        }
    }

    // The value plus the state's curve at that time.
    float animatedValue(float time, int state) const {
        // The curve is an offset, not a replacement: a value of 5 with the curve at 2 gives 7. The
        // sum is not clamped to the range and stays a float for integer types too.
        const QVAnimationCurve* curve = curveForState(mAnimations, state);
        const float base = static_cast<float>(mValue);
        return curve != nullptr ? base + curve->valueAt(time) : base;
    }
    // The result is a float even for integer types, and is not clamped here.
    float randomValue() const {
        return randomSpread(static_cast<float>(mValue), static_cast<float>(mVariableValue));
    }

    std::vector<QVAnimationCurve*> animations(int state) const override {
        QVAnimationCurve* curve = curveForState(mAnimations, state);
        return curve != nullptr ? std::vector<QVAnimationCurve*>{curve} : std::vector<QVAnimationCurve*>{};
    }
    void setAnimations(const std::vector<QVAnimationCurve*>& curves, int state) override {
        // A state has one curve here, so only index 0 of the list is asked for. The notice follows
        // even if the curve is the same as before.
        setCurveForState(mAnimations, state, curveOfList(curves, 0));
        notifyChanged(kValueChanged);
    }

    void registerKeys() const override {
        // These are the four keys that pack writes; keep both lists in step.
        for (const char* key : {kValueKey, kVariableValueKey, kIsEmptyKey, kAnimationsKey}) {
            QVKeyDictionary::registerKey(key);
        }
    }
    void pack(QVPackMap& map) const override {
        map.packValue(kValueKey, mValue);
        map.packValue(kVariableValueKey, mVariableValue);
        // Writes the effective state, so a flag set where emptiness is not allowed is stored as
        // false.
        map.packBool(kIsEmptyKey, isEmpty());
        packCurves(map, kAnimationsKey, mAnimations);
    }
    void unpack(const QVPackMap& map) override {
        map.getValue(kValueKeyId, mValue);
        map.getValue(kVariableValueKeyId, mVariableValue);
        map.getBool(kIsEmptyKeyId, mIsEmpty);
        unpackCurves(map, kAnimationsKeyId, mAnimations);
    }

    cocos2d::CCDictionary* saveToDictionary() const override {
        cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
        dictionary->setObject(QVFundamentalText<T>::text(mValue), kValueKey);
        dictionary->setObject(QVFundamentalText<T>::text(mVariableValue), kVariableValueKey);
        dictionary->setObject(cocos2d::CCString::createWithFormat("%d", int{isEmpty()}), kIsEmptyKey);
        saveCurves(dictionary, kAnimationsKey, mAnimations);
        return dictionary;
    }
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override {
        loadClamped(dictionary, kValueKey, mValue);
        loadClamped(dictionary, kVariableValueKey, mVariableValue);
        // Assigned on every load, unlike the two numbers above, which keep their present value
        // when they have no text.
        mIsEmpty = dictionaryFlag(dictionary, kIsEmptyKey);
        loadCurves(dictionary, kAnimationsKey, mAnimations);
    }

private:
    static constexpr const char* kValueKey = "value";
    static constexpr const char* kVariableValueKey = "variableValue";
    static constexpr const char* kIsEmptyKey = "isEmpty";
    static constexpr const char* kAnimationsKey = "animations";
    static inline const QVKeyConstant kValueKeyId{kValueKey};
    static inline const QVKeyConstant kVariableValueKeyId{kVariableValueKey};
    static inline const QVKeyConstant kIsEmptyKeyId{kIsEmptyKey};
    static inline const QVKeyConstant kAnimationsKeyId{kAnimationsKey};

    // Raised to the minimum first, then lowered to the maximum.
    T clamp(T value) const { return std::min(std::max(value, mMinimum), mMaximum); }

    void loadClamped(const cocos2d::CCDictionary* dictionary, const char* key, T& field) const {
        // Both numbers use the same limits. With a range of 1 to 10, a value text of "25" loads as
        // 10 and a spread text of "0" as 1.
        if (const cocos2d::CCString* text = nonEmptyDictionaryText(dictionary, key)) {
            field = clamp(QVFundamentalText<T>::parse(*text));
        }
    }

    T mValue{};
    T mVariableValue{};
    // The default range spans the whole type, so clamp leaves finite numbers alone until setRange
    // is called. It takes lowest() because min() of a float is the smallest positive normal
    // number.
    T mMinimum = std::numeric_limits<T>::lowest();
    T mMaximum = std::numeric_limits<T>::max();
    bool mMayBeEmpty = false;
    // The raw flag; read it through isEmpty(), which also checks mMayBeEmpty.
    bool mIsEmpty = false;
    QVAnimationCurveMap mAnimations;
};
