/*
 * Keeps a world scene's section list and its two component pointers in step with its children, and
 * answers gameplay queries from them. Loading runs the base class first and then picks the
 * components from the connected children, while the child hooks follow later additions and
 * removals. The speed and deletion getters ask the component in use and fall back on the scene's
 * own attributes when there is none. A deep copy ends by putting the initial section's characters
 * into the groups of the other sections.
 */
#include "model/game/QVModelScreenScene.h"

#include "model/objects/QVModelComponentDeletionThreshold.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectGroup.h"

#include <algorithm>

namespace {

using Character = std::shared_ptr<QVModelObjectAssetCharacter>;

// The first character child of the section at that depth, or empty.
Character characterAtDepth(const QVModelLevelSection& section, int depth) {
    for (const Character& character : section.childrenOfType<QVModelObjectAssetCharacter>()) {
        if (character->getZDepth() == depth) {
            return character;
        }
    }
    return nullptr;
}

// Each character of the group that has a match in the initial section gives
// its place to that match.
void useInitialCharactersInGroup(QVModelObjectGroup& group, const QVModelLevelSection& initial) {
    for (const Character& character : group.childrenOfType<QVModelObjectAssetCharacter>()) {
        const Character match = characterAtDepth(initial, character->getZDepth());
        // The match can be the very character the group holds; replacing it by itself would end
        // with its removal.
        if (match && match != character) {
            // The index is read before the insertion, so the match lands at the character's place
            // and the removal then closes the gap. With children 10, 20, 30 and match 25 for 20,
            // the order goes 10, 25, 20, 30 and then 10, 25, 30.
            group.insertChild(match, static_cast<int>(group.childIndex(character)), true);
            group.removeChild(character, true);
        }
    }
}

} // namespace

void QVBaseModelScreenScene::unpackConnections(const QVPackMap& map) {
    QVModelScreen::unpackConnections(map);
    // This has to follow the base call, because the components are looked up among the children
    // that call connects. The lookup overwrites whatever childAdded stored before it.
    takeComponentsFromChildren();
}

void QVBaseModelScreenScene::loadConnectionsFromDictionary(const cocos2d::CCDictionary* dictionary) {
    QVModelScreen::loadConnectionsFromDictionary(dictionary);
    takeComponentsFromChildren();
}

void QVBaseModelScreenScene::takeComponentsFromChildren() {
    mForcedMovement = childOfType<QVModelComponentForcedMovement>();
    mDeletionThreshold = childOfType<QVModelComponentDeletionThreshold>();
}

void QVBaseModelScreenScene::copyChildren(const QVModel& source, bool deep, bool registerClones, bool silent) {
    QVModelScreen::copyChildren(source, deep, registerClones, silent);
    // The exchange works on the copied sections and groups, so the base call must have made them
    // first. A shallow copy keeps its groups as they are.
    if (deep) {
        useInitialCharacters();
    }
}

void QVBaseModelScreenScene::useInitialCharacters() {
    const LevelSections& sections = levelSections();
    // Only the first section flagged as initial is the source of characters; a second flagged one
    // is treated like the others. The result is an iterator into the section list, so the loop
    // below must not add or remove sections.
    const auto initial = std::find_if(sections.begin(), sections.end(),
                                      [](const auto& section) { return section->isInitSection(); });
    if (initial == sections.end()) {
        return;
    }
    for (const std::shared_ptr<QVModelLevelSection>& section : sections) {
        if (section == *initial) {
            continue;
        }
        for (const std::shared_ptr<QVModelObjectGroup>& group : section->childrenOfType<QVModelObjectGroup>()) {
            useInitialCharactersInGroup(*group, **initial);
        }
    }
}

void QVBaseModelScreenScene::childAdded(const Pointer& child) {
    QVModelScreen::childAdded(child);
    mLevelSections.add(child);
    if (std::shared_ptr<QVModelComponentForcedMovement> movement = castModel<QVModelComponentForcedMovement>(child)) {
        // A component added later takes over from the earlier one, which stays a child but no
        // longer sets the speeds.
        mForcedMovement = std::move(movement);
    } else if (std::shared_ptr<QVModelComponentDeletionThreshold> threshold =
                   castModel<QVModelComponentDeletionThreshold>(child)) {
        mDeletionThreshold = std::move(threshold);
    }
}

void QVBaseModelScreenScene::childRemoved(const Pointer& child) {
    QVModelScreen::childRemoved(child);
    mLevelSections.remove(child);
    // Only the component in use is dropped, after which the getters return the scene's own values.
    // Removing another component of the same class leaves the pointer alone.
    if (child == mForcedMovement) {
        mForcedMovement.reset();
    }
    if (child == mDeletionThreshold) {
        mDeletionThreshold.reset();
    }
}

void QVBaseModelScreenScene::childrenCleared() {
    QVModelScreen::childrenCleared();
    mLevelSections.clear();
    mForcedMovement.reset();
    mDeletionThreshold.reset();
}

bool QVBaseModelScreenScene::containsModel(const Pointer& model) const {
    const LevelSections& sections = levelSections();
    return QVModelScreen::containsModel(model) ||
           std::any_of(sections.begin(), sections.end(),
                       [&model](const auto& section) { return section->hasChild(model); });
}

QVBaseModelScreen::Objects QVBaseModelScreenScene::objects() const {
    Objects all = QVModelScreen::objects();
    for (const std::shared_ptr<QVModelLevelSection>& section : levelSections()) {
        all.insert(all.end(), section->objects().begin(), section->objects().end());
    }
    return all;
}

float QVBaseModelScreenScene::getGameSpeedMin() const {
    // The three speed getters test the same pointer, so a component's minimum is not mixed with
    // the scene's own maximum or increase.
    return mForcedMovement ? mForcedMovement->getForceMin() : mGameSpeedMin->value();
}

float QVBaseModelScreenScene::getGameSpeedMax() const {
    return mForcedMovement ? mForcedMovement->getForceMax() : mGameSpeedMax->value();
}

float QVBaseModelScreenScene::getSpeedIncrease() const {
    return mForcedMovement ? mForcedMovement->getForceIncrease() : mSpeedIncrease->value();
}

float QVBaseModelScreenScene::getBackDeletionThreshold() const {
    return mDeletionThreshold ? mDeletionThreshold->getBackDeletionThreshold() : mBackDeletionThreshold->value();
}

float QVBaseModelScreenScene::getSidesDeletionThreshold() const {
    return mDeletionThreshold ? mDeletionThreshold->getSidesDeletionThreshold() : mSidesDeletionThreshold->value();
}

QVObjectFrameEdgeState QVBaseModelScreenScene::getObjectFrameState(unsigned edge) const {
    // The test guards the four-element array. As the edge is unsigned, a caller's -1 arrives as a
    // huge number and also yields the open state.
    return edge < 4 ? mObjectFrameStates[edge]->value() : QVObjectFrameEdgeStateOpen;
}

std::shared_ptr<QVModelScreenScene> findSceneByKey(const std::string& key) {
    return qvFindOrCreateByKey<QVModelScreenScene>(key);
}
