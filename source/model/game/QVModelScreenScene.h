#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSlot.h"
#include "model/QVModelClass.h"
#include "model/game/QVChildList.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreen.h"

#include "CCGeometry.h"

#include <memory>
#include <string>
#include <vector>

class QVModelComponentDeletionThreshold;
class QVModelComponentForcedMovement;

// A world scene: a screen whose content is a physics world built from level
// sections. It carries the world's gameplay values, the deletion distances,
// the camera's smoothing and the object frame with one state per edge. A
// forced-movement or deletion-threshold component child takes the place of
// the scene's own game speeds or deletion distances.
class QVBaseModelScreenScene : public QVModelScreen {
public:
    using LevelSections = std::vector<std::shared_ptr<QVModelLevelSection>>;

    explicit QVBaseModelScreenScene(const std::string& name) : QVModelScreen(name) {}
    // The component members and the level sections start empty: the copied
    // children fill them.
    QVBaseModelScreenScene(const QVBaseModelScreenScene& source) : QVModelScreen(source) {}

    // The components are those of the first child of their class.
    void unpackConnections(const QVPackMap& map) override;
    void loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    // A deep copy makes the group layers of later sections hold the initial
    // section's characters where depths match.
    void copyChildren(const QVModel& source, bool deep, bool registerClones, bool silent) override;
    // The components are those of the child of their class added last.
    void childAdded(const Pointer& child) override;
    void childRemoved(const Pointer& child) override;
    void childrenCleared() override;
    // Also true for a direct child of one of the level sections.
    bool containsModel(const Pointer& model) const override;
    // The scene's own objects, then those of each level section in turn.
    Objects objects() const override;

    const cocos2d::CCPoint& getGravity() const { return mGravity->value(); }
    float getTimeWarp() const { return mTimeWarp->value(); }
    float getGameSpeedMin() const;
    float getGameSpeedMax() const;
    float getSpeedIncrease() const;
    float getFriction() const { return mFriction->value(); }
    float getVelocityDrag() const { return mVelocityDrag->value(); }
    float getBounce() const { return mBounce->value(); }
    float getScoreMultiplier() const { return mScoreMultiplier->value(); }
    float getGameDirection() const { return mGameDirection->value(); }
    float getCameraSmooth() const { return mCameraSmooth->value(); }
    bool isAlignCameraBorders() const { return mAlignCameraBorders->value(); }
    float getBackDeletionThreshold() const;
    float getSidesDeletionThreshold() const;
    const cocos2d::CCRect& getObjectFrameRect() const { return mObjectFrameRect->value(); }
    // Edges 0 to 3; 0 for any other edge.
    QVObjectFrameEdgeState getObjectFrameState(unsigned edge) const;

    const LevelSections& levelSections() const { return mLevelSections.list(); }
    const std::shared_ptr<QVModelComponentForcedMovement>& forcedMovement() const { return mForcedMovement; }
    const std::shared_ptr<QVModelComponentDeletionThreshold>& deletionThreshold() const {
        return mDeletionThreshold;
    }

private:
    void takeComponentsFromChildren();
    void useInitialCharacters();

    QVAttributeSlot<QVAttributePoint> mGravity{this, "Gravity", qvDefault(cocos2d::CCPoint(0, -50))};
    QVAttributeSlot<QVAttributeFloat> mTimeWarp{this, "Time Warp", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mGameSpeedMin{this, "Game Speed Min"};
    QVAttributeSlot<QVAttributeFloat> mGameSpeedMax{this, "Game Speed Max"};
    QVAttributeSlot<QVAttributeFloat> mSpeedIncrease{this, "Speed Increase"};
    QVAttributeSlot<QVAttributeFloat> mFriction{this, "Friction"};
    QVAttributeSlot<QVAttributeFloat> mVelocityDrag{this, "Velocity Drag", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mBounce{this, "Bounce"};
    QVAttributeSlot<QVAttributeFloat> mScoreMultiplier{this, "Score Multiplier", qvDefault(1.0f)};
    QVAttributeSlot<QVAttributeFloat> mGameDirection{this, "Game Direction"};
    QVAttributeSlot<QVAttributeFloat> mCameraSmooth{this, "Camera Smooth", qvDefault(0.2f)};
    QVAttributeSlot<QVAttributeBool> mAlignCameraBorders{this, "Align Camera Borders"};
    QVAttributeSlot<QVAttributeFloat> mBackDeletionThreshold{this, "Back Deletion Threshold", qvDefault(300.0f)};
    QVAttributeSlot<QVAttributeFloat> mSidesDeletionThreshold{this, "Sides Deletion Threshold", qvDefault(550.0f)};
    QVAttributeSlot<QVAttributeRect> mObjectFrameRect{this, "Object Frame Rect",
                                                      qvDefault(cocos2d::CCRect(0, 0, 1, 1))};
    QVAttributeSlot<QVAttributeFrameEdgeState> mObjectFrameStates[4] = {
        {this, "Object Frame State 1"},
        {this, "Object Frame State 2"},
        {this, "Object Frame State 3"},
        {this, "Object Frame State 4"},
    };

    std::shared_ptr<QVModelComponentForcedMovement> mForcedMovement;
    std::shared_ptr<QVModelComponentDeletionThreshold> mDeletionThreshold;
    QVChildList<QVModelLevelSection, castModel<QVModelLevelSection>> mLevelSections;
};

class QVModelScreenScene : public QVModelClass<QVModelScreenScene, QVBaseModelScreenScene> {
public:
    static constexpr const char* kClassName = "QVModelScreenScene";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
};

// The first stored world scene with that key; a new stored one with that key
// when there is none.
std::shared_ptr<QVModelScreenScene> findSceneByKey(const std::string& key);
