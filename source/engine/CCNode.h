#pragma once

#include "CCArray.h"
#include "CCGeometry.h"
#include "CCObject.h"

namespace cocos2d {

class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;

constexpr int kCCNodeTagInvalid = -1;

// A node of the scene graph: a position, rotation (degrees, clockwise), scale
// and anchor within its parent, an ordered list of children, and the per-frame
// updates and actions it runs while it is part of the running scene.
//
// Children keep the order in which they arrived; before they are visited they
// are sorted by z order, then by arrival. Changing a child's z order gives it a
// new arrival number, so it goes behind the children of its new z order. Until
// the next visit the list keeps its earlier order, and changes to it during a
// walk by index are safe.
class CCNode : public CCObject {
public:
    static CCNode* create();
    CCNode();
    ~CCNode() override;
    CCNode(const CCNode&) = delete;
    CCNode& operator=(const CCNode&) = delete;

    virtual bool init();

    // Children. The shorter forms keep the child's own z order and tag.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeChild(CCNode* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    // Sorts the children by z order, then arrival, when something changed.
    virtual void sortAllChildren();
    CCNode* getChildByTag(int tag) const;
    // Never null.
    CCArray* getChildren() const { return m_pChildren; }
    unsigned int getChildrenCount() const { return m_pChildren->count(); }
    CCNode* getParent() const { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }

    // Identity and payload.
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }
    void* getUserData() const { return m_pUserData; }
    void setUserData(void* data) { m_pUserData = data; }
    CCObject* getUserObject() const { return m_pUserObject; }
    // Retains the new object and releases the old one.
    void setUserObject(CCObject* object);

    // Z order. Sorting reads the stored value, not this getter.
    virtual void setZOrder(int zOrder);
    virtual int getZOrder() const { return m_nZOrder; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }

    // Geometry.
    virtual void setPosition(const CCPoint& position);
    void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    const CCPoint& getPosition() const { return m_obPosition; }
    float getPositionX() const { return m_obPosition.x; }
    float getPositionY() const { return m_obPosition.y; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_fRotation; }
    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_fScaleX; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }
    virtual void setAnchorPoint(const CCPoint& anchor);
    const CCPoint& getAnchorPoint() const { return m_obAnchorPoint; }
    const CCPoint& getAnchorPointInPoints() const { return m_obAnchorPointInPoints; }
    virtual void setContentSize(const CCSize& size);
    const CCSize& getContentSize() const { return m_obContentSize; }
    // When true the position places the lower-left corner of the content, not the anchor.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }
    virtual void setVisible(bool visible) { m_bVisible = visible; }
    virtual bool isVisible() const { return m_bVisible; }
    // The content rectangle in the parent's space.
    CCRect boundingBox();

    // Transforms. The additional transform applies after the node's own.
    virtual CCAffineTransform nodeToParentTransform();
    CCAffineTransform nodeToWorldTransform();
    CCAffineTransform worldToNodeTransform();
    void setAdditionalTransform(const CCAffineTransform& transform);
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);

    // Life cycle. A node runs while it is in the running scene; entering
    // resumes its updates and actions, leaving pauses them.
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions and the scheduled selectors of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return m_bRunning; }

    // Drawing: children with z < 0, then the node itself, then the rest, each
    // with the model-view matrix moved into the node's space.
    virtual void visit();
    virtual void draw() {}
    // Multiplies the model-view matrix by the node-to-parent transform.
    virtual void transform();

    // Actions.
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();
    CCActionManager* getActionManager() const { return m_pActionManager; }

    // Scheduling. Selectors scheduled before the node runs start paused.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    // Drops the per-frame update as well as every interval selector.
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    CCScheduler* getScheduler() const { return m_pScheduler; }

private:
    void detachChild(CCNode* child, bool cleanup);
    void markTransformDirty() { m_bTransformDirty = true; }

    CCPoint m_obPosition;
    float m_fRotation = 0.0f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    CCPoint m_obAnchorPoint;
    CCPoint m_obAnchorPointInPoints;
    CCSize m_obContentSize;
    bool m_bIgnoreAnchorPointForPosition = false;
    bool m_bVisible = true;

    CCAffineTransform m_sTransform = CCAffineTransformIdentity;
    CCAffineTransform m_sAdditionalTransform = CCAffineTransformIdentity;
    bool m_bTransformDirty = true;
    bool m_bUseAdditionalTransform = false;

    int m_nZOrder = 0;
    unsigned int m_uOrderOfArrival = 0;
    CCArray* m_pChildren;
    CCNode* m_pParent = nullptr;
    bool m_bReorderChildDirty = false;

    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    bool m_bRunning = false;

    CCScheduler* m_pScheduler;
    CCActionManager* m_pActionManager;
};

} // namespace cocos2d
