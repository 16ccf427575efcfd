#pragma once

#include "CCNode.h"

#include <box2d/b2_collision.h>

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class QVComponent;
class QVComponentHealth;
class QVModelObject;
class QVPInputController;

// The runtime node of everything a world places in its world layer:
// characters, units, powerups, effects, triggers, groups, backgrounds and
// texts. It keeps the model it was built from, a life-cycle state, the type
// bits by which the world and other objects recognise it, the physics body
// that asset objects give it, and the behaviour components it owns and
// drives. Main thread only.
class QVPObject : public cocos2d::CCNode {
public:
    // Life-cycle states. Physics callbacks ask for a state with requestState.
    enum State {
        kStateIdle = 0,
        kStateMoving = 1,
        kStateShooting = 2,
        kStateJumping = 3,
        kStateDying = 4,
        // The parent's next update removes the object.
        kStateDestroyed = 5,
    };
    // No state asked for.
    static constexpr int kNoPendingState = -1;

    // Kind bits; each subclass sets its own.
    enum TypeFlag : uint32_t {
        kTypeCharacter = 0x1,
        kTypeUnit = 0x2,
        kTypePowerup = 0x4,
        kTypeBackground = 0x8,
        // A copy made by a spawner, together with kTypeUnit.
        kTypeSpawnedCopy = 0x10,
        kTypeEffect = 0x20,
        kTypeText = 0x40,
        kTypeLogic = 0x80,
        kTypeTeleport = 0x100,
        // Added and removed by the path that carries the object.
        kTypeOnPath = 0x200,
        kTypeGroup = 0x400,
        kTypeMirror = 0x800,
    };

    explicit QVPObject(std::shared_ptr<QVModelObject> model);
    // Deletes the components.
    ~QVPObject() override;

    // Applies a pending state, updates the components, then the children,
    // removes the children that reached state 5 and shows the object only
    // while it is on screen.
    void update(float dt) override;

    virtual void resetComponents();
    virtual void restart();
    // Stores the state, then tells every component.
    virtual void setState(int state);
    // The 100 x 100 square around the object, in world-layer coordinates.
    virtual cocos2d::CCRect boundingRect();
    virtual void activate();
    // The broad-phase box of the body's first fixture, in physics units; the
    // zero box without a body, a fixture or while the body is disabled.
    virtual b2AABB getBodyAABB() const;
    virtual void setSpawner(bool spawner);
    virtual void setWorldLayer(cocos2d::CCNode* worldLayer);
    // Replaces every bit.
    virtual void setTypeFlags(uint32_t flags);
    virtual void setOpacityFactor(float factor);
    // Inside the camera window widened by the deletion thresholds; always
    // without a world layer. A child with a positive tag decides instead
    // while it is visible (the last such child).
    virtual bool isOnScreen();
    // Whether the object casts shadows for lights.
    virtual bool blocksLight() const;
    virtual void setActive(bool active);

    // Entered at the next update; a new request replaces the last one.
    void requestState(int state) { mPendingState = state; }

    int getState() const { return mState; }
    int getPendingState() const { return mPendingState; }
    // A copy of the pointer.
    std::shared_ptr<QVModelObject> getModel() const { return mModel; }
    b2Body* getBody() const { return mBody; }
    // The world is going with the body: the object no longer touches it.
    void forgetBody() { mBody = nullptr; }
    uint32_t getTypeFlags() const { return mTypeFlags; }
    bool hasTypeFlag(uint32_t flag) const { return (mTypeFlags & flag) != 0; }
    bool isSpawner() const { return mSpawner; }
    bool isActivated() const { return mActivated; }
    bool isActive() const { return mActive; }
    float getOpacityFactor() const { return mOpacityFactor; }
    cocos2d::CCNode* getWorldLayer() const { return mWorldLayer; }

    // A copy of the list, in creation order.
    std::vector<QVComponent*> getComponents() const { return mComponents; }
    // The first health component, or null.
    QVComponentHealth* getHealthComponent() const;
    // The drawing order among the world layer's children: that of the
    // object's ancestor directly in the world layer; 0 outside one.
    int getWorldZOrder();
    cocos2d::CCPoint getPositionInWorldLayer();
    // How far the object lies ahead of the characters along the play
    // direction; negative behind them.
    float getPlayDirectionDistance();
    // The active flags of the source's components, index by index, as far
    // as both lists go.
    void copyComponentStates(const QVPObject& source);

    // The input controller of the object's world; the shared one without a
    // world layer.
    QVPInputController* getInputController() const;

    // Whether the node is a world layer: the game-field camera of a world.
    static bool isWorldLayer(const cocos2d::CCNode* node);

protected:
    void setBody(b2Body* body) { mBody = body; }
    // For objects that end without a model, and for states the components are not told of.
    void dropModel() { mModel.reset(); }
    void storeState(int state) { mState = state; }
    // Takes over the component's reference.
    void addComponent(QVComponent* component);
    // The signed distance of a point in world-layer coordinates ahead of
    // the characters along the play direction.
    float playDirectionDistanceOf(const cocos2d::CCPoint& point);
    // The same measured from another centre.
    static float playDirectionDistance(const cocos2d::CCPoint& centre, const cocos2d::CCPoint& point);

private:
    void removeDestroyedChildren(const std::vector<QVPObject*>& destroyed);

    std::shared_ptr<QVModelObject> mModel;
    int mState = kStateIdle;
    uint32_t mTypeFlags = 0;
    bool mSpawner = false;
    bool mActivated = false;
    b2Body* mBody = nullptr;
    cocos2d::CCNode* mWorldLayer = nullptr;
    float mOpacityFactor = 1.0f;
    // Owned, one reference each.
    std::vector<QVComponent*> mComponents;
    int mPendingState = kNoPendingState;
    bool mActive = true;
};
