#pragma once

#include "model/QVMessagePackInterface.h"

#include "CCDictionary.h"
#include "CCPoint.h"

#include <cstdint>
#include <memory>
#include <vector>

// The offset of one attribute value over time while its owner is in one state:
// keyframes in ascending time with value handles, evaluated piecewise as a cubic
// in the time fraction between neighbouring keyframes and flat outside them.
class QVAnimationCurve : public QVMessagePackInterface {
public:
    static constexpr int32_t Linear = 1;
    static constexpr int32_t Cubic = 2;

    struct Keyframe {
        float inHandle;
        float x;
        float y;
        float outHandle;
    };

    float valueAt(float x) const;
    // Inserts or replaces the keyframe at time x and smooths the interior handles.
    void addPoint(float y, float x);
    // Same times and values; automatic handles and the initial preset.
    std::unique_ptr<QVAnimationCurve> clone() const;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    void packConnections(QVPackMap&) const override {}
    void unpackConnections(const QVPackMap&) override {}

    void loadFromDictionary(const cocos2d::CCDictionary* dictionary);
    // A new autoreleased dictionary.
    cocos2d::CCDictionary* saveToDictionary() const;

    const std::vector<Keyframe>& keyframes() const { return mKeyframes; }
    int32_t preset() const { return mPreset; }
    int32_t interpolation() const { return mInterpolation; }
    void setInterpolation(int32_t kind) { mInterpolation = kind; }

private:
    float interpolate(size_t k, float x) const;
    // Stored points come in pairs: (x, y) then (inHandle, outHandle); an odd last one is dropped.
    void appendStoredPoints(const std::vector<cocos2d::CCPoint>& points);
    std::vector<cocos2d::CCPoint> storedPoints() const;

    int32_t mInterpolation = Cubic;
    std::vector<Keyframe> mKeyframes;
    int32_t mPreset = 4;
};
