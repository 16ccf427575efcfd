// The clone queue: an object that entered a teleport is copied at its
// target at the next frame, outside the physics step, with its velocity,
// its damping, its components' active flags and new copies of the objects
// linked to it.
#include "player/world/QVPScreenScene.h"

#include "CCAffineTransform.h"
#include "CCArray.h"
#include "model/game/QVModelLevelSection.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/store/QVModelController.h"
#include "player/objects/QVPObjectAssetTeleport.h"
#include "player/screens/QVPObjectText.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObjectAsset.h"
#include "player/world/QVPRuntimeObjectFactory.h"

#include <box2d/box2d.h>

#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// atan(y / x) without the division: a quarter turn by the sign of y for an
// x of 0, no turn for 0 / 0.
float quotientAngle(float y, float x) {
    return std::atan2(std::copysign(1.0f, x) * y, std::fabs(x));
}

// The rotation of a copy placed by the transform: copies arrive upright,
// and one without a defined angle (a zero scale) is not turned.
float uprightRotation(const cocos2d::CCAffineTransform& t) {
    const float radians = t.d == 0 ? quotientAngle(t.c, t.d) : quotientAngle(-t.b, t.a);
    return std::isnan(radians) ? 0.0f : kRadiansToDegrees * radians;
}

// The object takes its own transform combined with the parent's.
void placeWithin(QVPObject& object, cocos2d::CCNode& parent) {
    const cocos2d::CCAffineTransform t =
        cocos2d::CCAffineTransformConcat(object.nodeToParentTransform(), parent.nodeToParentTransform());
    object.setPosition(cocos2d::CCPoint(t.tx, t.ty));
    object.setRotation(uprightRotation(t));
    object.setScaleX(std::sqrt(t.a * t.a + t.b * t.b));
    object.setScaleY(std::sqrt(t.c * t.c + t.d * t.d));
}

void giveMotion(const QVPObject& copy, const QVPCloneQueueEntry& entry) {
    b2Body* body = copy.getBody();
    if (!body) {
        return;
    }
    body->SetLinearDamping(entry.linearDamping());
    if (body->GetType() == b2_staticBody) {
        return;
    }
    body->SetLinearVelocity(entry.linearVelocity());
    if (entry.linearVelocity().LengthSquared() != 0) {
        body->SetAwake(true);
    }
}

bool isGone(const QVPObject* object) {
    return !object || object->getState() == QVPObject::kStateDestroyed || !object->getParent();
}

int sectionIdOf(const QVModelObject& model) {
    const auto section = model.parentOfType<QVModelLevelSection>();
    return section ? int(section->id()) : 0;
}

// The nodes of one copy's linked partners by their models, in the order made;
// an entry may be null when the model made no node.
class PartnerNodes {
public:
    PartnerNodes(const QVModelObject* named, QVPObject* copy) { record(named, copy); }

    bool contains(const QVModelObject* model) const { return mByModel.count(model) != 0; }
    QVPObject* at(const QVModelObject* model) const { return mByModel.at(model); }
    void record(const QVModelObject* model, QVPObject* node) {
        mByModel.emplace(model, node);
        if (node) {
            mMade.push_back(node);
        }
    }
    const std::vector<QVPObject*>& made() const { return mMade; }

private:
    std::unordered_map<const QVModelObject*, QVPObject*> mByModel;
    std::vector<QVPObject*> mMade;
};

struct LinkedPair {
    std::shared_ptr<QVModelLinker> linker;
    QVPObject* a;
    QVPObject* b;
};

}  // namespace

void QVPScreenScene::queueTeleport(QVPObject* object, QVPObject* targetTeleport) {
    if (object && targetTeleport) {
        mCloneQueue.emplace_back(object, targetTeleport);
    }
}

// Entries queued while the queue runs wait for the next frame.
void QVPScreenScene::updateCloneQueue() {
    std::vector<QVPCloneQueueEntry> entries;
    entries.swap(mCloneQueue);
    for (const QVPCloneQueueEntry& entry : entries) {
        copyQueuedObject(entry);
    }
}

void QVPScreenScene::copyQueuedObject(const QVPCloneQueueEntry& entry) {
    QVPObject* target = entry.targetTeleport();
    if (isGone(target)) {
        return;
    }
    const QVPObject& original = *entry.object();
    QVPObject* copy = createObjectAtTransform(original.getModel(), target);
    if (!copy) {
        return;
    }
    giveMotion(*copy, entry);
    copy->setTag(original.getTag());
    copy->copyComponentStates(original);
    rejoinPartners(original, *copy);
}

// The linkers name the stored model of the original's tag (a character runs
// on a copy of its model): that model stands for the copy, every other
// object they reach is made anew, shifted as the copy was, switched off
// until all are joined.
void QVPScreenScene::rejoinPartners(const QVPObject& original, QVPObject& copy) {
    const auto named =
        QVModelController::shared().getModelKindOf<QVModelObjectAsset>(uint32_t(original.getTag()));
    if (!named) {
        return;
    }
    const std::vector<std::shared_ptr<QVModelLinker>> linkers = collectModelLinkers(named, true);
    if (linkers.empty()) {
        return;
    }
    const cocos2d::CCPoint shift = copy.getPosition() - original.getModel()->getPosition(0, 0);
    PartnerNodes nodes(named.get(), &copy);
    std::vector<LinkedPair> pairs;
    for (const auto& linker : linkers) {
        const auto modelA = linker->getObjectA();
        const auto modelB = linker->getObjectB();
        if (!modelA || !modelB || modelA == modelB) {
            continue;
        }
        for (const auto& model : {modelA, modelB}) {
            if (!nodes.contains(model.get())) {
                nodes.record(model.get(), createPartner(model, shift));
            }
        }
        pairs.push_back({linker, nodes.at(modelA.get()), nodes.at(modelB.get())});
    }
    for (const LinkedPair& pair : pairs) {
        if (!isGone(pair.a) && !isGone(pair.b) && pair.a != pair.b) {
            joinLinkedNodes(pair.a, pair.b, pair.linker, false);
        }
    }
    for (QVPObject* node : nodes.made()) {
        node->setActive(true);
    }
}

QVPObject* QVPScreenScene::createPartner(const std::shared_ptr<QVModelObject>& model, const cocos2d::CCPoint& shift) {
    QVPObject* node = nullptr;
    if (const auto label = castModel<QVModelObjectLabel>(model)) {
        node = QVPObjectText::create(label);
        if (node) {
            node->setPosition(model->getPosition(0, 0) + shift);
            node->setTag(int(model->id()));
            mWorldLayer->addChild(node, model->getZDepth());
            node->setWorldLayer(mWorldLayer);
        }
    } else {
        node = createObjectFromModel(model, sectionIdOf(*model), shift, false);
    }
    if (node) {
        node->setActive(false);
    }
    return node;
}

QVPObject* QVPScreenScene::createObjectAtTransform(const std::shared_ptr<QVModelObject>& model,
                                                   cocos2d::CCNode* parentNode) {
    QVPObject* object = createRuntimeObject(model, mInputController);
    if (!object) {
        return nullptr;
    }
    object->setPosition(cocos2d::CCPointZero);
    mWorldLayer->addChild(object, model->getZDepth());
    if (parentNode) {
        placeWithin(*object, *parentNode);
    }
    object->setSpawner(model->hasSpawner());
    object->setWorldLayer(mWorldLayer);
    if (auto* asset = dynamic_cast<QVPObjectAsset*>(object)) {
        asset->createPhysicsBody(*mWorld, true);
    }
    if (object->getTypeFlags() == QVPObject::kTypeCharacter && !object->getBody()) {
        object->setState(QVPObject::kStateDestroyed);
        object->removeFromParentAndCleanup(true);
        return nullptr;
    }
    object->update(0);
    return object;
}

std::vector<QVPObjectAssetTeleport*> QVPScreenScene::findTeleports(float groupId) const {
    std::vector<QVPObjectAssetTeleport*> found;
    cocos2d::CCArray* children = mWorldLayer->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* teleport = dynamic_cast<QVPObjectAssetTeleport*>(children->objectAtIndex(i));
        if (teleport && teleport->getTypeFlags() == QVPObject::kTypeTeleport && teleport->getGroupId() == groupId) {
            found.push_back(teleport);
        }
    }
    return found;
}
