/*
 * Turns a placed model into its runtime object by looking up the model's type id in a table of
 * maker functions. Instances call back into the same entry point for the object they refer to and
 * then apply their own transform. Units, characters and powerups pass a check of their own before
 * anything is created, while the other classes go straight to their create method. The input
 * controller travels through each maker so that a character found behind an instance is still
 * registered. Null is an ordinary result, so callers have to accept it.
 */
#include "player/world/QVPRuntimeObjectFactory.h"

#include "DebugLog.h"
#include "player/QVPInputController.h"
#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetFlag.h"
#include "player/objects/QVPObjectAssetGatekeeper.h"
#include "player/objects/QVPObjectAssetLight.h"
#include "player/objects/QVPObjectAssetLogic.h"
#include "player/objects/QVPObjectAssetMirror.h"
#include "player/objects/QVPObjectAssetParticles.h"
#include "player/objects/QVPObjectAssetPath.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/objects/QVPObjectAssetScreenJump.h"
#include "player/objects/QVPObjectAssetTeleport.h"
#include "player/objects/QVPObjectAssetTrail.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPObjectAsset.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectScreenJump.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/objects/QVModelObjectTrail.h"
#include "model/store/QVModelController.h"

#include "CCRandom.h"

#include <unordered_map>
#include <vector>

namespace {

constexpr int kCertainChance = 100;

// The instance's referenced object, placed by the instance's own transform.
QVPObject* createFromInstance(const QVModelObjectInstance& instance, QVPInputController* input) {
    // An instance may refer to another instance. The inner transform is then set first and the
    // outer one after it, so the outer one counts. A missing reference comes back as null and ends
    // here.
    QVPObject* object = createRuntimeObject(instance.getReference(), input);
    if (!object) return nullptr;
    object->setPosition(instance.getPosition(0, 0));
    object->setRotation(instance.getRotation(0, 0));
    const cocos2d::CCPoint scale = instance.getScale(0, 0);
    object->setScaleX(scale.x);
    object->setScaleY(scale.y);
    // Comes after position, rotation and scale, so that the rectangle is worked out from the
    // instance's transform. Objects of other classes fail the cast and skip this step.
    if (QVPObjectAsset* asset = dynamic_cast<QVPObjectAsset*>(object)) asset->updateBoundingRect();
    return object;
}

QVPObject* createUnit(const std::shared_ptr<QVModelObjectAssetUnit>& model) {
    // A unit without an obstacle asset makes no object.
    return model->getAssetObstacle() ? QVPObjectAssetUnit::create(model) : nullptr;
}

QVPObject* createCharacter(const std::shared_ptr<QVModelObjectAssetCharacter>& placed, QVPInputController* input) {
    // From here on the character works on the private copy and not on the placed model. Null means
    // that the collision shape was not usable or that the selected asset was missing.
    const std::shared_ptr<QVModelObjectAssetCharacter> model = selectCharacterModel(placed);
    if (!model) return nullptr;
    QVPObjectAssetCharacter* character = QVPObjectAssetCharacter::create(model);
    // The controller is optional: without one the character is still created, but it is registered
    // nowhere.
    if (input) input->addCharacter(character);
    debugLog("character created");
    return character;
}

QVPObject* createPowerup(const std::shared_ptr<QVModelObjectAssetPowerup>& powerup) {
    const int chance = powerup->getAppearanceChance();
    // The draw is the remainder of a division by 100, so it stays below 100. A powerup with a
    // chance of 100 or more takes no random number at all and so does not shift the sequence for
    // later draws.
    if (chance < kCertainChance && !powerupAppears(chance, cocos2d::random15() % 100)) return nullptr;
    return QVPObjectAssetPowerup::create(powerup);
}

// A model of that class as the runtime object of its class.
template <class Model, class Object> QVPObject* make(const std::shared_ptr<QVModel>& model, QVPInputController*) {
    // The cast is not checked at run time. It relies on the table row, whose key must be the type
    // id of this same Model. The unused controller parameter is there to fit the Maker signature.
    return Object::create(std::static_pointer_cast<Model>(model));
}

using Maker = QVPObject* (*)(const std::shared_ptr<QVModel>&, QVPInputController*);

// What each placeable model class makes; other classes make nothing.
const std::unordered_map<QVTypeId, Maker>& makers() {
    // Built once, at the first call. The lookup is by exact type id, so a model class with an id
    // of its own needs its own row even when its base class has one. Lambdas used here must not
    // capture anything, or they could not become plain function pointers.
    static const std::unordered_map<QVTypeId, Maker> table = {
        {QVModelObjectInstance::staticTypeId(),
         [](const std::shared_ptr<QVModel>& model, QVPInputController* input) {
             // The instance model is only read during this call, so a reference is enough; the
             // other makers pass on a shared pointer because create takes one.
             return createFromInstance(static_cast<const QVModelObjectInstance&>(*model), input);
         }},
        {QVModelObjectAssetUnit::staticTypeId(),
         [](const std::shared_ptr<QVModel>& model, QVPInputController*) {
             return createUnit(std::static_pointer_cast<QVModelObjectAssetUnit>(model));
         }},
        {QVModelObjectAssetCharacter::staticTypeId(),
         [](const std::shared_ptr<QVModel>& model, QVPInputController* input) {
             return createCharacter(std::static_pointer_cast<QVModelObjectAssetCharacter>(model), input);
         }},
        {QVModelObjectAssetPowerup::staticTypeId(),
         [](const std::shared_ptr<QVModel>& model, QVPInputController*) {
             return createPowerup(std::static_pointer_cast<QVModelObjectAssetPowerup>(model));
         }},
        {QVModelObjectTeleport::staticTypeId(), make<QVModelObjectTeleport, QVPObjectAssetTeleport>},
        {QVModelObjectGatekeeper::staticTypeId(), make<QVModelObjectGatekeeper, QVPObjectAssetGatekeeper>},
        {QVModelObjectScreenJump::staticTypeId(), make<QVModelObjectScreenJump, QVPObjectAssetScreenJump>},
        {QVModelObjectLogic::staticTypeId(), make<QVModelObjectLogic, QVPObjectAssetLogic>},
        {QVModelObjectPath::staticTypeId(), make<QVModelObjectPath, QVPObjectAssetPath>},
        {QVModelObjectLight::staticTypeId(), make<QVModelObjectLight, QVPObjectAssetLight>},
        {QVModelObjectTrail::staticTypeId(), make<QVModelObjectTrail, QVPObjectAssetTrail>},
        {QVModelObjectFlag::staticTypeId(), make<QVModelObjectFlag, QVPObjectAssetFlag>},
        {QVModelObjectMirror::staticTypeId(), make<QVModelObjectMirror, QVPObjectAssetMirror>},
        {QVModelObjectParticles::staticTypeId(), make<QVModelObjectParticles, QVPObjectAssetParticles>},
    };
    return table;
}

} // namespace

// Decides from its arguments alone and draws nothing itself. From a chance of 100 upwards the draw
// plays no part.
bool powerupAppears(int chance, int draw) { return chance >= kCertainChance || draw <= chance; }

std::shared_ptr<QVModelObjectAssetCharacter> selectCharacterModel(const std::shared_ptr<QVModelObjectAssetCharacter>& placed) {
    // The selected asset replaces only the look-up of the shape, not the placement, so its shape
    // is tested at the scale of the placed model.
    const cocos2d::CCPoint scale = placed->getScale(0, 0);
    const int selected = QVPSettingsController::shared()->getSelectedCharacter();
    const std::vector<std::shared_ptr<QVModelAssetCharacter>> assets =
        QVModelController::shared().getModels<QVModelAssetCharacter>();
    std::shared_ptr<QVModelAssetCharacter> asset = placed->getAssetCharacter();
    // The setting is an index into the store's list of character assets. With three assets, 0 to 2
    // choose one, while -1 or 3 keeps the asset of the placed model.
    if (selected >= 0 && std::size_t(selected) < assets.size()) {
        asset = assets[std::size_t(selected)];
        // A valid index is binding: when the chosen asset is null or its shape does not fit, the
        // result is null and the placed asset is not tried instead.
        if (!asset || !asset->hasValidCollisionShape(scale.x, scale.y)) return nullptr;
    } else if (!placed->hasValidCollisionShape()) {
        return nullptr;
    }
    // Each character owns a model of its own, never stored: resets leave the store as it was.
    const std::shared_ptr<QVModelObjectAssetCharacter> copy =
        std::static_pointer_cast<QVModelObjectAssetCharacter>(placed->clone(false, false));
    // The asset is set on the copy, so the placed model keeps its own. When the selection is the
    // asset already placed, the clone is left as it is.
    if (asset != placed->getAssetCharacter()) copy->setAsset(asset);
    return copy;
}

QVPObject* createRuntimeObject(const std::shared_ptr<QVModel>& model, QVPInputController* input) {
    if (!model) return nullptr;
    const auto maker = makers().find(model->typeId());
    // A class without a row gives null, just as a missing model does, and no log line tells them
    // apart.
    return maker == makers().end() ? nullptr : maker->second(model, input);
}
