#pragma once

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSprite.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeUInt.h"
#include "model/QVBaseAttributeEnum.h"

#include "CCPoint.h"

#include <memory>
#include <string>

namespace cocos2d {
class CCDictionary;
}

class QVModelSdk;

// The gameplay values a world starts from; plain values that only the older
// dictionary form of the settings carries.
struct QVGameplayDefaults {
    cocos2d::CCPoint gravity{0, -50};
    cocos2d::CCPoint moveSpeed{0, 0};
    cocos2d::CCPoint bounceForce{0, 0};
    cocos2d::CCPoint jump{0, 5};
    cocos2d::CCPoint characterFriction{0.8f, 1};
    float jumpTimeout = 0.25f;
    float jumpCounter = 0;
    float jumpGroundThreshold = 0.01f;
    float leftLeanForce = 0;
    float rightLeanForce = 0;
    float simulationTimeScale = 1;
    float friction = 0;
    float velocityScale = 1;
    float rotationScale = 1;
    float restitution = 0;
    float platformFriction = 1;
    float scoreMultiplier = 0;
    float backDeletionThreshold = 300;
    float sidesDeletionThreshold = 550;
    float gameSpeedMin = 3;
    float gameSpeedMax = 10;
    float gameSpeedIncrease = 0.1f;
    float gameSpeedCurrent = 3;
    bool jumpFromGround = false;
    bool fixedRotation = false;
    bool fixedPosition = false;
    bool forcedMovement = true;
    bool autoImageDirection = false;
};

// The game-wide settings: texts, design size and fit, orientation, key
// bindings, per-platform texts and the gameplay defaults.
class QVBaseModelGeneralSettings : public QVModel {
public:
    enum Orientation : int32_t {
        OrientationPortrait = 0,
        OrientationLandscape = 1,
    };
    // How the design size fits the window.
    enum ScreenAdjustment : int32_t {
        ScreenAdjustmentNoBorder = 0,
        ScreenAdjustmentFixedHeight = 1,
        ScreenAdjustmentFixedWidth = 2,
        ScreenAdjustmentByAspectRatio = 3,
    };

    class QVAttributeOrientation
        : public QVAttributeClass<QVAttributeOrientation, QVBaseAttributeEnum<Orientation>> {
    public:
        static constexpr const char* kClassName = "QVAttributeOrientation";

        using QVAttributeClass::QVAttributeClass;
    };

    class QVAttributeScreenAdjustment
        : public QVAttributeClass<QVAttributeScreenAdjustment, QVBaseAttributeEnum<ScreenAdjustment>> {
    public:
        static constexpr const char* kClassName = "QVAttributeScreenAdjustment";

        using QVAttributeClass::QVAttributeClass;
    };

    QVBaseModelGeneralSettings();
    QVBaseModelGeneralSettings(const QVBaseModelGeneralSettings&) = delete;
    ~QVBaseModelGeneralSettings() override;

    void registerKeys() const override;
    void pack(QVPackMap& map) const override;
    // Ends by handing "Last ID" to the model controller's id counter.
    void unpack(const QVPackMap& map) override;
    void loadFromDictionary(const cocos2d::CCDictionary* dictionary) override;
    cocos2d::CCDictionary* saveToDictionary() const override;

    const std::string& getKCVersion() const { return mKCVersion->value(); }
    int getOrientation() const { return mOrientation->value(); }
    int getScreenAdjustment() const { return mScreenAdjustment->value(); }
    const std::string& getScoreType() const { return mScoreType->value(); }
    float getGameAngleDirection() const { return mGameAngleDirection->value(); }
    const cocos2d::CCSize& getDesignSize() const { return mDesignSize->value(); }
    const std::string& getShareScreen() const { return mShareScreen->value(); }
    const std::string& getApplicationName() const { return mApplicationName->value(); }
    const std::string& getResetText() const { return mResetText->value(); }
    const QVAttributeKeyValueList& getInAppPurchaseInfo() const { return *mInAppPurchaseInfo; }
    const std::string& getNotEnoughCurrencyText() const { return mNotEnoughCurrencyText->value(); }
    const std::string& getUserId() const { return mUserId->value(); }
    int getMoveUpKey() const { return mMoveUpKey->value(); }
    int getMoveDownKey() const { return mMoveDownKey->value(); }
    int getMoveLeftKey() const { return mMoveLeftKey->value(); }
    int getMoveRightKey() const { return mMoveRightKey->value(); }
    int getMotorCWKey() const { return mMotorCWKey->value(); }
    int getMotorCCWKey() const { return mMotorCCWKey->value(); }
    int getRotateLeftKey() const { return mRotateLeftKey->value(); }
    int getRotateRightKey() const { return mRotateRightKey->value(); }
    int getShootKey() const { return mShootKey->value(); }
    int getJumpKey() const { return mJumpKey->value(); }

    // The text under the key in the platform's values: null when the
    // platform has none, the empty text when it lacks the key.
    const char* platformValue(const std::string& platform, const std::string& key) const;
    // The first network child with exactly these texts, or empty.
    std::shared_ptr<QVModelSdk> findSdk(const std::string& platform, const std::string& groupId,
                                        const std::string& sdkId) const;

    QVGameplayDefaults gameplayDefaults;

private:
    void unpackPlatformValues(const QVPackMap& map);
    void handOverLastId() const;

    // Platform name to a dictionary of value names to texts; retained.
    cocos2d::CCDictionary* mPlatformValues;

    QVAttributeSlot<QVAttributeString> mKCVersion{this, "KC Version"};
    QVAttributeSlot<QVAttributeUInt> mLastId{this, "Last ID"};
    QVAttributeSlot<QVAttributeOrientation> mOrientation{this, "Orientation"};
    QVAttributeSlot<QVAttributeFrameEdgeState> mEdge0{this, "Edge 0"};
    QVAttributeSlot<QVAttributeFrameEdgeState> mEdge1{this, "Edge 1"};
    QVAttributeSlot<QVAttributeFrameEdgeState> mEdge2{this, "Edge 2"};
    QVAttributeSlot<QVAttributeFrameEdgeState> mEdge3{this, "Edge 3"};
    QVAttributeSlot<QVAttributeScreenAdjustment> mScreenAdjustment{this, "Screen Adjustment"};
    QVAttributeSlot<QVAttributeFloat> mGameAngleDirection{this, "Game Angle Direction"};
    QVAttributeSlot<QVAttributeBool> mUseEncryption{this, "Use Encryption"};
    QVAttributeSlot<QVAttributeRect> mObjectFrame{this, "Object Frame"};
    QVAttributeSlot<QVAttributeSize> mDesignSize{this, "Design Size"};
    QVAttributeSlot<QVAttributeString> mScoreType{this, "Score Type"};
    QVAttributeSlot<QVAttributeString> mShareScreen{this, "Share Screen",
                                                    qvDefault(std::string("Game Field Screen"))};
    QVAttributeSlot<QVAttributeString> mVersionNumber{this, "Version Number", qvDefault(std::string("1.0"))};
    QVAttributeSlot<QVAttributeString> mApplicationName{this, "Application Name",
                                                        qvDefault(std::string("Untitled"))};
    QVAttributeSlot<QVAttributeString> mComments{this, "Comments",
                                                 qvDefault(std::string("add comments here"))};
    QVAttributeSlot<QVAttributeString> mResetText{
        this, "Reset text",
        qvDefault(
            std::string("PLEASE NOTE:  You are about to reset all your game progress and start completely "
                        "over.  Are you sure you want to do that?"))};
    QVAttributeSlot<QVAttributeKeyValueList> mInAppPurchaseInfo{this, "In App Purchase Info"};
    QVAttributeSlot<QVAttributeString> mNotEnoughCurrencyText{
        this, "Not Enough Currency Text", qvDefault(std::string("Sorry, you don't have enough currency!"))};
    QVAttributeSlot<QVAttributeString> mBuildDate{this, "Build Date"};
    QVAttributeSlot<QVAttributeString> mUserId{this, "User ID"};
    // The window icon never goes into a sprite atlas.
    QVAttributeSlot<QVAttributeSprite> mIcon{this, "Icon", qvExcludedFromAtlas()};
    QVAttributeSlot<QVAttributeKey> mMoveUpKey{this, "Move Up Key", qvDefault(0x01000013)};
    QVAttributeSlot<QVAttributeKey> mMoveDownKey{this, "Move Down Key", qvDefault(0x01000015)};
    QVAttributeSlot<QVAttributeKey> mMoveLeftKey{this, "Move Left Key", qvDefault(0x01000012)};
    QVAttributeSlot<QVAttributeKey> mMoveRightKey{this, "Move Right Key", qvDefault(0x01000014)};
    QVAttributeSlot<QVAttributeKey> mMotorCWKey{this, "Motor CW Key", qvDefault(int('X'))};
    QVAttributeSlot<QVAttributeKey> mMotorCCWKey{this, "Motor CCW Key", qvDefault(int('Z'))};
    QVAttributeSlot<QVAttributeKey> mRotateLeftKey{this, "Rotate Left Key", qvDefault(int(','))};
    QVAttributeSlot<QVAttributeKey> mRotateRightKey{this, "Rotate Right Key", qvDefault(int('.'))};
    QVAttributeSlot<QVAttributeKey> mShootKey{this, "Shoot Key", qvDefault(int(' '))};
    QVAttributeSlot<QVAttributeKey> mJumpKey{this, "Jump Key", qvDefault(int('J'))};
    QVAttributeSlot<QVAttributeBool> mTargetsChildren{this, "Targets Children"};
};

// The one shared general settings model of the loaded game. Its creator and
// its clone give the shared instance; there is no copy.
class QVModelGeneralSettings : public QVBaseModelGeneralSettings {
public:
    static constexpr const char* kClassName = "QVModelGeneralSettings";

    // Made and stored in the model controller on first use. During a load
    // (beginLoading to endLoading) it neither makes nor stores one, on any
    // thread: it gives the instance that was shared when the load began (empty
    // when there was none) until the loader hands over its own.
    static std::shared_ptr<QVModelGeneralSettings> shared();
    // Removes the instance from the model controller and forgets it; holders
    // keep theirs alive. During a load the instance stays shared until the
    // loader hands over the next one.
    static void destroyInstance();
    // The class's creator: the shared instance, or during a load a new one
    // that only handOver shares.
    static std::shared_ptr<QVModelGeneralSettings> create();
    // Marked on the main thread before the loader thread starts.
    static void beginLoading();
    // The loader's unpacked instance becomes the shared one in one step.
    static void handOver(const std::shared_ptr<QVModelGeneralSettings>& loaded);
    // Ends the mark; an instance that no load handed over is forgotten.
    static void endLoading();

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelGeneralSettings>(); }
    QVTypeId typeId() const override { return staticTypeId(); }
    std::string className() const override { return kClassName; }
    bool isKindOf(QVTypeId typeId) const override;
    QVModel::Pointer clone(bool deep, bool registerClone) override;

private:
    QVModelGeneralSettings() = default;
};

// The game-over countdown of the selected character: the larger of its
// "Camera Flash" and "Game Over Delay", or 1 when the saved index names no
// character asset of the store.
float selectedCharacterGameOverDelay();
