// Checkpoints of the world scene: storing one, building the world back up to
// it after a reset, and starting the next checkpoint powerup ahead.
#include "player/world/QVPScreenScene.h"

#include "DebugLog.h"
#include "model/game/QVModelLevelSection.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/store/QVModelController.h"
#include "player/QVPCheckpointStore.h"
#include "player/QVPInputController.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPWorldUtilities.h"

#include "CCArray.h"

#include <cmath>
#include <unordered_map>

namespace {

constexpr const char* kQueueLogLine = "updaing object creation queue";
// The powerup type that stores checkpoints.
constexpr const char* kCheckpointPowerup = "kPowerupCheckpoint";
// How far back of the checkpoint the section before it is picked.
constexpr float kSectionBeforeCheckpoint = 100;
// The search for a checkpoint powerup ahead: the step over empty distance,
// the farthest distance, and how often one section may be tried.
constexpr float kSearchStep = 100;
constexpr float kSearchLimit = 1000000;
constexpr int kSectionTries = 10;
// How far the play direction reaches for the camera's line.
constexpr float kDirectionReach = 100000000;

bool isFinitePoint(const cocos2d::CCPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Present when its position is not (0, 0) and nothing in it is out of
// number: a damaged save may hold "nan".
bool isPresent(const QVPCheckpoint& checkpoint) {
    return isFinitePoint(checkpoint.position) && isFinitePoint(checkpoint.cameraPosition) &&
           std::isfinite(checkpoint.distance) && checkpoint.position.getLength() != 0;
}

std::shared_ptr<QVModelLevelSection> sectionWithId(int id) {
    return QVModelController::shared().getModel<QVModelLevelSection>(uint32_t(id));
}

bool isQueueable(const std::shared_ptr<QVModelLevelSection>& section) {
    return section && !section->isInitSection();
}

}  // namespace

void QVPScreenScene::storeCheckpoint(const cocos2d::CCPoint& position, int sectionId) {
    QVPCheckpoint* checkpoint = QVPCheckpointStore::getCurrentCheckpoint();
    if (!checkpoint) {
        return;
    }
    if (const auto section = sectionWithId(sectionId)) {
        checkpoint->distance = section->getPlacementDistance();
    }
    checkpoint->position = position;
    checkpoint->sectionId = sectionId;
    const cocos2d::CCPoint start = QVPInputController::getStartSectionsCenter();
    const cocos2d::CCPoint reach = mGameplaySettings->getGameplayDirection() * kDirectionReach;
    checkpoint->cameraPosition = -closestPointOnLine(cocos2d::CCPointZero, reach, position - start);
    QVPScoreStore::getCurrentWorldScores().takeSnapshot();
    QVPScoreStore::getWorldScores("").takeSnapshot();
    if (QVPSettingsController* settings = QVPSettingsController::shared()) {
        settings->save();
    }
}

void QVPScreenScene::restoreCheckpoint() {
    const QVPCheckpoint* present = QVPCheckpointStore::getCurrentCheckpoint();
    if (!present || !isPresent(*present)) {
        return;
    }
    const QVPCheckpoint checkpoint = *present;
    rebuildAroundCheckpoint(checkpoint);
    placeAtCheckpoint(checkpoint);
}

// Builds the section before the checkpoint and the checkpoint's own behind
// the start sections. A checkpoint inside the start sections needs neither:
// they are built already.
void QVPScreenScene::rebuildAroundCheckpoint(const QVPCheckpoint& checkpoint) {
    const float saved = mQueuedEndDistance;
    const bool insideStart = checkpoint.distance < saved;
    if (!insideStart) {
        mQueuedEndDistance = checkpoint.distance;
        queueCheckpointSection(pickLevelSection(checkpoint.distance - kSectionBeforeCheckpoint));
    }
    runCreationQueue(kQueueLogLine);
    const auto section = sectionWithId(checkpoint.sectionId);
    if (!insideStart && isQueueable(section)) {
        mQueuedEndDistance += addLevelSection(section, mQueuedEndDistance);
    } else {
        mQueuedEndDistance = saved;
    }
    runCreationQueue(kQueueLogLine);
}

// The characters stand at the checkpoint, the camera and the background
// layers where they were when it was stored.
void QVPScreenScene::placeAtCheckpoint(const QVPCheckpoint& checkpoint) {
    mInputController->setCharactersPosition(checkpoint.position);
    const cocos2d::CCPoint camera = checkpoint.cameraPosition;
    debugLog("Restore Camera Positon: %f %f", double(camera.x), double(camera.y));
    mWorldLayer->setPosition(camera);
    mLookAheadDistance += camera.getLength();
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(mBackgroundLayers, element) {
        auto* layer = static_cast<cocos2d::CCNode*>(element);
        layer->setPosition(layer->getPosition() - camera);
    }
    mWorldLayer->setTarget(mInputController->getCharactersCenter());
    mWorldLayer->setTargetBounds(mInputController->getCharactersBounds());
}

// The section before the checkpoint ends where the checkpoint's begins.
void QVPScreenScene::queueCheckpointSection(const std::shared_ptr<QVModelLevelSection>& section) {
    if (!isQueueable(section)) {
        return;
    }
    mQueuedEndDistance -= section->getWidth();
    mQueuedEndDistance += addLevelSection(section, mQueuedEndDistance);
}

namespace {

bool isWaitingCheckpoint(const QVPObject& object) {
    const auto* powerup = dynamic_cast<const QVPObjectAssetPowerup*>(&object);
    return powerup && object.getTypeFlags() == QVPObject::kTypePowerup && !powerup->isEffectActive() &&
           powerup->getKind() == QVPObjectAssetPowerup::kKindCheckpoint;
}

// The nearest candidate ahead below the node; the first found among equals.
void findNearestCheckpoint(cocos2d::CCNode* node, QVPObjectAssetPowerup*& nearest, float& nearestDistance) {
    cocos2d::CCObject* element = nullptr;
    CCARRAY_FOREACH(node->getChildren(), element) {
        auto* object = dynamic_cast<QVPObject*>(element);
        if (!object) {
            continue;
        }
        if (isWaitingCheckpoint(*object)) {
            const float distance = object->getPlayDirectionDistance();
            if (distance >= 0 && (!nearest || distance < nearestDistance)) {
                nearest = static_cast<QVPObjectAssetPowerup*>(object);
                nearestDistance = distance;
            }
        }
        findNearestCheckpoint(object, nearest, nearestDistance);
    }
}

}  // namespace

QVPObjectAssetPowerup* QVPScreenScene::findCheckpointPowerup(cocos2d::CCNode* node) {
    QVPObjectAssetPowerup* nearest = nullptr;
    float nearestDistance = 0;
    findNearestCheckpoint(node ? node : mWorldLayer, nearest, nearestDistance);
    return nearest;
}

// A checkpoint powerup where the scene's checkpoint stands gave it already.
bool QVPScreenScene::isCheckpointGiven(const QVPObject& object) const {
    const QVPCheckpoint* checkpoint = QVPCheckpointStore::getCurrentCheckpoint();
    const auto* powerup = dynamic_cast<const QVPObjectAssetPowerup*>(&object);
    return checkpoint && powerup && powerup->getKind() == QVPObjectAssetPowerup::kKindCheckpoint &&
           object.getPosition().equals(checkpoint->position);
}

void QVPScreenScene::activateCheckpointPowerup() {
    if (QVPObjectAssetPowerup* found = findCheckpointPowerup(mWorldLayer)) {
        const float distance = found->getPlayDirectionDistance();
        found->setState(QVPObject::kStateMoving);
        debugLog("Checkpoint powerup activated for object that already created with distance: %f", double(distance));
        return;
    }
    std::unordered_map<uint32_t, int> tries;
    for (float distance = mQueuedEndDistance; std::isfinite(distance);) {
        const auto section = pickLevelSection(distance);
        if (!section || section->objects().empty()) {
            distance += kSearchStep;
            if (distance > kSearchLimit) {
                return;
            }
            continue;
        }
        if (createCheckpointPowerupIn(section, distance)) {
            return;
        }
        distance += section->getWidth();
        if (++tries[section->id()] > kSectionTries) {
            debugLog("Warning: checkpoint powerup NOT found");
            return;
        }
    }
}

// A checkpoint powerup of the section, made at that distance and started.
bool QVPScreenScene::createCheckpointPowerupIn(const std::shared_ptr<QVModelLevelSection>& section, float distance) {
    const cocos2d::CCPoint offset = mGameplaySettings->getGameplayDirection() * distance;
    for (const auto& model : section->objects()) {
        const auto powerup = castModelKindOf<QVModelObjectAssetPowerup>(model);
        if (!powerup || powerup->getPowerupType() != kCheckpointPowerup) {
            continue;
        }
        if (QVPObject* object = createObjectFromModel(powerup, int(section->id()), offset, true)) {
            section->setPlacementDistance(distance);
            object->setState(QVPObject::kStateMoving);
            debugLog("Checkpoint powerup activated for object that was not creatied at distance %f", double(distance));
            return true;
        }
    }
    return false;
}
