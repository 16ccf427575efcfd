/*
 * Runs a world object: its components, its child objects and its place relative to the view and
 * the characters. An update applies a pending state, then updates components, then children, then
 * removes destroyed children, and last sets the visibility from where the object now lies.
 * Positions are compared in the world layer's space, so nested objects are converted first. The
 * layer also decides which input controller supplies the characters' centre.
 */
#include "player/world/QVPObject.h"

#include "player/QVPInputController.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentMove.h"
#include "player/world/QVPAnimationObject.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPWorldUtilities.h"

#include "model/objects/QVModelObject.h"

#include "CCDirector.h"

#include <box2d/box2d.h>

#include <utility>

using namespace cocos2d;

namespace {

// The side of the square an object takes in the camera window.
constexpr float kBoundingSide = 100.0f;
// How far along the play direction the characters' line reaches each way.
constexpr float kPlayLineReach = 10000.0f;
// How closely the way to an object must match the play direction to count as ahead.
constexpr float kAheadTolerance = 0.05f;

} // namespace

QVPObject::QVPObject(std::shared_ptr<QVModelObject> model) : mModel(std::move(model)) {}

QVPObject::~QVPObject() {
    // Each component's one reference belongs to this object since addComponent.
    for (QVComponent* component : mComponents) component->release();
}

void QVPObject::update(float dt) {
    if (mPendingState != kNoPendingState) {
        const int state = mPendingState;
        // Cleared before setState, so that a state requested by a component during the
        // notification is kept for the next update.
        mPendingState = kNoPendingState;
        setState(state);
    }
    for (QVComponent* component : getComponents()) component->update(dt);
    std::vector<QVPObject*> destroyed;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        static_cast<CCNode*>(child)->update(dt);
        QVPObject* object = dynamic_cast<QVPObject*>(child);
        if (object && object->getState() == kStateDestroyed) {
            // Removing now would disturb the child array being walked. The extra reference keeps
            // the object valid until the removal, even if another child's update drops it.
            object->retain();
            destroyed.push_back(object);
        }
    }
    removeDestroyedChildren(destroyed);
    // Comes last because the test reads the children and the position the updates may have
    // changed.
    setVisible(isOnScreen());
}

// A child freed or moved by another child's update meanwhile is not ours to remove.
void QVPObject::removeDestroyedChildren(const std::vector<QVPObject*>& destroyed) {
    for (QVPObject* object : destroyed) {
        if (object->getParent() == this) removeChild(object, true);
        // Balances the retain in update, whether or not the child was removed here.
        object->release();
    }
}

void QVPObject::resetComponents() {
    for (QVComponent* component : getComponents()) component->reset();
}

void QVPObject::restart() {}

void QVPObject::setState(int state) {
    // Stored before the notification, so components that ask for the state see the new one. They
    // are notified even if the state is unchanged.
    mState = state;
    for (QVComponent* component : getComponents()) component->ownerStateChanged();
}

CCRect QVPObject::boundingRect() {
    CCPoint position = getPosition();
    CCNode* parent = getParent();
    // Positions directly under the world layer are already in its space. Otherwise one parent is
    // added: (10, 20) under a parent at (200, 0) gives a square centred on (210, 20), from (160,
    // -30) to (260, 70).
    if (parent && parent != mWorldLayer) position = position + parent->getPosition();
    const float half = kBoundingSide * 0.5f;
    return CCRect(position.x - half, position.y - half, kBoundingSide, kBoundingSide);
}

void QVPObject::activate() { mActivated = true; }

b2AABB QVPObject::getBodyAABB() const {
    b2AABB box;
    box.lowerBound.SetZero();
    // Callers get an empty box at the origin when there is nothing to measure, so they cannot tell
    // that from a real box by a flag.
    box.upperBound.SetZero();
    // Box2D asserts on the proxies of a disabled body.
    if (!mBody || !mBody->IsEnabled() || !mBody->GetFixtureList()) return box;
    return mBody->GetFixtureList()->GetAABB(0);
}

void QVPObject::setSpawner(bool spawner) { mSpawner = spawner; }

void QVPObject::setWorldLayer(CCNode* worldLayer) { mWorldLayer = worldLayer; }

void QVPObject::setTypeFlags(uint32_t flags) { mTypeFlags = flags; }

void QVPObject::setOpacityFactor(float factor) { mOpacityFactor = factor; }

bool QVPObject::isOnScreen() {
    bool tagged = false;
    bool taggedVisible = false;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(getChildren(), child) {
        const CCNode* node = static_cast<CCNode*>(child);
        if (node->getTag() <= 0) continue;
        tagged = true;
        taggedVisible = node->isVisible();
    }
    if (tagged && taggedVisible) return true;
    // Without a layer there is no view to compare with, so the object stays visible.
    if (!mWorldLayer) return true;
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint& layer = mWorldLayer->getPosition();
    const CCPoint offset = getContentOffset();
    const QVPGameplaySettings& settings = QVPGameplaySettings::shared();
    const float back = settings.getBackDeletionThreshold();
    const float sides = settings.getSidesDeletionThreshold();
    // The window in the layer's space, grown on both ends of each axis. With the layer at x -500,
    // no offset, a window 480 wide and a back threshold of 100 it spans 400 to 1080.
    const CCRect view(-layer.x - back - offset.x, -layer.y - sides - offset.y, window.width + 2 * back,
                      window.height + 2 * sides);
    return view.intersectsRect(boundingRect());
}

bool QVPObject::blocksLight() const { return false; }

void QVPObject::setActive(bool active) { mActive = active; }

QVComponentHealth* QVPObject::getHealthComponent() const {
    for (QVComponent* component : mComponents)
        if (auto* health = dynamic_cast<QVComponentHealth*>(component)) return health;
    // Null for an object without health, so callers must check.
    return nullptr;
}

int QVPObject::getWorldZOrder() {
    // Climbs to the outermost object of the chain, since the depth in the world is set by that one
    // and not by nested z orders. An animation object holding it is asked in turn; outside a world
    // layer the answer is 0.
    CCNode* top = this;
    while (dynamic_cast<QVPObject*>(top->getParent())) top = top->getParent();
    CCNode* parent = top->getParent();
    if (!parent) return 0;
    if (QVPAnimationObject* animation = dynamic_cast<QVPAnimationObject*>(parent)) return animation->getWorldZOrder();
    return isWorldLayer(parent) ? top->getZOrder() : 0;
}

CCPoint QVPObject::getPositionInWorldLayer() {
    CCNode* parent = getParent();
    if (!mWorldLayer || !parent || mWorldLayer == parent) return getPosition();
    // Goes through the scene's space, so the scale and rotation of the nodes between count too,
    // unlike in boundingRect.
    return mWorldLayer->convertToNodeSpace(parent->convertToWorldSpace(getPosition()));
}

float QVPObject::getPlayDirectionDistance() { return playDirectionDistanceOf(getPositionInWorldLayer()); }

float QVPObject::playDirectionDistanceOf(const CCPoint& point) {
    return playDirectionDistance(getInputController()->getCharactersCenter(), point);
}

// Signed distance along the play direction, ignoring any sideways offset. With direction (1, 0)
// and centre (100, 50), the point (130, 80) has its foot at (130, 50) and gives 30; the point (60,
// 0) gives -40.
float QVPObject::playDirectionDistance(const CCPoint& centre, const CCPoint& point) {
    const CCPoint direction = QVPGameplaySettings::shared().getGameplayDirection();
    const CCPoint foot = closestPointOnLine(centre - direction * kPlayLineReach, centre + direction * kPlayLineReach, point);
    const CCPoint way = foot - centre;
    const float distance = way.getLength();
    // The foot lies on the line, so the way runs either with the direction or against it; the
    // tolerance absorbs rounding.
    return way.normalize().fuzzyEquals(direction.normalize(), kAheadTolerance) ? distance : -distance;
}

void QVPObject::copyComponentStates(const QVPObject& source) {
    const std::vector<QVComponent*>& from = source.mComponents;
    // Components are paired by position, so both objects need them in the same order; surplus ones
    // in the longer list are left alone.
    for (std::size_t i = 0; i < mComponents.size() && i < from.size(); ++i) {
        const bool active = from[i]->isActive();
        // A copied move keeps the body's velocity instead of imposing its own.
        if (auto* move = dynamic_cast<QVComponentMove*>(mComponents[i])) {
            move->setMoveActive(active, true);
        } else {
            mComponents[i]->setActive(active);
        }
    }
}

QVPInputController* QVPObject::getInputController() const {
    // The cast gives null for a missing layer as well as for one that is not a camera, and both
    // fall back to the shared controller.
    const QVPGameFieldCamera* camera = dynamic_cast<const QVPGameFieldCamera*>(mWorldLayer);
    return camera ? camera->getInputController() : QVPInputController::shared();
}

// Takes over the caller's reference without retaining; the destructor releases it.
void QVPObject::addComponent(QVComponent* component) { mComponents.push_back(component); }

bool QVPObject::isWorldLayer(const CCNode* node) { return dynamic_cast<const QVPGameFieldCamera*>(node) != nullptr; }
