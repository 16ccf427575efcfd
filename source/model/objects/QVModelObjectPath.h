#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeString.h"
#include "model/QVIdText.h"
#include "model/game/QVModelAsset.h"
#include "model/objects/QVModelObjectAsset.h"

#include <string>
#include <vector>

// A line of points in a world that objects follow: which objects it takes
// and within which radius, how fast and how strongly it pulls them, and how
// the motion plays. The points travel under "points" in both record forms.
class QVBaseModelObjectPath : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectPath(const std::string& name) : QVModelObjectAsset(name) {}
    QVBaseModelObjectPath(const QVBaseModelObjectPath& source)
        : QVModelObjectAsset(source), mPoints(source.mPoints) {}

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    // A record without points keeps those held.
    void unpack(const QVPackMap& map) override;
    // Points add to those held; entries that are not texts are passed over.
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    cocos2d::CCDictionary* saveToDictionary() const override;
    cocos2d::CCSize getSize(float) const override { return cocos2d::CCSize(30, 30); }

    const std::vector<cocos2d::CCPoint>& points() const { return mPoints; }
    float getSearchRadius() const { return mSearchRadius->value(); }
    float getSpeed() const { return mSpeed->value(); }
    float getAttractionForce() const { return mAttractionForce->value(); }
    bool isKeepVelocity() const { return mKeepVelocity->value(); }
    bool isImageDirection() const { return mImageDirection->value(); }
    // "kPlayModeSingle", "kPlayModeLoop" or "kPlayModePingPong".
    const std::string& getPlayMode() const { return mPlayMode->value(); }
    // "kAll", "kCharacter" or "kAssets" (the objects of "Object Asset").
    const std::string& getAffectedAsset() const { return mAffectedAsset->value(); }
    // The id of the followed asset model, read from its text at each call.
    int32_t getObjectAsset() const { return qvIdFromText(mObjectAsset->value()); }
    // "kFlip" or none.
    const std::string& getImageTransition() const { return mImageTransition->value(); }

private:
    std::vector<cocos2d::CCPoint> mPoints;

    QVAttributeSlot<QVAttributeFloat> mSearchRadius{this, "Search Radius", qvDefault(50.0f)};
    QVAttributeSlot<QVAttributeFloat> mSpeed{this, "Speed", qvDefault(50.0f)};
    QVAttributeSlot<QVAttributeFloat> mAttractionForce{this, "Attraction Force", qvDefault(50.0f),
                                                       qvClampedRange(0.0f, 100.0f)};
    QVAttributeSlot<QVAttributeBool> mKeepVelocity{this, "Keep Velocity", qvDefault(true)};
    QVAttributeSlot<QVAttributeBool> mImageDirection{this, "Image Direction"};
    QVAttributeSlot<QVAttributeStringList> mPlayMode{this, "Play Mode"};
    QVAttributeSlot<QVAttributeStringList> mAffectedAsset{this, "Affected Asset"};
    QVAttributeSlot<QVAttributeStringList> mObjectAsset{this, "Object Asset"};
    QVAttributeSlot<QVAttributeStringList> mImageTransition{this, "Image Transition"};
};

class QVModelObjectPath : public QVModelClass<QVModelObjectPath, QVBaseModelObjectPath> {
public:
    static constexpr const char* kClassName = "QVModelObjectPath";
    static constexpr const char* kDefaultName = "Path";

    using QVModelClass::QVModelClass;
};
