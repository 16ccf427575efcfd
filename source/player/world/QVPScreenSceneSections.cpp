// Level sections: which section comes next, the queue that builds queued
// sections 20 objects per frame, and the deletion of objects left behind.
#include "player/world/QVPScreenScene.h"

#include "CCAffineTransform.h"
#include "CCArray.h"
#include "CCDirector.h"
#include "CCRandom.h"
#include "DebugLog.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPInputController.h"
#include "player/objects/QVPObjectGroup.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPPhysics.h"
#include "player/world/QVPRuntimeObjectFactory.h"
#include "player/world/QVPWorldUtilities.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

// How often the cooldowns are counted down when no section is a candidate.
constexpr int kCooldownRetries = 21;

// Culled or removed before its section was complete.
bool isGone(const QVPObject* object) {
    // Removal from the world clears the parent, so an object can be gone without ever reaching the
    // destroyed state. Both signs are tested.
    return object->getState() == QVPObject::kStateDestroyed || !object->getParent();
}

// Characters come with the start section where it begins the run, at
// distance 0; the copies of it picked later in the run bring none.
bool bringsCharacters(int sectionId, const cocos2d::CCPoint& offset) {
    // The id alone would not do, because the same section can be picked again later in the run.
    // Such a copy starts farther along, so its offset is not zero.
    return sectionId == QVPScreenController::shared().getDestinationSectionId() && offset.equals(cocos2d::CCPointZero);
}

// The start distance is inclusive and the end exclusive: with start 100 and end 500, distance 100
// qualifies and 500 does not. A negative end means no upper limit. Solo waives the distance
// window, but not the test for init and muted sections.
bool isEligible(const QVModelLevelSection& section, float distance) {
    if (section.isInitSection() || section.isMuted()) {
        return false;
    }
    const bool started = distance >= section.getStartDistance();
    const float end = section.getEndDistance();
    return (started && (end > distance || end < 0)) || section.isSolo();
}

}  // namespace

// Queues the section and returns its width, which the caller adds to mQueuedEndDistance so that
// the next section starts where this one ends. A null section queues nothing and returns 0,
// leaving that distance as it was.
float QVPScreenScene::addLevelSection(const std::shared_ptr<QVModelLevelSection>& section, float start) {
    if (!section) {
        return 0;
    }
    debugLog("add level section: %u", section->id());
    // The old name has to be saved before it is overwritten; updateScoredDistance reports the pair
    // as scene exit and scene enter.
    mPreviousSectionName = mCurrentSectionName;
    mCurrentSectionName = section->name();
    section->setPlacementDistance(start);
    const cocos2d::CCPoint direction = mGameplaySettings->getGameplayDirection();
    // The offset is the start distance laid along the gameplay direction: direction (1, 0) and
    // start 1200 give (1200, 0). createObjectFromModel adds it to each object's own position.
    mCreationQueue.emplace_back(section, cocos2d::CCPoint(direction.x * start, direction.y * start));
    return section->getWidth();
}

// The result holds indices into mLevelSections, not section ids, so it is valid only while that
// list stays unchanged.
std::vector<int> QVPScreenScene::collectCandidateSections(float distance, bool respectCooldown) const {
    std::vector<int> candidates;
    for (size_t i = 0; i < mLevelSections.size(); ++i) {
        const QVModelLevelSection& section = *mLevelSections[i];
        if (isEligible(section, distance) && !(respectCooldown && section.getCooldownCounter() > 0)) {
            candidates.push_back(static_cast<int>(i));
        }
    }
    return candidates;
}

void QVPScreenScene::decrementSectionCooldowns() {
    for (const auto& section : mLevelSections) {
        if (section->getCooldownCounter() > 0) {
            section->setCooldownCounter(section->getCooldownCounter() - 1);
        }
    }
}

std::shared_ptr<QVModelLevelSection> QVPScreenScene::pickLevelSection(float distance) {
    if (mLevelSections.empty()) {
        return nullptr;
    }
    std::vector<int> candidates = collectCandidateSections(distance, true);
    // If all sections in range are cooling down, the counters are lowered until one reaches 0:
    // with counters 3 and 5, the first section qualifies after three rounds. The lowered values
    // stay. A lone section at 30 is left at 9 after 21 rounds and null is returned, and the next
    // call finishes the count.
    for (int retry = 0; candidates.empty() && retry < kCooldownRetries; ++retry) {
        decrementSectionCooldowns();
        candidates = collectCandidateSections(distance, true);
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const auto& chosen = mLevelSections[size_t(candidates[size_t(cocos2d::random15()) % candidates.size()])];
    // The cooldown starts at the pick, not when the section is built or reached. A play cooldown
    // of 0 lets the same section be picked again at once.
    chosen->setCooldownCounter(chosen->getPlayCooldown());
    return chosen;
}

// Builds one batch of the front entry. True means that a section was completed or nothing was
// queued; false means that the entry still has objects to make. runCreationQueue relies on this,
// while the per-frame call in update ignores it.
bool QVPScreenScene::updateCreationQueue() {
    if (mCreationQueue.empty()) {
        return true;
    }
    QVPLevelSectionQueueEntry entry = std::move(mCreationQueue.front());
    mCreationQueue.pop_front();
    const QVModelLevelSection& section = *entry.section();
    const int first = entry.nextObjectIndex();
    for (int i = first; i < first + kObjectsPerBatch; ++i) {
        // A null model marks the end of the section. With 45 objects, the third call makes objects
        // 40 to 44, finds null at 45 and completes. With exactly 40, the third call only
        // completes. Hidden objects make nothing but still use up a place in the batch.
        const std::shared_ptr<QVModelObject> model = section.objectAt(unsigned(i));
        if (!model) {
            completeSection(entry);
            return true;
        }
        if (!model->isHidden()) {
            addSectionObject(entry, model);
        }
    }
    entry.advance(kObjectsPerBatch);
    // An unfinished entry goes to the back, so several queued sections take turns, one batch each,
    // and a later one may be completed before an earlier one.
    mCreationQueue.push_back(std::move(entry));
    return false;
}

// Stops at the first completed section, not at an empty queue. With a single entry queued, that
// section is built whole within this call.
void QVPScreenScene::runCreationQueue(const char* logLine) {
    do {
        debugLog("%s", logLine);
    } while (!updateCreationQueue());
}

// A section's object is made switched off, body and all, until the whole
// section stands.
void QVPScreenScene::addSectionObject(QVPLevelSectionQueueEntry& entry, const std::shared_ptr<QVModelObject>& model) {
    // A group is only recorded here and not switched off. A null result means the model is no
    // group and takes the ordinary path below.
    if (QVPObjectGroup* group = QVPObjectGroup::createInWorld(model, mWorldLayer)) {
        entry.createdObjects()->addObject(group);
        return;
    }
    QVPObject* object = createObjectFromModel(model, int(entry.section()->id()), entry.offset(), true);
    if (!object) {
        return;
    }
    object->setActive(false);
    // The array retains the object, so completeSection can still read its state and parent even if
    // the world has let go of it by then.
    entry.createdObjects()->addObject(object);
    if (b2Body* body = object->getBody()) {
        setBodyEnabled(*body, false);
    }
}

void QVPScreenScene::completeSection(QVPLevelSectionQueueEntry& entry) {
    cocos2d::CCArray* created = entry.createdObjects();
    for (unsigned i = 0; i < created->count(); ++i) {
        auto* object = static_cast<QVPObject*>(created->objectAtIndex(i));
        // Culled or removed before completion: it stays off and joins nothing.
        if (isGone(object)) {
            continue;
        }
        object->setActive(true);
        if (b2Body* body = object->getBody()) {
            setBodyEnabled(*body, true);
        }
    }
    // Linkers are joined after the loop, when the surviving objects and their bodies are on again,
    // and before the array is emptied, because the ends are looked up in it.
    joinLinkers(entry);
    created->removeAllObjects();
}

namespace {

// The last created object whose tag is the model's id and that is still in
// the world; null for none.
QVPObject* lastCreatedFor(cocos2d::CCArray* created, const std::shared_ptr<QVModelObject>& model) {
    // Walks from the newest object to the oldest. The decrement inside the condition lets the
    // unsigned index end cleanly at 0: three objects are visited as 2, 1, 0, and an empty array
    // not at all.
    for (unsigned i = created->count(); i-- > 0;) {
        auto* object = static_cast<QVPObject*>(created->objectAtIndex(i));
        if (object->getTag() == int(model->id())) {
            // The newest match decides. If it is gone the answer is null, and no older object with
            // the same tag is tried.
            return isGone(object) ? nullptr : object;
        }
    }
    return nullptr;
}

// Whether the node lies in the subtree of the root, the root included.
bool isWithin(const cocos2d::CCNode* node, const cocos2d::CCNode* root) {
    for (; node; node = node->getParent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

// Decides how a linker treats its end B: objects that pass are attached as children of A, others
// are joined by a motor. The text test wants exactly that flag and no other.
bool isLinkedObject(const QVPObject* object) {
    const auto* asset = dynamic_cast<const QVPObjectAsset*>(object);
    return object->getTypeFlags() == QVPObject::kTypeText || object->isSpawner() || (asset && asset->isLinearMovement());
}

// B goes under A, keeping where it is drawn.
void attach(QVPObject* a, QVPObject* b) {
    // Putting a node under its own descendant would close the parent chain into a ring, and a
    // climb such as isWithin would never end.
    if (a == b || isWithin(a, b)) {
        debugLog("[QVPScreenScene] linker not attached: the objects would hold each other");
        return;
    }
    // Takes B's local points to the world and from there into A's space. With A at (100, 0), B at
    // (130, 20) and no rotation, this is a shift by (30, 20). It must be computed before B leaves
    // its parent, while its world transform still counts.
    const cocos2d::CCAffineTransform relative =
        cocos2d::CCAffineTransformConcat(b->nodeToWorldTransform(), cocos2d::CCAffineTransformInvert(a->nodeToWorldTransform()));
    // Leaving the parent drops the parent's reference, so this one keeps B alive until A holds it.
    b->retain();
    b->removeFromParentAndCleanup(false);
    // B's own position, rotation and scale are cleared because the relative transform already
    // contains them; left in place they would count twice.
    b->setPosition(cocos2d::CCPointZero);
    b->setRotation(0);
    b->setScale(1);
    a->addChild(b);
    b->release();
    b->setAdditionalTransform(relative);
    if (b->getTypeFlags() != QVPObject::kTypeText) {
        if (auto* asset = dynamic_cast<QVPObjectAsset*>(b)) {
            asset->setFollowingNode(true);
        }
    }
}

}  // namespace

void QVPScreenScene::joinLinkers(const QVPLevelSectionQueueEntry& entry) {
    cocos2d::CCArray* created = entry.createdObjects();
    for (const auto& linker : entry.section()->childrenOfType<QVModelLinker>()) {
        const auto modelA = linker->getObjectA();
        const auto modelB = linker->getObjectB();
        if (!modelA || !modelB) {
            continue;
        }
        // Both ends are sought among the objects of this entry only, so copies of one section at
        // different distances are never linked to each other.
        QVPObject* a = lastCreatedFor(created, modelA);
        QVPObject* b = lastCreatedFor(created, modelB);
        if (a && b) {
            // A powerup that was not made, or has gone since, takes its linked B with it. For any
            // other kind of missing A, B stays as it is.
            joinLinkedNodes(a, b, linker, true);
        } else if (b && castModel<QVModelObjectAssetPowerup>(modelA)) {
            b->removeFromParentAndCleanup(true);
        }
    }
}

void QVPScreenScene::joinLinkedNodes(QVPObject* a, QVPObject* b, const std::shared_ptr<QVModelLinker>& linker,
                                     bool logged) {
    isLinkedObject(b) ? attach(a, b) : joinWithMotor(a, b, linker, logged);
}

void QVPScreenScene::joinWithMotor(QVPObject* a, QVPObject* b, const std::shared_ptr<QVModelLinker>& linker,
                                   bool logged) {
    if (a == b) {
        debugLog("[QVPScreenScene] linker not joined: both ends are one object");
        return;
    }
    // A joint needs two bodies, so an asset that has none is given one here. Ends still without a
    // body afterwards are left unjoined.
    for (QVPObject* end : {a, b}) {
        if (auto* asset = dynamic_cast<QVPObjectAsset*>(end); asset && !asset->getBody()) {
            asset->createPhysicsBody(*mWorld, false);
        }
    }
    if (!a->getBody() || !b->getBody()) {
        return;
    }
    // The joint turns about B's position, scaled to physics units. Initialize derives both local
    // anchors and the reference angle from where the bodies stand now, so they must already be in
    // place.
    const cocos2d::CCPoint anchor = b->getPosition();
    b2RevoluteJointDef definition;
    definition.Initialize(a->getBody(), b->getBody(), b2Vec2(anchor.x * QVPObjectAsset::kPhysicsScale, anchor.y * QVPObjectAsset::kPhysicsScale));
    auto* joint = static_cast<b2RevoluteJoint*>(createJoint(*mWorld, definition));
    if (!joint) {
        return;
    }
    joint->SetMaxMotorTorque(linker->getTorque());
    if (linker->isButtonActivated()) {
        // A new joint's motor speed is 0, so the enabled motor acts as a brake within its torque
        // until a speed is set.
        joint->EnableMotor(true);
        mInputController->addMotor(joint, linker);
    } else {
        // Speed 0 leaves the joint to swing freely. Otherwise the sign is flipped, since Box2D
        // counts counterclockwise as positive: a speed of 3 turns clockwise at 3 radians per
        // second.
        joint->EnableMotor(linker->getSpeed() != 0);
        joint->SetMotorSpeed(-linker->getSpeed());
    }
    if (logged) {
        debugLog("Created motor at: %f %f", double(anchor.x), double(anchor.y));
    }
}

// Makes one object and puts it into the world at its offset. Null means that no object was made,
// that a character is not wanted here, or that isCheckpointGiven held; in those cases nothing is
// added to the layer.
QVPObject* QVPScreenScene::createObjectFromModel(const std::shared_ptr<QVModelObject>& model, int sectionId,
                                                 const cocos2d::CCPoint& offset, bool startSectionOnly) {
    QVPObject* object = createRuntimeObject(model, mInputController);
    if (!object) {
        return nullptr;
    }
    if (startSectionOnly && object->getTypeFlags() == QVPObject::kTypeCharacter && !bringsCharacters(sectionId, offset)) {
        object->setState(QVPObject::kStateDestroyed);
        return nullptr;
    }
    object->setSpawner(model->hasSpawner());
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) {
        asset->setLevelSectionId(sectionId);
    }
    object->setPosition(object->getPosition() + offset);
    // lastCreatedFor finds a linker's ends by this tag.
    object->setTag(int(model->id()));
    if (isCheckpointGiven(*object)) {
        return nullptr;
    }
    mWorldLayer->addChild(object, model->getZDepth());
    object->setWorldLayer(mWorldLayer);
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) {
        // The body is made after the object has its final position and its parent.
        asset->createPhysicsBody(*mWorld, true);
    }
    object->update(0);
    if (object->getTypeFlags() == QVPObject::kTypeMirror) {
        mMirrors.push_back(object);
    }
    return object;
}

// Fills the world from the init sections of the scene that owns the given section, and does
// nothing once there are characters. isEligible turns these sections down, so they never arrive
// through the random pick.
void QVPScreenScene::createInitSectionObjects(int sectionId) {
    if (mInputController->getCharacters()->count() > 0) {
        return;
    }
    const auto section = castModel<QVModelLevelSection>(QVModelController::shared().getModel(uint32_t(sectionId)));
    const auto scene = section ? section->parentOfType<QVModelScreenScene>() : nullptr;
    if (!scene) {
        return;
    }
    for (const auto& init : QVModelController::shared().getModels<QVModelLevelSection>()) {
        if (!init->isInitSection() || init->parentOfType<QVModelScreenScene>() != scene) {
            continue;
        }
        for (const auto& object : init->objects()) {
            if (!object->isHidden()) {
                // This bypasses the queue: the objects are made in one go, at no offset, and are
                // not switched off first. False lets characters through, whatever section they
                // belong to.
                createObjectFromModel(object, int(init->id()), cocos2d::CCPointZero, false);
            }
        }
    }
}

namespace {

// The region threshold used when that kind of deletion is off.
constexpr float kDefaultSideThreshold = 550.0f;
constexpr float kDefaultBackThreshold = 300.0f;
constexpr float kDegreesToRadians = 0.01745329f;

bool hasActivePowerupChild(const QVPObject* object) {
    // A node that never had children may return null here. Only direct children are looked at.
    cocos2d::CCArray* children = object->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        const auto* child = dynamic_cast<const QVPObject*>(children->objectAtIndex(i));
        if (child && child->getTypeFlags() == QVPObject::kTypePowerup && child->getState() == 1) {
            return true;
        }
    }
    return false;
}

bool isNeverCulled(const QVPObject* object) {
    const uint32_t type = object->getTypeFlags();
    const int state = object->getState();
    // Background, character, text and group match if their bit is set among others, while a
    // powerup must have exactly its own flag. Characters lose the exemption in state 4. An object
    // holding a powerup in state 1 is kept, because its removal would take that child along.
    return (type & QVPObject::kTypeBackground) || ((type & QVPObject::kTypeCharacter) && state != 4) ||
           state == 5 || (type & QVPObject::kTypeText) || (type == QVPObject::kTypePowerup && state == 1) ||
           (type & QVPObject::kTypeGroup) || hasActivePowerupChild(object);
}

}  // namespace

void QVPScreenScene::cullObject(QVPObject* object) {
    if (isNeverCulled(object)) {
        return;
    }
    const float side = mGameplaySettings->getSidesDeletionThreshold();
    const float back = mGameplaySettings->getBackDeletionThreshold();
    // Exactly -1 turns a kind of deletion off. A threshold of 0 is still on and deletes right at
    // the window's edge.
    const bool sideDeletion = side != -1;
    const bool backDeletion = back != -1;
    if (!sideDeletion && !backDeletion) {
        return;
    }
    const float angle = -mGameplaySettings->getGameplayAngleDirection() * kDegreesToRadians;
    const cocos2d::CCSize window = cocos2d::CCDirector::sharedDirector()->getWinSize();
    const cocos2d::CCPoint centre(window.width / 2, window.height / 2);
    // Half the window plus the margin. A 480 by 320 window with back 300 and side 200 gives 540
    // and 360. A kind that is off still needs an extent to complete the box, though its edges are
    // skipped below.
    const float halfX = (backDeletion ? back : kDefaultBackThreshold) + window.width / 2;
    const float halfY = (sideDeletion ? side : kDefaultSideThreshold) + window.height / 2;
    const cocos2d::CCPoint box[4] = {centre + cocos2d::CCPoint(halfX, -halfY), centre + cocos2d::CCPoint(-halfX, -halfY),
                                     centre + cocos2d::CCPoint(-halfX, halfY), centre + cocos2d::CCPoint(halfX, halfY)};
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const cocos2d::CCPoint& corner : box) {
        const cocos2d::CCPoint turned = cocos2d::ccpRotateByAngle(corner, centre, angle);
        minX = std::min(minX, turned.x);
        maxX = std::max(maxX, turned.x);
        minY = std::min(minY, turned.y);
        maxY = std::max(maxY, turned.y);
    }
    // Takes window points into the layer's coordinates. A left edge at -300 becomes 700 when the
    // layer stands at -1000 and the content offset is 0.
    const cocos2d::CCPoint shift = mWorldLayer->getPosition() + getContentOffset();
    const cocos2d::CCPoint bounds[4] = {{maxX, minY}, {minX, minY}, {minX, maxY}, {maxX, maxY}};
    cocos2d::CCPoint corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = cocos2d::ccpRotateByAngle(bounds[i], centre, angle) - shift;
    }
    const cocos2d::CCRect rect = object->boundingRect();
    const cocos2d::CCPoint c(rect.getMidX(), rect.getMidY());
    // At angle 0, edges 0 and 2 are the bottom and top sides and edge 1 is the back, on the left.
    // The fourth edge, ahead of the run, is not tested, so sections queued ahead survive.
    for (int i = 0; i < 3; ++i) {
        if (i == 1 ? !backDeletion : !sideDeletion) {
            continue;
        }
        const float theta = angle - float(M_PI) / 2 - float(i) * float(M_PI) / 2;
        const cocos2d::CCPoint v(std::cos(theta) * rect.size.width / 2, std::sin(theta) * rect.size.height / 2);
        float s = 0;
        float t = 0;
        // The line runs from the object's outer side (s = 0) to its inner side (s = 1), so s > 1
        // means the object lies wholly beyond the edge. With a left edge at -300, an object 40
        // wide centred at -330 gives 50 / 40 = 1.25 and goes; centred at -310 it gives 0.75 and
        // stays.
        if (cocos2d::ccpLineIntersect(c + v, c - v, corners[i], corners[i + 1], &s, &t) && s > 1) {
            // Only marks the object. updateChildren collects it right after this call, and
            // removeDestroyed takes it out at the end of the step.
            object->setState(QVPObject::kStateDestroyed);
        }
    }
}

// A width that is not a positive finite number would pile copies of the
// section up at one distance or stop all later queuing.
bool QVPScreenScene::hasUsableWidth(const QVModelLevelSection& section) {
    const float width = section.getWidth();
    if (std::isfinite(width) && width > 0) {
        return true;
    }
    // The insertion succeeds only the first time for an id, so the message is not repeated each
    // step.
    if (mUnusableSections.insert(section.id()).second) {
        debugLog("[QVPScreenScene] level section %u not queued: its width %f is not a positive number", section.id(),
                 double(width));
    }
    return false;
}

void QVPScreenScene::addFirstLevelSection() {
    if (mLevelSections.empty()) {
        return;
    }
    const auto& first = mLevelSections.front();
    // Must be set before the queue runs, because bringsCharacters compares against it. The
    // characters also need mQueuedEndDistance to be 0 at this point, or the section's offset would
    // not be zero.
    QVPScreenController::shared().setDestinationSectionId(int(first->id()));
    mQueuedEndDistance += addLevelSection(first, mQueuedEndDistance);
    runCreationQueue("[start] updaing object creation queue");
}
