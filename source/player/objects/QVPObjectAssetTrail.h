#pragma once

#include "player/objects/QVPObjectAssetWave.h"

#include <array>
#include <memory>

class QVModelObjectTrail;

// A ribbon left behind as the trail moves: it records its recent positions
// in the world layer (the head first), fills long gaps with points that wave
// sideways, lets every older point drift each update, and draws a strip
// tapering from "Start Width" to "End Width". Attached to an object, it
// takes over that object's state. It has no body.
class QVPObjectAssetTrail : public QVPObjectAssetWave {
public:
    // Points kept; the oldest falls off beyond them.
    static constexpr int kMostPoints = 39;
    // Points a gap is divided into at most.
    static constexpr int kMostGapParts = 32;

    explicit QVPObjectAssetTrail(std::shared_ptr<QVModelObjectTrail> model);
    // Autoreleased.
    static QVPObjectAssetTrail* create(std::shared_ptr<QVModelObjectTrail> model);

    void update(float dt) override;
    void draw() override;
    // Makes no body: every point starts at the trail's position.
    void createPhysicsBody(b2World& world, bool mayOmit) override;

    int getPointCount() const { return mPointCount; }
    const cocos2d::CCPoint& getPoint(int index) const { return mPoints[index]; }
    float getWave(int index) const { return mWaves[index]; }

private:
    static constexpr int kPointSlots = kMostPoints + 1;

    std::shared_ptr<QVModelObjectTrail> trailModel() const;
    void fillGap(const QVModelObjectTrail& model);
    void insertPoint(int index, const cocos2d::CCPoint& point, float wave);
    void drift(const QVModelObjectTrail& model);
    cocos2d::CCPoint headPosition();
    void followParentState();
    // The strip's vertex count.
    unsigned int buildStrip(const QVModelObjectTrail& model);

    std::array<cocos2d::CCPoint, kPointSlots> mPoints{};
    std::array<float, kPointSlots> mWaves{};
    int mPointCount = 0;
    float mTime = 0;
    float mPhase;
    // Two vertices a point, two floats a vertex.
    std::array<float, 4 * kPointSlots> mStrip{};
    std::array<float, 4 * kPointSlots> mStripTexCoords{};
};
