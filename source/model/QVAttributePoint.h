/*
 * Declares a point attribute that adds a spread, a range, emptiness and animation curves to the
 * plain stored value. An owner normally sets the range first, then the value, because only
 * setValue clamps. Emptiness takes two things, permission and a flag on the axis, and the getters
 * combine them.
 */
#pragma once

#include "model/QVAnimationCurveMap.h"
#include "model/QVAttributeValue.h"

#include "CCPoint.h"

#include <string>
#include <vector>

// A two-dimensional value whose spread, range, emptiness and curves all work
// per axis.
class QVBaseAttributePoint : public QVAttributeValue<cocos2d::CCPoint> {
public:
    QVBaseAttributePoint(const std::string& name, QVModel* owner, uint32_t flags = 0);
    QVBaseAttributePoint(const std::string& name, QVModel* owner, const QVBaseAttributePoint& source);

    const cocos2d::CCPoint& variableValue() const { return mVariableValue; }
    const cocos2d::CCPoint& minimum() const { return mMinimum; }
    const cocos2d::CCPoint& maximum() const { return mMaximum; }
    bool mayBeEmpty() const { return mMayBeEmpty; }
    // The flag alone is not enough: without permission to be empty an axis reports false, whatever
    // is stored.
    bool isXEmpty() const { return mMayBeEmpty && mIsXEmpty; }
    bool isYEmpty() const { return mMayBeEmpty && mIsYEmpty; }
    bool isEmpty() const { return mMayBeEmpty && mIsXEmpty && mIsYEmpty; }

    // Each axis clamped on its own; notifies only when the point changed.
    void setValue(const cocos2d::CCPoint& value, bool silent = false);
    // Set up by the owner model's constructor; no notice.
    void setRange(const cocos2d::CCPoint& minimum, const cocos2d::CCPoint& maximum);
    // Stored as given, with no clamping and no notice.
    void setVariableValue(const cocos2d::CCPoint& variableValue) { mVariableValue = variableValue; }
    // Changes the permission only; the stored flags stay and show again once it is given back.
    // setCanBeEmpty(false) clears flags as well and can send notices.
    void setMayBeEmpty(bool mayBeEmpty) { mMayBeEmpty = mayBeEmpty; }
    void setEmpty(bool empty, bool silent = false);
    void setCanBeEmpty(bool allowed, bool silent = false);

    // The offset of the state's curves at that time, (0, 0) where an axis has none.
    cocos2d::CCPoint animatedValue(float time, int state) const;
    // A new draw around the value on each call; the result is not clamped to the range.
    cocos2d::CCPoint randomValue() const;

    std::vector<QVAnimationCurve*> animations(int state) const override;
    void setAnimations(const std::vector<QVAnimationCurve*>& curves, int state) override;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    cocos2d::CCDictionary* saveToDictionary() const override;
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;

private:
    cocos2d::CCPoint clamp(const cocos2d::CCPoint& point) const;
    // Const because it writes only to the field passed in, which is the value or the variable
    // value.
    void loadClamped(const cocos2d::CCDictionary* dictionary, const char* key, cocos2d::CCPoint& field) const;

    cocos2d::CCPoint mVariableValue;
    cocos2d::CCPoint mMinimum;
    cocos2d::CCPoint mMaximum;
    bool mMayBeEmpty = false;
    // Raw flags; read them through isXEmpty() and isYEmpty() unless the stored state itself is
    // wanted.
    bool mIsXEmpty = false;
    bool mIsYEmpty = false;
    // Curves by state, one map for each axis; a state may have a curve in one map and none in the
    // other.
    QVAnimationCurveMap mAnimationsX;
    QVAnimationCurveMap mAnimationsY;
};

class QVAttributePoint : public QVAttributeClass<QVAttributePoint, QVBaseAttributePoint> {
public:
    static constexpr const char* kClassName = "QVAttributePoint";

    using QVAttributeClass::QVAttributeClass;
};
