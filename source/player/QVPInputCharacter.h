#pragma once

#include "CCPoint.h"

#include <box2d/b2_collision.h>

#include <memory>

class QVModelObjectAssetCharacter;

// What the input controller asks of a character it controls. A character is
// an engine node (the controller retains it and reads its position, z order
// and update from the node).
class QVPInputCharacter {
public:
    // The runtime object states the controller looks at.
    static constexpr int kStateDying = 4;
    static constexpr int kStateDestroyed = 5;

    virtual ~QVPInputCharacter() = default;

    virtual int getState() const = 0;
    virtual void setState(int state) = 0;

    virtual void jumpPressed() = 0;
    virtual void jumpReleased() = 0;
    virtual void rotateLeftPressed() = 0;
    virtual void rotateLeftReleased() = 0;
    virtual void rotateRightPressed() = 0;
    virtual void rotateRightReleased() = 0;
    virtual void setShooting(bool shooting) = 0;
    virtual void setMoveDirection(const cocos2d::CCPoint& direction) = 0;

    // Analog input: a joystick's deflection and a gamepad's stick axes.
    virtual void move(float x, float y) = 0;
    virtual void setAxisX(float value) = 0;
    virtual void setAxisY(float value) = 0;

    virtual void clearActivePowerups() = 0;

    virtual bool isDirectMovement() const = 0;
    virtual cocos2d::CCPoint getTargetPosition() const = 0;
    virtual void setTargetPosition(const cocos2d::CCPoint& position) = 0;
    // Places the body (and what is jointed to it) at a position in points.
    virtual void setBodyPosition(const cocos2d::CCPoint& position) = 0;
    // The body's bounding box in physics units; the zero box without a body.
    virtual b2AABB getBodyAABB() const = 0;
    // The placed character model the character was made from.
    virtual std::shared_ptr<QVModelObjectAssetCharacter> getCharacterModel() const = 0;

    bool isLiving() const { return getState() != kStateDying; }
};
