#pragma once

#include "player/QVPInputCharacter.h"
#include "player/world/QVPObjectAsset.h"

#include <memory>

class QVModelObjectAssetCharacter;

// The playable character: an asset object with a dynamic body that the
// player drives through the input controller. It takes its gameplay values
// from its asset's gameplay-settings component, shows its default
// animation and follows its body every frame. Once dying it can only be
// destroyed; destroyed, it leaves the input controller's characters.
class QVPObjectAssetCharacter : public QVPObjectAsset, public QVPInputCharacter {
public:
    explicit QVPObjectAssetCharacter(std::shared_ptr<QVModelObjectAssetCharacter> model);
    // Autoreleased.
    static QVPObjectAssetCharacter* create(std::shared_ptr<QVModelObjectAssetCharacter> model);
    // Releases the animation nodes.
    ~QVPObjectAssetCharacter() override;
    QVPObjectAssetCharacter(const QVPObjectAssetCharacter&) = delete;
    QVPObjectAssetCharacter& operator=(const QVPObjectAssetCharacter&) = delete;

    // The node follows the body, then the object base's update runs.
    void update(float dt) override;
    // A change to 4 is ignored while invincible; from 4 only 5 is taken,
    // from 5 nothing.
    void setState(int state) override;
    int getState() const override { return QVPObject::getState(); }
    // Dynamic, solid, category 2 meeting only category 1, in group -1.
    void createPhysicsBody(b2World& world, bool mayOmit) override;
    b2AABB getBodyAABB() const override;

    // Input.
    void jumpPressed() override;
    void jumpReleased() override;
    void rotateLeftPressed() override;
    void rotateLeftReleased() override;
    void rotateRightPressed() override;
    void rotateRightReleased() override;
    void setShooting(bool shooting) override;
    void setMoveDirection(const cocos2d::CCPoint& direction) override;
    void setMoveDirection(float x, float y) override;
    void move(float x, float y) override;
    void setAxisX(float value) override;
    void setAxisY(float value) override;
    void clearActivePowerups() override;
    // The gameplay settings' fixed position ("Direct Movement").
    bool isDirectMovement() const override;
    cocos2d::CCPoint getTargetPosition() const override { return mTargetPosition; }
    void setTargetPosition(const cocos2d::CCPoint& position) override { mTargetPosition = position; }
    // Moves the body there keeping its angle; the bodies jointed to it move
    // by the same displacement.
    void setBodyPosition(const cocos2d::CCPoint& position) override;
    std::shared_ptr<QVModelObjectAssetCharacter> getCharacterModel() const override;

    QVPAnimationObject* getDefaultNode() const { return mDefaultNode; }

private:
    void createDefaultNode(const QVModelObjectAssetCharacter& model);
    void followBody();

    // Retained; null without a default animation.
    QVPAnimationObject* mDefaultNode = nullptr;
    cocos2d::CCPoint mTargetPosition;
};
