/*
 * Builds a tree of nodes in which the child list owns its children through references, while each
 * child points back to its parent without one. Adding a child or changing its z order only marks
 * the list dirty; the next draw walk sorts it, however many changes came before. Geometry setters
 * likewise only mark a cached parent-relative matrix dirty, which is rebuilt on the next read and
 * multiplied up the parent chain for world space. Entering and leaving the running scene spreads
 * down the tree and resumes or pauses each node's updates and actions.
 */
#include "CCNode.h"

#include "CCActionManager.h"
#include "CCDirector.h"
#include "CCMatrixStack.h"
#include "CCScheduler.h"
#include "CCTouch.h"
#include "DebugLog.h"
#include "ccMacros.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cocos2d {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// One counter serves all parents and starts at 1, so a node that was never added anywhere keeps
// its initial 0.
unsigned int nextOrderOfArrival() {
    static unsigned int lastOrder = 0;
    return ++lastOrder;
}
} // namespace

CCNode* CCNode::create() {
    auto* node = new CCNode();
    node->init();
    node->autorelease();
    return node;
}

CCNode::CCNode()
    : m_pChildren(CCArray::create()), m_pScheduler(CCDirector::sharedDirector()->getScheduler()),
      m_pActionManager(CCDirector::sharedDirector()->getActionManager()) {
    // The array comes back autoreleased, so it needs a reference of its own to outlive the next
    // pool drain. The two managers are retained so that the destructor can still call them.
    m_pChildren->retain();
    m_pScheduler->retain();
    m_pActionManager->retain();
}

CCNode::~CCNode() {
    m_pActionManager->removeAllActionsFromTarget(this);
    m_pScheduler->unscheduleAllForTarget(this);
    // Children can outlive the list through references held elsewhere. Their parent pointer is not
    // counted, so it is cleared here before it would dangle.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
        static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->m_pParent = nullptr;
    }
    m_pChildren->release();
    CC_SAFE_RELEASE(m_pUserObject);
    m_pActionManager->release();
    m_pScheduler->release();
}

bool CCNode::init() { return true; }

// Children.

void CCNode::addChild(CCNode* child) {
    if (child) addChild(child, child->m_nZOrder, child->m_nTag);
}

void CCNode::addChild(CCNode* child, int zOrder) {
    if (child) addChild(child, zOrder, child->m_nTag);
}

// Both shorter forms end in this virtual call, so a subclass that overrides it also sees the adds
// made through them.
void CCNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return;
    if (child->m_pParent) {
        debugLog("[CCNode] - addChild of a node that already has a parent refused");
        return;
    }
    child->m_nTag = tag;
    child->m_nZOrder = zOrder;
    // Arrival number, list entry and parent are all in place before onEnter, which may read them.
    // Under a parent that is not running, the child waits for the parent's own onEnter.
    child->m_uOrderOfArrival = nextOrderOfArrival();
    m_pChildren->addObject(child);
    m_bReorderChildDirty = true;
    child->setParent(this);
    if (m_bRunning) child->onEnter();
}

void CCNode::removeChild(CCNode* child, bool cleanup) {
    if (child && m_pChildren->containsObject(child)) detachChild(child, cleanup);
}

// Callers make sure that the child is in the list. The extra reference keeps it alive through its
// exit, cleanup and parent reset, since the list may hold the last one.
void CCNode::detachChild(CCNode* child, bool cleanup) {
    child->retain();
    if (child->m_bRunning) child->onExit();
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    m_pChildren->removeObject(child);
    child->release();
}

void CCNode::removeChildByTag(int tag, bool cleanup) {
    if (CCNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void CCNode::removeAllChildrenWithCleanup(bool cleanup) {
    // The count is read again on each pass, so an onExit or cleanup that removes siblings does not
    // upset the loop.
    while (m_pChildren->count() > 0) {
        detachChild(static_cast<CCNode*>(m_pChildren->lastObject()), cleanup);
    }
}

void CCNode::removeFromParent() { removeFromParentAndCleanup(true); }

void CCNode::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) m_pParent->removeChild(this, cleanup);
}

void CCNode::reorderChild(CCNode* child, int zOrder) {
    if (!child || child->m_pParent != this) return;
    child->m_nZOrder = zOrder;
    child->m_uOrderOfArrival = nextOrderOfArrival();
    m_bReorderChildDirty = true;
}

void CCNode::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    m_bReorderChildDirty = false;
    // Each child's place as one number, z order above arrival, and where it is now.
    const unsigned int count = m_pChildren->count();
    std::vector<std::pair<uint64_t, unsigned int>> order(count);
    for (unsigned int i = 0; i < count; ++i) {
        const auto* child = static_cast<const CCNode*>(m_pChildren->objectAtIndex(i));
        // Flipping the sign bit makes unsigned order match signed order: z -1 becomes 0x7FFFFFFF
        // and z 0 becomes 0x80000000, so -1 sorts first. Shifted into the upper half, z outweighs
        // arrival, which decides only between equal z orders.
        const uint64_t z = static_cast<uint32_t>(child->m_nZOrder) ^ 0x80000000u;
        order[i] = {z << 32 | child->m_uOrderOfArrival, i};
    }
    // Children appended with the same z order already have rising keys, so the common case ends
    // here without a swap.
    if (std::is_sorted(order.begin(), order.end())) return;
    std::sort(order.begin(), order.end());
    // Follow each cycle of the permutation with swaps, which keep the references as they are.
    for (unsigned int start = 0; start < count; ++start) {
        unsigned int at = start;
        while (order[at].second != start) {
            const unsigned int next = order[at].second;
            m_pChildren->exchangeObjectAtIndex(at, next);
            order[at].second = at;
            at = next;
        }
        order[at].second = at;
    }
}

// Looks at direct children only and returns the first match in the list's present order, so with
// duplicate tags the answer can change after a sort.
CCNode* CCNode::getChildByTag(int tag) const {
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
        auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
        if (child->m_nTag == tag) return child;
    }
    return nullptr;
}

void CCNode::setUserObject(CCObject* object) {
    // Retaining first matters when the same object is set again: releasing first could delete it.
    CC_SAFE_RETAIN(object);
    CC_SAFE_RELEASE(m_pUserObject);
    m_pUserObject = object;
}

void CCNode::setZOrder(int zOrder) {
    // Stored here for a node without a parent; with one, reorderChild also gives the new arrival
    // number and marks the list dirty.
    m_nZOrder = zOrder;
    if (m_pParent) m_pParent->reorderChild(this, zOrder);
}

// Geometry.

void CCNode::setPosition(const CCPoint& position) {
    m_obPosition = position;
    markTransformDirty();
}

void CCNode::setRotation(float degrees) {
    m_fRotation = degrees;
    markTransformDirty();
}

void CCNode::setScale(float scale) {
    m_fScaleX = m_fScaleY = scale;
    markTransformDirty();
}

void CCNode::setScaleX(float scaleX) {
    m_fScaleX = scaleX;
    markTransformDirty();
}

void CCNode::setScaleY(float scaleY) {
    m_fScaleY = scaleY;
    markTransformDirty();
}

void CCNode::setAnchorPoint(const CCPoint& anchor) {
    m_obAnchorPoint = anchor;
    // This product depends on both size and anchor, so setContentSize must recompute it too. A
    // size of 200 by 100 with anchor (0.5, 0.5) gives (100, 50).
    m_obAnchorPointInPoints = CCPoint(m_obContentSize.width * anchor.x, m_obContentSize.height * anchor.y);
    markTransformDirty();
}

void CCNode::setContentSize(const CCSize& size) {
    m_obContentSize = size;
    m_obAnchorPointInPoints = CCPoint(size.width * m_obAnchorPoint.x, size.height * m_obAnchorPoint.y);
    markTransformDirty();
}

void CCNode::ignoreAnchorPointForPosition(bool ignore) {
    m_bIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// The result is the upright rectangle around the transformed content, so rotation enlarges it: 100
// by 100 turned by 45 degrees spans about 141 by 141.
CCRect CCNode::boundingBox() {
    const CCRect content(0.0f, 0.0f, m_obContentSize.width, m_obContentSize.height);
    return CCRectApplyAffineTransform(content, nodeToParentTransform());
}

// Transforms.

CCAffineTransform CCNode::nodeToParentTransform() {
    // The cache covers only the step to the parent, so moving a parent does not make its
    // children's matrices stale.
    if (!m_bTransformDirty) return m_sTransform;
    float x = m_obPosition.x;
    float y = m_obPosition.y;
    // At scale 1 without rotation this cancels the anchor offset subtracted below, leaving the
    // corner on the position.
    if (m_bIgnoreAnchorPointForPosition) {
        x += m_obAnchorPointInPoints.x;
        y += m_obAnchorPointInPoints.y;
    }
    // Clockwise degrees become a counter-clockwise angle in radians.
    const float radians = -m_fRotation * kRadiansPerDegree;
    const float c = m_fRotation == 0.0f ? 1.0f : std::cos(radians);
    const float s = m_fRotation == 0.0f ? 0.0f : std::sin(radians);
    // For position (100, 100), anchor offset (50, 20), scale 2 and no rotation these are 100 and
    // 40, so the translation becomes (0, 60). The anchor then lands on 0 + 2 * 50 = 100 and 60 + 2
    // * 20 = 100.
    const float ax = m_obAnchorPointInPoints.x * m_fScaleX;
    const float ay = m_obAnchorPointInPoints.y * m_fScaleY;
    // The anchor is the pivot: it lands on (x, y).
    x += -c * ax + s * ay;
    y += -s * ax - c * ay;
    m_sTransform = CCAffineTransformMake(c * m_fScaleX, s * m_fScaleX, -s * m_fScaleY, c * m_fScaleY, x, y);
    if (m_bUseAdditionalTransform) m_sTransform = CCAffineTransformConcat(m_sTransform, m_sAdditionalTransform);
    m_bTransformDirty = false;
    return m_sTransform;
}

CCAffineTransform CCNode::nodeToWorldTransform() {
    // Goes from the node outwards, and the order of the products matters: each ancestor's matrix
    // applies after those below it. The result is not cached, so each call walks the whole chain.
    CCAffineTransform transform = nodeToParentTransform();
    for (CCNode* parent = m_pParent; parent; parent = parent->m_pParent) {
        transform = CCAffineTransformConcat(transform, parent->nodeToParentTransform());
    }
    return transform;
}

CCAffineTransform CCNode::worldToNodeTransform() { return CCAffineTransformInvert(nodeToWorldTransform()); }

// Once set, the flag stays on; passing the identity takes the effect away again.
void CCNode::setAdditionalTransform(const CCAffineTransform& transform) {
    m_sAdditionalTransform = transform;
    m_bUseAdditionalTransform = true;
    markTransformDirty();
}

CCPoint CCNode::convertToNodeSpace(const CCPoint& worldPoint) {
    return CCPointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

CCPoint CCNode::convertToWorldSpace(const CCPoint& nodePoint) {
    return CCPointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

CCPoint CCNode::convertTouchToNodeSpace(CCTouch* touch) { return convertToNodeSpace(touch->getLocation()); }

// Life cycle.

void CCNode::onEnter() {
    // Running first: a child added by a sibling's onEnter enters on its own
    // and is not in the snapshot below.
    m_bRunning = true;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object) {
        auto* child = static_cast<CCNode*>(object);
        // An earlier sibling's onEnter may have removed this child or already brought it in, so
        // both are checked at its turn.
        if (child->m_pParent == this && !child->m_bRunning) child->onEnter();
    }
    resumeSchedulerAndActions();
}

void CCNode::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the walk, so that a child added by another child's onExit is not entered
    // under a parent that is leaving.
    m_bRunning = false;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object) {
        auto* child = static_cast<CCNode*>(object);
        if (child->m_pParent == this && child->m_bRunning) child->onExit();
    }
}

// Covers the whole subtree but detaches nothing; a node used again afterwards has to schedule its
// work anew.
void CCNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChildren, object) static_cast<CCNode*>(object)->cleanup();
}

void CCNode::visit() {
    // Hides the whole subtree, and returns before the push so that the matrix stack stays
    // balanced.
    if (!m_bVisible) return;
    kmGLPushMatrix();
    transform();
    // The split below relies on negative z orders standing at the front. With z orders -2, 0 and 3
    // the first loop draws one child and stops at index 1, and the second loop goes on from there
    // after draw().
    sortAllChildren();
    unsigned int i = 0;
    for (; i < m_pChildren->count(); ++i) {
        auto* child = static_cast<CCNode*>(m_pChildren->objectAtIndex(i));
        if (child->m_nZOrder >= 0) break;
        child->visit();
    }
    draw();
    for (; i < m_pChildren->count(); ++i) static_cast<CCNode*>(m_pChildren->objectAtIndex(i))->visit();
    kmGLPopMatrix();
}

void CCNode::transform() {
    const CCAffineTransform t = nodeToParentTransform();
    // The matrix is stored column by column, so the translation sits in the last four values.
    const kmMat4 matrix{{t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1}};
    kmGLMultMatrix(&matrix);
}

// Actions.

CCAction* CCNode::runAction(CCAction* action) {
    m_pActionManager->addAction(action, this, !m_bRunning);
    return action;
}

void CCNode::stopAllActions() { m_pActionManager->removeAllActionsFromTarget(this); }

void CCNode::stopAction(CCAction* action) { m_pActionManager->removeAction(action); }

void CCNode::stopActionByTag(int tag) { m_pActionManager->removeActionByTag(tag, this); }

CCAction* CCNode::getActionByTag(int tag) { return m_pActionManager->getActionByTag(tag, this); }

unsigned int CCNode::numberOfRunningActions() { return m_pActionManager->numberOfRunningActionsInTarget(this); }

// Scheduling.

void CCNode::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void CCNode::scheduleUpdateWithPriority(int priority) {
    m_pScheduler->scheduleUpdateForTarget(this, priority, !m_bRunning);
}

void CCNode::unscheduleUpdate() { m_pScheduler->unscheduleUpdateForTarget(this); }

void CCNode::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void CCNode::schedule(SEL_SCHEDULE selector, float interval) {
    schedule(selector, interval, kCCRepeatForever, 0.0f);
}

void CCNode::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    m_pScheduler->scheduleSelector(selector, this, interval, repeat, delay, !m_bRunning);
}

// A repeat count of 0 means a single call, made once the delay has run out.
void CCNode::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void CCNode::unschedule(SEL_SCHEDULE selector) { m_pScheduler->unscheduleSelector(selector, this); }

void CCNode::unscheduleAllSelectors() { m_pScheduler->unscheduleAllForTarget(this); }

void CCNode::pauseSchedulerAndActions() {
    m_pScheduler->pauseTarget(this);
    m_pActionManager->pauseTarget(this);
}

void CCNode::resumeSchedulerAndActions() {
    m_pScheduler->resumeTarget(this);
    m_pActionManager->resumeTarget(this);
}

} // namespace cocos2d
