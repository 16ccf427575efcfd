#pragma once

#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeSlot.h"
#include "model/QVAttributeSound.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelSound.h"

#include <memory>
#include <string>

// The asset that units show: idle and defeated animations and their sounds.
class QVBaseModelAssetObstacle : public QVModelAsset {
public:
    explicit QVBaseModelAssetObstacle(const std::string& name) : QVModelAsset(name) {}
    QVBaseModelAssetObstacle(const QVBaseModelAssetObstacle& source) : QVModelAsset(source) {}

    // The image of the "Idle Animation".
    std::shared_ptr<QVModelSpriteContainer> getSpriteContainer() const override;

    std::shared_ptr<QVModelAnimation> getIdleAnimation() const { return mIdleAnimation->value(); }
    std::shared_ptr<QVModelAnimation> getDefeatedAnimation() const { return mDefeatedAnimation->value(); }
    std::shared_ptr<QVModelSound> getIdleSound() const { return mIdleSound->value(); }
    std::shared_ptr<QVModelSound> getDeathSound() const { return mDeathSound->value(); }
    std::shared_ptr<QVModelSound> getWakeUpSound() const { return mWakeUpSound->value(); }

    // Notifies only when another animation is linked.
    void setIdleAnimation(const std::shared_ptr<QVModelAnimation>& animation) { mIdleAnimation->setValue(animation); }
    // Links the animation and adds a box of its first frame's image to the
    // collision shape; without an animation the link stays and the box is
    // 10 x 10 around the origin.
    void setIdleAnimationAndFitShape(const std::shared_ptr<QVModelAnimation>& animation);

private:
    QVAttributeSlot<QVAttributeAnimation> mIdleAnimation{this, "Idle Animation"};
    QVAttributeSlot<QVAttributeAnimation> mDefeatedAnimation{this, "Defeated Animation"};
    QVAttributeSlot<QVAttributeSound> mIdleSound{this, "Idle Sound"};
    QVAttributeSlot<QVAttributeSound> mDeathSound{this, "Death Sound"};
    QVAttributeSlot<QVAttributeSound> mWakeUpSound{this, "WakeUp Sound"};
};

class QVModelAssetObstacle : public QVModelClass<QVModelAssetObstacle, QVBaseModelAssetObstacle> {
public:
    static constexpr const char* kClassName = "QVModelAssetObstacle";
    static constexpr const char* kDefaultName = "Obstacle";

    using QVModelClass::QVModelClass;
};
