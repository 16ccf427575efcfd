#pragma once

#include "model/QVAttribute.h"

#include "ccTypes.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Stop positions compare by their bits once -0 is folded into 0: every
// position, NaN included, then names exactly one stop.
struct QVStopPosition {
    static uint32_t bits(float position);
    std::size_t operator()(float position) const { return bits(position); }
    bool operator()(float a, float b) const { return bits(a) == bits(b); }
};

// Colour stops by exact position; a position of -0 is the stop at 0. Loading
// merges into the stops already there.
class QVAttributeGradient : public QVAttributeClass<QVAttributeGradient, QVAttribute> {
public:
    static constexpr const char* kClassName = "QVAttributeGradient";
    using Stops = std::unordered_map<float, cocos2d::ccColor4F, QVStopPosition, QVStopPosition>;

    QVAttributeGradient(const std::string& name, QVModel* owner, uint32_t flags = 0);
    QVAttributeGradient(const std::string& name, QVModel* owner, const QVAttributeGradient& source);

    const Stops& stops() const { return mStops; }
    void setColor(float position, const cocos2d::ccColor4F& color, bool silent = false);
    // The stop's colour; opaque black where there is no stop.
    cocos2d::ccColor4F colorAt(float position) const;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    void unpack(const QVPackMap& map) override;
    cocos2d::CCDictionary* saveToDictionary() const override;
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;

private:
    cocos2d::ccColor4F& stopAt(float position);

    Stops mStops;
};
