/*
 * Fills the model controller's class registry from one static table that pairs each class name
 * with the creator of its model. The table carries two orders at once: its rows stand in the
 * loader's walk sequence, and a number in each row gives the place in the registration order.
 * registerCoreClasses hands the row order to a new registry and then registers the creators by
 * number, through registerClass, which also takes single classes. The table is constant, so every
 * call starts from the same rows.
 */
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAsset.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/game/QVModelAtlas.h"
#include "model/game/QVModelCircle.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelLevelSection.h"
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSdk.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelComponentCharacterGameplaySettings.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelComponentDamage.h"
#include "model/objects/QVModelComponentDeletionThreshold.h"
#include "model/objects/QVModelComponentForcedMovement.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelComponentIsoJump.h"
#include "model/objects/QVModelComponentMotor.h"
#include "model/objects/QVModelComponentMove.h"
#include "model/objects/QVModelComponentRotationMapper.h"
#include "model/objects/QVModelComponentScore.h"
#include "model/objects/QVModelComponentSlide.h"
#include "model/objects/QVModelComponentSpawner.h"
#include "model/objects/QVModelComponentWakeup.h"
#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "model/objects/QVModelObjectButtonRWText.h"
#include "model/objects/QVModelObjectButtonRestorePurchases.h"
#include "model/objects/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/QVModelObjectButtonSoundControl.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectEventObserver.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "model/objects/QVModelObjectLockButton.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "model/objects/QVModelObjectMeter.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectRWLabel.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/objects/QVModelObjectTrail.h"
#include "model/objects/QVModelObjectUnlocker.h"
#include "model/objects/QVModelRedirect.h"
#include "model/store/QVModelController.h"

#include <algorithm>

namespace {

// One row of the table. Both orders and the creator of a class are kept together, so a class
// cannot appear in one order and be missing from the other. A new class needs its header included
// above, a row at the right place in the walk, and an unused number. QVModelObjectAsset shows the
// two orders at work: it is the second row, so it comes second in the walk, but its 17 makes it
// the seventeenth to be registered.
struct CoreClass {
    // Spelled like the class given to qvCreateModel in the same row. Nothing ties the two together
    // at compile time, so a misspelt name would still build and would register the creator under
    // the wrong name.
    const char* name;
    // The numbers run from 1 to 80 without a gap or a repeat. Only their order counts, since they
    // are used for sorting and not as indexes, so a gap would do no harm, but two equal numbers
    // would leave the order of those two classes open.
    int registered;                   // place in the registration order
    // The rows name an instance of qvCreateModel without calling it, so no model is made when the
    // table is set up.
    QVClassRegistry::Creator creator;
};

// Every class of the game in the loader's walk sequence.
const CoreClass kCoreClasses[] = {
    {"QVModelGeneralSettings", 1, qvCreateModel<QVModelGeneralSettings>},
    {"QVModelObjectAsset", 17, qvCreateModel<QVModelObjectAsset>},
    {"QVModelFont", 4, qvCreateModel<QVModelFont>},
    {"QVNodeUI", 64, qvCreateModel<QVNodeUI>},
    {"QVModelSprite", 2, qvCreateModel<QVModelSprite>},
    {"QVModelObjectFlag", 36, qvCreateModel<QVModelObjectFlag>},
    {"QVModelSound", 3, qvCreateModel<QVModelSound>},
    {"QVModelPolygon", 5, qvCreateModel<QVModelPolygon>},
    {"QVModelCircle", 6, qvCreateModel<QVModelCircle>},
    {"QVModelObjectButtonUrl", 33, qvCreateModel<QVModelObjectButtonUrl>},
    {"QVModelObjectMirror", 46, qvCreateModel<QVModelObjectMirror>},
    {"QVModelSpriteContainer", 7, qvCreateModel<QVModelSpriteContainer>},
    {"QVModelObjectParticles", 47, qvCreateModel<QVModelObjectParticles>},
    {"QVModelAnimation", 8, qvCreateModel<QVModelAnimation>},
    {"QVNodeRedirect", 66, qvCreateModel<QVNodeRedirect>},
    {"QVModelObject", 15, qvCreateModel<QVModelObject>},
    {"QVModelAtlas", 9, qvCreateModel<QVModelAtlas>},
    {"QVModelAsset", 10, qvCreateModel<QVModelAsset>},
    {"QVModelObjectCharacterSelector", 34, qvCreateModel<QVModelObjectCharacterSelector>},
    {"QVModelAssetCharacter", 11, qvCreateModel<QVModelAssetCharacter>},
    {"QVModelAssetObstacle", 12, qvCreateModel<QVModelAssetObstacle>},
    {"QVModelAssetPowerup", 13, qvCreateModel<QVModelAssetPowerup>},
    {"QVModelLinker", 14, qvCreateModel<QVModelLinker>},
    {"QVModelScreen", 60, qvCreateModel<QVModelScreen>},
    {"QVModelObjectAccelerometer", 16, qvCreateModel<QVModelObjectAccelerometer>},
    {"QVModelRedirect", 62, qvCreateModel<QVModelRedirect>},
    {"QVModelScreenScene", 61, qvCreateModel<QVModelScreenScene>},
    {"QVModelObjectAssetCharacter", 18, qvCreateModel<QVModelObjectAssetCharacter>},
    {"QVModelComponentCharacterGameplaySettings", 67, qvCreateModel<QVModelComponentCharacterGameplaySettings>},
    {"QVModelObjectAssetPowerup", 19, qvCreateModel<QVModelObjectAssetPowerup>},
    {"QVModelObjectEventObserver", 35, qvCreateModel<QVModelObjectEventObserver>},
    {"QVModelObjectButton", 22, qvCreateModel<QVModelObjectButton>},
    {"QVModelObjectLogic", 44, qvCreateModel<QVModelObjectLogic>},
    {"QVModelObjectAssetUnit", 20, qvCreateModel<QVModelObjectAssetUnit>},
    {"QVModelObjectBackground", 21, qvCreateModel<QVModelObjectBackground>},
    {"QVModelObjectButtonRWText", 32, qvCreateModel<QVModelObjectButtonRWText>},
    {"QVModelObjectLabel", 55, qvCreateModel<QVModelObjectLabel>},
    {"QVNodeUIStart", 65, qvCreateModel<QVNodeUIStart>},
    {"QVModelObjectButtonSwitch", 31, qvCreateModel<QVModelObjectButtonSwitch>},
    {"QVModelObjectButtonCharacterUnlock", 23, qvCreateModel<QVModelObjectButtonCharacterUnlock>},
    {"QVModelObjectImage", 39, qvCreateModel<QVModelObjectImage>},
    {"QVModelObjectButtonControl", 24, qvCreateModel<QVModelObjectButtonControl>},
    {"QVModelObjectButtonFacebook", 25, qvCreateModel<QVModelObjectButtonFacebook>},
    {"QVModelObjectButtonPowerup", 26, qvCreateModel<QVModelObjectButtonPowerup>},
    {"QVModelObjectTeleport", 52, qvCreateModel<QVModelObjectTeleport>},
    {"QVModelObjectButtonPurchase", 27, qvCreateModel<QVModelObjectButtonPurchase>},
    {"QVModelObjectTrail", 53, qvCreateModel<QVModelObjectTrail>},
    {"QVModelObjectButtonRestorePurchases", 28, qvCreateModel<QVModelObjectButtonRestorePurchases>},
    {"QVNodeScene", 63, qvCreateModel<QVNodeScene>},
    {"QVModelObjectButtonRevokeConsent", 29, qvCreateModel<QVModelObjectButtonRevokeConsent>},
    {"QVModelObjectButtonSoundControl", 30, qvCreateModel<QVModelObjectButtonSoundControl>},
    {"QVModelObjectGatekeeper", 37, qvCreateModel<QVModelObjectGatekeeper>},
    {"QVModelObjectGroup", 38, qvCreateModel<QVModelObjectGroup>},
    {"QVModelObjectSwipeControl", 51, qvCreateModel<QVModelObjectSwipeControl>},
    {"QVModelObjectInstance", 40, qvCreateModel<QVModelObjectInstance>},
    {"QVModelObjectLight", 41, qvCreateModel<QVModelObjectLight>},
    {"QVModelObjectLoadingBar", 42, qvCreateModel<QVModelObjectLoadingBar>},
    {"QVModelObjectLockButton", 43, qvCreateModel<QVModelObjectLockButton>},
    {"QVModelObjectManipulator", 45, qvCreateModel<QVModelObjectManipulator>},
    {"QVModelObjectMeter", 57, qvCreateModel<QVModelObjectMeter>},
    {"QVModelObjectParticlesEmitter", 48, qvCreateModel<QVModelObjectParticlesEmitter>},
    {"QVModelObjectPath", 49, qvCreateModel<QVModelObjectPath>},
    {"QVModelObjectScreenJump", 50, qvCreateModel<QVModelObjectScreenJump>},
    {"QVModelObjectUnlocker", 54, qvCreateModel<QVModelObjectUnlocker>},
    {"QVModelObjectRWLabel", 56, qvCreateModel<QVModelObjectRWLabel>},
    {"QVModelSdk", 58, qvCreateModel<QVModelSdk>},
    {"QVModelLevelSection", 59, qvCreateModel<QVModelLevelSection>},
    {"QVModelComponentCharacterIcon", 68, qvCreateModel<QVModelComponentCharacterIcon>},
    {"QVModelComponentDamage", 69, qvCreateModel<QVModelComponentDamage>},
    {"QVModelComponentDeletionThreshold", 70, qvCreateModel<QVModelComponentDeletionThreshold>},
    {"QVModelComponentForcedMovement", 71, qvCreateModel<QVModelComponentForcedMovement>},
    {"QVModelComponentHealth", 72, qvCreateModel<QVModelComponentHealth>},
    {"QVModelComponentIsoJump", 73, qvCreateModel<QVModelComponentIsoJump>},
    {"QVModelComponentMotor", 74, qvCreateModel<QVModelComponentMotor>},
    {"QVModelComponentMove", 75, qvCreateModel<QVModelComponentMove>},
    {"QVModelComponentRotationMapper", 76, qvCreateModel<QVModelComponentRotationMapper>},
    {"QVModelComponentSlide", 77, qvCreateModel<QVModelComponentSlide>},
    {"QVModelComponentSpawner", 78, qvCreateModel<QVModelComponentSpawner>},
    {"QVModelComponentWakeup", 79, qvCreateModel<QVModelComponentWakeup>},
    {"QVModelComponentScore", 80, qvCreateModel<QVModelComponentScore>},
};

} // namespace

// Rebuilds the registry in two steps, since its constructor takes the walk sequence as a whole
// while the creators go in afterwards, one at a time. Because the registry is replaced, a class
// added with registerClass before this call is gone after it; such classes have to be added later.
void QVModelController::registerCoreClasses() {
    std::vector<std::string> sequence;
    // Pointers to the rows, so that sorting moves these and leaves the table in its walk sequence.
    // The rows are static, so the pointers stay valid throughout.
    std::vector<const CoreClass*> byRegistration;
    // One pass fills both lists in row order; only the second is reordered below.
    for (const CoreClass& entry : kCoreClasses) {
        sequence.push_back(entry.name);
        byRegistration.push_back(&entry);
    }
    // This has to come before the registerClass calls below, which would otherwise fill a registry
    // that is then thrown away. The sequence is moved from here and not read again.
    mRegistry = QVClassRegistry(std::move(sequence));
    // Ascending numbers turn the rows QVModelGeneralSettings 1, QVModelObjectAsset 17, QVModelFont
    // 4, QVNodeUI 64, QVModelSprite 2 into QVModelGeneralSettings, QVModelSprite, QVModelSound,
    // QVModelFont and so on up to QVModelComponentScore at 80. std::sort is not stable, so it is
    // the distinct numbers that make the result fixed.
    std::sort(byRegistration.begin(), byRegistration.end(),
              [](const CoreClass* a, const CoreClass* b) { return a->registered < b->registered; });
    // Goes through the controller's own registerClass, so the core classes take the same way in as
    // a class added singly.
    for (const CoreClass* entry : byRegistration) {
        registerClass(entry->name, entry->creator);
    }
}

// Adds one creator to the current registry. The call carries no place in the walk sequence, which
// was handed over when the registry was constructed.
void QVModelController::registerClass(const std::string& name, QVClassRegistry::Creator creator) {
    mRegistry.registerClass(name, creator);
}
