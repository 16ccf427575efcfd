#pragma once

#include "CCGeometry.h"
#include "CCNode.h"

#include <memory>

class b2Fixture;
class b2World;
struct b2AABB;
class QVBaseModelScreenScene;
class QVPGameplaySettings;
class QVPInputController;

// The world layer of a world scene: every runtime object of the world is a
// child of this node. The camera shows the world moving by moving this node
// the other way: each update scrolls it against the play direction at the
// game speed and keeps the controlled characters inside the scene's object
// frame, each edge of which follows them, holds them back or kills them.
class QVPGameFieldCamera : public cocos2d::CCNode {
public:
    // Edge indices of the object frame.
    enum Edge { kEdgeTop = 0, kEdgeRight = 1, kEdgeBottom = 2, kEdgeLeft = 3 };

    // Autoreleased; smoothing 1, the shared gameplay settings, no scene model.
    static QVPGameFieldCamera* create();

    // A non-null model also recomputes the frame and zeroes the move delta and the target.
    void setSceneModel(std::shared_ptr<QVBaseModelScreenScene> model);
    const std::shared_ptr<QVBaseModelScreenScene>& getSceneModel() const { return mSceneModel; }
    // The frame from the model's "Object Frame Rect" and the current window size.
    void resetFrame();
    const cocos2d::CCRect& getFrameRect() const { return mFrameRect; }

    // The characters' centre in this node's space; exactly (0, 0), or a point
    // that is not finite, leaves the previous target.
    void setTarget(const cocos2d::CCPoint& target);
    const cocos2d::CCPoint& getTarget() const { return mTarget; }
    void setTargetBounds(const cocos2d::CCRect& bounds) { mTargetBounds = bounds; }
    const cocos2d::CCRect& getTargetBounds() const { return mTargetBounds; }

    // Old position minus new position of the last update.
    cocos2d::CCPoint getMoveDelta() const { return mMoveDelta; }
    // Share of the frame correction applied per update.
    void setSmoothing(float smoothing) { mSmoothing = smoothing; }
    float getSmoothing() const { return mSmoothing; }

    // The controller whose characters the edges move and kill; the shared
    // one while none is set. Not owned.
    void setInputController(QVPInputController* controller) { mInputController = controller; }
    QVPInputController* getInputController() const;

    // Scrolls, then keeps the characters inside the frame.
    void update(float dt) override;

    // Whether the fixture's box lies wholly inside the frame grown by 10
    // points per side. False for a fixture of a disabled body (it has no box).
    bool isAABBVisible(const b2Fixture& fixture) const;
    // The same test for a box in physics units.
    bool isAABBVisible(const b2AABB& box) const;

    // The world whose shapes and joints are drawn over this layer after its
    // children, when the developer switch QV_DEBUG_DRAW=1 is set. Not owned;
    // null draws nothing.
    void setDebugDrawWorld(b2World* world) { mDebugDrawWorld = world; }
    void visit() override;

protected:
    QVPGameFieldCamera();

private:
    cocos2d::CCRect visibleFrame(float bannerMargin) const;
    // Gives the edges that hold back their share of the excess; answers the
    // excess the view still follows.
    cocos2d::CCPoint applyEdges(cocos2d::CCPoint excess, QVPInputController& controller) const;
    void drawDebugData();

    cocos2d::CCPoint mTarget;
    cocos2d::CCRect mTargetBounds;
    cocos2d::CCRect mFrameRect;
    cocos2d::CCPoint mMoveDelta;
    std::shared_ptr<QVBaseModelScreenScene> mSceneModel;
    QVPGameplaySettings* mGameplaySettings;
    float mSmoothing = 1.0f;
    QVPInputController* mInputController = nullptr;
    b2World* mDebugDrawWorld = nullptr;
};
