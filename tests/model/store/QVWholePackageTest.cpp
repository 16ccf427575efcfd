/*
 * Builds one small game out of the registered model classes, packs it, loads it back and compares
 * the store with the originals. A table holds a recipe for each class, and the fixture runs the
 * recipes from top to bottom, so each can look up what earlier ones added to the shared Game and
 * link to it. The finished models are then grouped by class into packs, in the registry's order.
 * One test holds the table and the registry against each other; the other runs the load and
 * compares the models by id, type and packed bytes.
 */
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/QVAttributeObject.h"
#include "model/QVAttributeObjectAsset.h"
#include "model/QVAttributeShape.h"
#include "model/QVAttributeSound.h"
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
#include "support/PackRecord.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>

using ::testing::IsEmpty;

namespace {

// The settings recipe writes the same value into "User ID", so the package and the settings inside
// it agree on one id.
const char kUserId[] = "2024";

// The models of a game as an editor makes them, in the order they were made.
struct Game {
    // Shared pointers keep the originals alive for faults() to compare against, whatever the
    // controller does with its own references during a load.
    QVModel::List models;

    // Returns the model under its own type, so a recipe can go on with it in the same expression,
    // as the polygon's does with makeBox. Only models added here reach the lists that are packed
    // and the comparison in faults(); making a model a child of another does not add it.
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> model) {
        models.push_back(model);
        return model;
    }
    // The first model of exactly class T made so far, of that name if given.
    template <class T> std::shared_ptr<T> get(const char* name = nullptr) const {
        // The search runs from the oldest model, so later additions do not change the answer. The
        // "Start" screen is a second QVModelScreen, yet get<QVModelScreen>() still gives the menu.
        // Of the three sprite containers the unnamed call gives the icon's, which is why the
        // menu's is looked up by name.
        for (const QVModel::Pointer& model : models) {
            if (auto typed = castModel<T>(model); typed && (name == nullptr || typed->name() == name)) {
                return typed;
            }
        }
        // A recipe that stands above one it depends on ends here with the class in the message,
        // instead of carrying a null pointer into the links.
        throw std::logic_error(std::string("no ") + T::kClassName + " made yet");
    }
    // Works on the name and not on a type, since the test that asks has only the registry's
    // strings at hand.
    bool hasClass(const std::string& className) const {
        return std::any_of(models.begin(), models.end(),
                           [&](const QVModel::Pointer& model) { return model->className() == className; });
    }
};

// Links the model-link attribute of that name and class to the target.
template <class A, class T>
void link(const QVModel::Pointer& owner, const char* name, const std::shared_ptr<T>& target) {
    // The caller spells out the attribute class A, as the lookup needs it, while T follows from
    // the target. The owner may be a pointer to any model class, because it converts to the base
    // pointer.
    A* attribute = owner->attribute<A>(name);
    // Without this check a misspelled or renamed attribute would be a null dereference on the next
    // step; the exception names the owner's class and the link.
    if (attribute == nullptr) {
        throw std::logic_error(owner->className() + " has no link \"" + name + "\"");
    }
    attribute->setValue(target, true);
}

// The component goes into the game's list as well as under its owner, so it is packed and compared
// as a model in its own right. It is returned for recipes that still have links to set, such as
// the health component's animation and sound.
template <class T> std::shared_ptr<T> componentOf(Game& game, const QVModel::Pointer& owner) {
    auto component = game.add(T::create());
    owner->addChild(component, true);
    return component;
}

// A placed object of class T in the game's group layer.
template <class T> void placeInGroup(Game& game) {
    // Needs the recipe of QVModelObjectGroup to have run. get hands out its own shared pointer, so
    // it does not matter that add may reallocate the list within the same expression.
    game.get<QVModelObjectGroup>()->addChild(game.add(T::create()), true);
}

// An object of class T on the menu screen, set up by the editor's choices.
template <class T, class Setup>
void placeOnMenu(Game& game, Setup setup) {
    // The object is in the game's list before setup runs, and becomes a child of the screen only
    // after setup has finished. Setup receives the game as an argument, so the lambdas passed in
    // need no captures.
    auto object = game.add(T::create());
    setup(game, object);
    game.get<QVModelScreen>()->addChild(object, true);
}
// Takes nothing but the game, which is the signature of ClassRow::make, so a row can name this
// overload directly when the object needs no choices of its own.
template <class T> void placeOnMenu(Game& game) {
    placeOnMenu<T>(game, [](Game&, const std::shared_ptr<T>&) {});
}

// Ties the container made in the QVModelScreen recipe to the lookup in menuLook(). Both use this
// constant, and the lookup would throw if the names differed.
const char kMenuLook[] = "Menu Look";

// The sprite container of the interface objects. Each link passes its
// excluded-from-atlas flag on, so they do not share the icon's.
std::shared_ptr<QVModelSpriteContainer> menuLook(const Game& game) {
    // Works only after the QVModelScreen recipe, which makes this container along with the menu
    // itself.
    return game.get<QVModelSpriteContainer>(kMenuLook);
}

// A button with both looks, its sounds and a way back to the menu.
template <class T> void placeButton(Game& game) {
    placeOnMenu<T>(game, [](Game& game, const std::shared_ptr<T>& button) {
        // The button classes do not need to have all four images: a name that a class lacks gives
        // null and is passed over. That is why this loop does not use link or throw, unlike the
        // click sound below, which each button class must have.
        for (const char* name : {"Image", "Image Selected", "Sound is ON", "Sound is OFF"}) {
            if (auto* image = button->template attribute<QVAttributeSprite>(name)) {
                image->setModel(menuLook(game), true);
            }
        }
        link<QVAttributeSound>(button, "Click Sound", game.get<QVModelSound>());
        // "Menu" is the key that the QVModelScreen recipe gives to the menu screen; the two
        // strings have to stay the same.
        button->template attribute<QVAttributeStringList>("Back To")->setValue("Menu", true);
    });
}

// A label in the game's font.
template <class T> void placeLabel(Game& game) {
    placeOnMenu<T>(game, [](Game& game, const std::shared_ptr<T>& label) {
        // The font is referred to by its id written as decimal text, not by a model link, so the
        // font must already exist with its final id when the label is made.
        label->template attribute<QVAttributeStringList>("Font")->setValue(std::to_string(game.get<QVModelFont>()->id()),
                                                                           true);
    });
}

// A node of class T showing that screen; its ports are linked by the caller.
template <class T> std::shared_ptr<T> nodeOf(Game& game, const QVModel::Pointer& screen) {
    // Only the node is added to the game here. The screen has to be added by whoever made it, as
    // the "Start" recipe does before calling this.
    auto node = game.add(T::create());
    node->addChild(screen, true);
    return node;
}

// An input port of the node leading to the target node.
void addPort(QVModel& node, const std::string& name, const QVModel& target) {
    // The port is a plain attribute built with the node's address, and its name is what tells it
    // apart from the node's other attributes. The far end is the target's "Load" attribute, the
    // same one the direct node connections in the recipes use.
    auto* port = new QVAttribute(name, &node);
    port->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    port->connect(target.attribute("Load"), true);
}

// How an editor makes a model of each class and links it to the models made
// before: children, model links, components, screens under their nodes and
// ports between the nodes.
const struct ClassRow {
    // The table has one row per registered class, which the first test checks by size. A row may
    // add further models of other classes where its own needs them: the background brings its own
    // container and the scene a second forced movement.
    const char* className;
    std::function<void(Game&)> make;
} kRows[] = {
    {"QVModelGeneralSettings",
     [](Game& game) {
         // Uses the shared instance instead of creating one, so that the settings packed with the
         // game are the ones the rest of the code gets from shared().
         auto settings = game.add(QVModelGeneralSettings::shared());
         settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
         settings->attribute<QVAttributeString>("Application Name")->setValue("Whole Game", true);
     }},
    {"QVModelSprite", [](Game& game) { game.add(QVModelSprite::create()); }},
    {"QVModelSpriteContainer",
     [](Game& game) {
         auto container = game.add(QVModelSpriteContainer::create());
         container->addChild(game.get<QVModelSprite>(), true);
         // Makes this container the icon's. It is the first of its class, so it is also the one an
         // unnamed lookup returns later, as for the particle emitter's texture.
         game.get<QVModelGeneralSettings>()->attribute<QVAttributeSprite>("Icon")->setModel(container, true);
     }},
    {"QVModelSound", [](Game& game) { game.add(QVModelSound::create()); }},
    {"QVModelFont", [](Game& game) { game.add(QVModelFont::create()); }},
    {"QVModelAtlas", [](Game& game) { game.add(QVModelAtlas::create()); }},
    {"QVModelPolygon",
     [](Game& game) { game.add(QVModelPolygon::create())->makeBox(cocos2d::CCSize(30, 20), {0, 0}, true); }},
    {"QVModelCircle",
     [](Game& game) { game.add(QVModelCircle::create())->makeBox(cocos2d::CCSize(20, 20), {0, 0}, true); }},
    {"QVModelObject", [](Game& game) { game.add(QVModelObject::create())->setName("Frame"); }},
    {"QVModelAnimation",
     [](Game& game) { game.add(QVModelAnimation::create())->addChild(game.get<QVModelObject>(), true); }},
    {"QVModelAsset",
     [](Game& game) {
         // The asset is added and linked in one step because nothing else in this row needs it;
         // later rows find it again through get.
         link<QVAttributeShape>(game.add(QVModelAsset::create()), "Collision Shape", game.get<QVModelPolygon>());
     }},
    {"QVModelAssetCharacter",
     [](Game& game) {
         // This hero becomes the owner of several components in later rows, and its name and
         // placed object are used further down, so it has to stay near the top of the table.
         auto hero = game.add(QVModelAssetCharacter::create());
         link<QVAttributeAnimation>(hero, "Default Animation", game.get<QVModelAnimation>());
         link<QVAttributeSound>(hero, "Jump Sound", game.get<QVModelSound>());
         link<QVAttributeShape>(hero, "Collision Shape", game.get<QVModelCircle>());
     }},
    {"QVModelAssetObstacle",
     [](Game& game) {
         auto obstacle = game.add(QVModelAssetObstacle::create());
         link<QVAttributeAnimation>(obstacle, "Idle Animation", game.get<QVModelAnimation>());
         link<QVAttributeSound>(obstacle, "Death Sound", game.get<QVModelSound>());
     }},
    {"QVModelAssetPowerup",
     [](Game& game) {
         auto powerup = game.add(QVModelAssetPowerup::create());
         link<QVAttributeAnimation>(powerup, "Idle Animation", game.get<QVModelAnimation>());
         link<QVAttributeSound>(powerup, "Start Sound", game.get<QVModelSound>());
     }},
    {"QVModelComponentHealth",
     [](Game& game) {
         // Attaches to the asset and not to a placed object; the motor component further down
         // covers the other case.
         auto health = componentOf<QVModelComponentHealth>(game, game.get<QVModelAssetCharacter>());
         link<QVAttributeAnimation>(health, "Taking Damage Anim.", game.get<QVModelAnimation>());
         link<QVAttributeSound>(health, "Taking Damage Sound", game.get<QVModelSound>());
     }},
    {"QVModelComponentCharacterIcon",
     [](Game& game) {
         auto icon = componentOf<QVModelComponentCharacterIcon>(game, game.get<QVModelAssetCharacter>());
         for (const char* name : {"Regular Icon", "Locked Icon", "Selected Icon"}) {
             link<QVAttributeAnimation>(icon, name, game.get<QVModelAnimation>());
         }
     }},
    {"QVModelComponentCharacterGameplaySettings",
     [](Game& game) {
         componentOf<QVModelComponentCharacterGameplaySettings>(game, game.get<QVModelAssetCharacter>());
     }},
    {"QVModelComponentDamage",
     [](Game& game) { componentOf<QVModelComponentDamage>(game, game.get<QVModelAssetObstacle>())->setDamage(2); }},
    {"QVModelComponentScore",
     [](Game& game) { componentOf<QVModelComponentScore>(game, game.get<QVModelAssetPowerup>()); }},
    {"QVModelComponentDeletionThreshold",
     [](Game& game) { componentOf<QVModelComponentDeletionThreshold>(game, game.get<QVModelAssetObstacle>()); }},
    {"QVModelComponentForcedMovement",
     [](Game& game) { componentOf<QVModelComponentForcedMovement>(game, game.get<QVModelAssetCharacter>()); }},
    {"QVModelComponentSpawner",
     [](Game& game) { componentOf<QVModelComponentSpawner>(game, game.get<QVModelAssetObstacle>()); }},
    {"QVModelComponentWakeup",
     [](Game& game) { componentOf<QVModelComponentWakeup>(game, game.get<QVModelAssetObstacle>()); }},
    {"QVModelObjectAsset",
     [](Game& game) { link<QVAttributeAsset>(game.add(QVModelObjectAsset::create()), "Asset", game.get<QVModelAsset>()); }},
    {"QVModelObjectAssetCharacter",
     [](Game& game) {
         // A placed object points at its asset through the "Asset" link. Each kind of placed
         // object is linked to an asset of the matching class, here the character.
         link<QVAttributeAsset>(game.add(QVModelObjectAssetCharacter::create()), "Asset",
                                game.get<QVModelAssetCharacter>());
     }},
    {"QVModelObjectAssetPowerup",
     [](Game& game) {
         link<QVAttributeAsset>(game.add(QVModelObjectAssetPowerup::create()), "Asset",
                                game.get<QVModelAssetPowerup>());
     }},
    {"QVModelObjectAssetUnit",
     [](Game& game) {
         link<QVAttributeAsset>(game.add(QVModelObjectAssetUnit::create()), "Asset",
                                game.get<QVModelAssetObstacle>());
     }},
    {"QVModelObjectInstance",
     [](Game& game) {
         // Refers to a placed object, not to an asset, so it must come after the recipe of
         // QVModelObjectAssetUnit.
         link<QVAttributeObjectAsset>(game.add(QVModelObjectInstance::create()), "Reference",
                                      game.get<QVModelObjectAssetUnit>());
     }},
    {"QVModelObjectGroup",
     [](Game& game) {
         // Only three of the placed objects go into the group. The plain asset object and the
         // powerup object stay without a parent, but as members of the game's list they are still
         // packed and compared.
         auto group = game.add(QVModelObjectGroup::create());
         group->addChild(game.get<QVModelObjectAssetCharacter>(), true);
         group->addChild(game.get<QVModelObjectAssetUnit>(), true);
         group->addChild(game.get<QVModelObjectInstance>(), true);
     }},
    {"QVModelSdk",
     [](Game& game) { game.get<QVModelGeneralSettings>()->addChild(game.add(QVModelSdk::create()), true); }},
    {"QVModelObjectParticlesEmitter",
     [](Game& game) {
         game.add(QVModelObjectParticlesEmitter::create())
             ->attribute<QVAttributeSprite>("Texture")
             ->setModel(game.get<QVModelSpriteContainer>(), true);
     }},
    {"QVModelObjectParticles",
     [](Game& game) {
         // Puts the emitter under the particles and these under the group, which gives the stored
         // game children at more than one depth.
         auto particles = game.add(QVModelObjectParticles::create());
         particles->addChild(game.get<QVModelObjectParticlesEmitter>(), true);
         game.get<QVModelObjectGroup>()->addChild(particles, true);
     }},
    {"QVModelObjectBackground",
     [](Game& game) {
         // A container of its own: each link passes its excluded-from-atlas
         // flag on, and the background's differs from the icon's.
         auto image = game.add(QVModelSpriteContainer::create());
         // The same sprite is used again: by the end of the table it is a child of three
         // containers, the icon's, this one and the menu's.
         image->addChild(game.get<QVModelSprite>(), true);
         auto background = game.add(QVModelObjectBackground::create());
         background->attribute<QVAttributeSprite>("Image")->setModel(image, true);
         game.get<QVModelObjectGroup>()->addChild(background, true);
     }},
    {"QVModelObjectFlag", placeInGroup<QVModelObjectFlag>},
    {"QVModelObjectGatekeeper", placeInGroup<QVModelObjectGatekeeper>},
    {"QVModelObjectLight", placeInGroup<QVModelObjectLight>},
    {"QVModelObjectLogic", placeInGroup<QVModelObjectLogic>},
    {"QVModelObjectMirror", placeInGroup<QVModelObjectMirror>},
    {"QVModelObjectPath", placeInGroup<QVModelObjectPath>},
    {"QVModelObjectTeleport", placeInGroup<QVModelObjectTeleport>},
    {"QVModelObjectTrail", placeInGroup<QVModelObjectTrail>},
    {"QVModelLinker",
     [](Game& game) {
         // Both ends are objects that already lie in the group. The linker itself is only added to
         // the game and gets no parent.
         auto linker = game.add(QVModelLinker::create());
         link<QVAttributeObject>(linker, "Object A", game.get<QVModelObjectAssetCharacter>());
         link<QVAttributeObject>(linker, "Object B", game.get<QVModelObjectAssetUnit>());
     }},
    {"QVModelComponentMove",
     [](Game& game) {
         auto move = componentOf<QVModelComponentMove>(game, game.get<QVModelAssetCharacter>());
         link<QVAttributeShape>(move, "Collision Shape", game.get<QVModelPolygon>());
         link<QVAttributeAnimation>(move, "Animation", game.get<QVModelAnimation>());
         link<QVAttributeSound>(move, "Sound", game.get<QVModelSound>());
         // Takes the id of the placed unit as text. This is why the recipe stands below the placed
         // objects and not beside the other components of the character.
         move->attribute<QVAttributeStringList>("Affected asset")
             ->setValue(std::to_string(game.get<QVModelObjectAssetUnit>()->id()), true);
     }},
    {"QVModelComponentIsoJump",
     [](Game& game) {
         auto jump = componentOf<QVModelComponentIsoJump>(game, game.get<QVModelAssetCharacter>());
         link<QVAttributeShape>(jump, "Collision Shape", game.get<QVModelCircle>());
         link<QVAttributeAnimation>(jump, "Ground", game.get<QVModelAnimation>());
         link<QVAttributeSound>(jump, "Double Jump Sound", game.get<QVModelSound>());
     }},
    {"QVModelComponentMotor",
     [](Game& game) {
         // The owner here is the placed character, not its asset, and the "Affected asset" is the
         // id of the obstacle asset, where the move component names a placed unit. Between them
         // the two rows store both forms of the reference.
         auto motor = componentOf<QVModelComponentMotor>(game, game.get<QVModelObjectAssetCharacter>());
         motor->attribute<QVAttributeStringList>("Affected asset")
             ->setValue(std::to_string(game.get<QVModelAssetObstacle>()->id()), true);
     }},
    {"QVModelComponentSlide",
     [](Game& game) {
         auto slide = componentOf<QVModelComponentSlide>(game, game.get<QVModelAssetCharacter>());
         link<QVAttributeShape>(slide, "Collision Shape", game.get<QVModelPolygon>());
         link<QVAttributeSound>(slide, "Slide Sound", game.get<QVModelSound>());
     }},
    {"QVModelComponentRotationMapper",
     [](Game& game) {
         auto mapper = componentOf<QVModelComponentRotationMapper>(game, game.get<QVModelAssetObstacle>());
         link<QVAttributeAnimation>(mapper, "Animation", game.get<QVModelAnimation>());
     }},
    {"QVModelObjectScreenJump", [](Game& game) { game.add(QVModelObjectScreenJump::createNamed("End")); }},
    {"QVModelLevelSection",
     [](Game& game) {
         // The section takes the screen jump and the group made before. The group brings along all
         // that earlier rows put under it, so the level is reached from the scene through this one
         // child.
         auto section = game.add(QVModelLevelSection::create());
         section->attribute<QVAttributeBool>("Init Section")->setValue(true, true);
         section->addChild(game.get<QVModelObjectScreenJump>(), true);
         section->addChild(game.get<QVModelObjectGroup>(), true);
     }},
    {"QVModelScreenScene",
     [](Game& game) {
         auto scene = game.add(QVModelScreenScene::create());
         scene->setKey("Level 1", true);
         // A second component of this class, this time owned by a scene. The hero's was made
         // first, so get<QVModelComponentForcedMovement>() would still return that one; the new
         // one is therefore passed on directly.
         scene->addChild(game.add(QVModelComponentForcedMovement::create()), true);
         scene->addChild(game.get<QVModelLevelSection>(), true);
     }},
    {"QVModelScreen",
     [](Game& game) {
         // The first QVModelScreen in the game, and so the one that placeOnMenu and the UI node
         // find. Another screen added above this row would take its place without an error.
         auto menu = game.add(QVModelScreen::create());
         menu->setKey("Menu", true);
         // Made in this row, although it is a different class, so that the container is ready
         // before the first interface object below asks for it.
         auto look = game.add(QVModelSpriteContainer::createNamed(kMenuLook));
         look->addChild(game.get<QVModelSprite>(), true);
         link<QVAttributeSound>(menu, "Music", game.get<QVModelSound>());
     }},
    {"QVModelObjectImage",
     [](Game& game) {
         placeOnMenu<QVModelObjectImage>(game, [](Game& game, const std::shared_ptr<QVModelObjectImage>& image) {
             image->setImage(menuLook(game));
         });
     }},
    {"QVModelObjectButton", placeButton<QVModelObjectButton>},
    {"QVModelObjectButtonControl", placeButton<QVModelObjectButtonControl>},
    {"QVModelObjectButtonUrl", placeButton<QVModelObjectButtonUrl>},
    {"QVModelObjectButtonFacebook", placeButton<QVModelObjectButtonFacebook>},
    {"QVModelObjectButtonRestorePurchases", placeButton<QVModelObjectButtonRestorePurchases>},
    {"QVModelObjectButtonRevokeConsent", placeButton<QVModelObjectButtonRevokeConsent>},
    {"QVModelObjectButtonSoundControl", placeButton<QVModelObjectButtonSoundControl>},
    {"QVModelObjectButtonSwitch", placeButton<QVModelObjectButtonSwitch>},
    {"QVModelObjectButtonRWText", placeButton<QVModelObjectButtonRWText>},
    {"QVModelObjectButtonPowerup", placeButton<QVModelObjectButtonPowerup>},
    {"QVModelObjectButtonCharacterUnlock",
     [](Game& game) {
         placeButton<QVModelObjectButtonCharacterUnlock>(game);
         // Finds the button just placed, since no other row makes one of this class. The character
         // is given by name, not by id as the font and the affected assets are.
         game.get<QVModelObjectButtonCharacterUnlock>()
             ->attribute<QVAttributeStringList>("Character")
             ->setValue(game.get<QVModelAssetCharacter>()->name(), true);
     }},
    {"QVModelObjectButtonPurchase",
     [](Game& game) {
         placeButton<QVModelObjectButtonPurchase>(game);
         // Set after the button is placed, because placeButton covers only what the button classes
         // have in common.
         link<QVAttributeSound>(game.get<QVModelObjectButtonPurchase>(), "Purchase Complete", game.get<QVModelSound>());
     }},
    {"QVModelObjectLockButton",
     [](Game& game) {
         placeButton<QVModelObjectLockButton>(game);
         // Picks up the button that placeButton has just put on the menu, in order to add the
         // settings only a lock button has: one more image and a destination, with the level
         // section given by its id as text.
         auto lock = game.get<QVModelObjectLockButton>();
         lock->attribute<QVAttributeSprite>("Locked Image")->setModel(menuLook(game), true);
         lock->attribute<QVAttributeStringList>("Destination")->setValue("kSceneDestination", true);
         lock->attribute<QVAttributeStringList>("Scene")->setValue(std::to_string(game.get<QVModelLevelSection>()->id()),
                                                                   true);
     }},
    {"QVModelObjectUnlocker",
     [](Game& game) {
         placeOnMenu<QVModelObjectUnlocker>(game, [](Game& game, const std::shared_ptr<QVModelObjectUnlocker>& unlocker) {
             unlocker->attribute<QVAttributeStringList>("Unlock Type")->setValue("kButtonUnlock", true);
             // The lock button is given by its name, so its recipe has to run first and its name
             // must not change afterwards.
             unlocker->attribute<QVAttributeStringList>("Object")->setValue(game.get<QVModelObjectLockButton>()->name(),
                                                                            true);
         });
     }},
    {"QVModelObjectLabel", placeLabel<QVModelObjectLabel>},
    {"QVModelObjectRWLabel", placeLabel<QVModelObjectRWLabel>},
    {"QVModelObjectManipulator", placeOnMenu<QVModelObjectManipulator>},
    {"QVModelObjectAccelerometer", placeOnMenu<QVModelObjectAccelerometer>},
    {"QVModelObjectSwipeControl", placeOnMenu<QVModelObjectSwipeControl>},
    {"QVModelObjectCharacterSelector",
     [](Game& game) {
         placeOnMenu<QVModelObjectCharacterSelector>(
             game, [](Game& game, const std::shared_ptr<QVModelObjectCharacterSelector>& selector) {
                 // The value stored under "Label Name" is the id of the font, in the same text
                 // form that the labels use for "Font".
                 selector->attribute<QVAttributeStringList>("Label Name")
                     ->setValue(std::to_string(game.get<QVModelFont>()->id()), true);
                 link<QVAttributeAnimation>(selector, "Unlock Button", game.get<QVModelAnimation>());
                 link<QVAttributeSound>(selector, "Unlock Yes", game.get<QVModelSound>());
             });
     }},
    {"QVModelObjectMeter",
     [](Game& game) {
         placeOnMenu<QVModelObjectMeter>(game, [](Game& game, const std::shared_ptr<QVModelObjectMeter>& meter) {
             // Both sprites point at the one menu container. These names go through attribute
             // without a null check, so each must exist on the meter.
             for (const char* name : {"Background Sprite", "Progress Sprite"}) {
                 meter->attribute<QVAttributeSprite>(name)->setModel(menuLook(game), true);
             }
         });
     }},
    {"QVModelObjectLoadingBar", placeOnMenu<QVModelObjectLoadingBar>},
    {"QVModelObjectEventObserver",
     [](Game& game) { game.get<QVModelScreen>()->addChild(game.add(QVModelObjectEventObserver::createNamed("Play")), true); }},
    {"QVModelRedirect",
     [](Game& game) { game.add(QVModelRedirect::create())->attribute<QVAttributeStringList>("Type")->setValue("kWorld", true); }},
    // The menu's observer "Play" leads through the redirect to the world,
    // whose screen jump "End" leads back; the world lays the menu over itself.
    {"QVNodeUI", [](Game& game) { nodeOf<QVNodeUI>(game, game.get<QVModelScreen>()); }},
    {"QVNodeScene",
     [](Game& game) {
         // The nodes refer to each other in a ring: UI to redirect, redirect to world, world to
         // UI. No order of rows has all targets ready, so each link is made in the first row where
         // both of its ends exist.
         auto world = nodeOf<QVNodeScene>(game, game.get<QVModelScreenScene>());
         world->attribute("UI")->connect(game.get<QVNodeUI>()->attribute("Load"), true);
         // "End" is also the name given to the screen jump in the level section, which is how the
         // jump and this port belong together.
         addPort(*world, "End", *game.get<QVNodeUI>());
     }},
    {"QVNodeRedirect",
     [](Game& game) {
         auto redirect = nodeOf<QVNodeRedirect>(game, game.get<QVModelRedirect>());
         // The port is added to the UI node from an earlier row, as its target did not exist until
         // now. Its name matches the menu's event observer "Play".
         addPort(*game.get<QVNodeUI>(), "Play", *redirect);
         // Closes the ring with the world node's id as text, an attribute value and not a
         // connection between nodes.
         game.get<QVModelRedirect>()->attribute<QVAttributeStringList>("Target")->setValue(
             std::to_string(game.get<QVNodeScene>()->id()), true);
     }},
    {"QVNodeUIStart",
     [](Game& game) {
         // Kept in a local variable because get<QVModelScreen>() would return the menu. Standing
         // in the last row, it also cannot be mistaken for the menu by any recipe.
         auto startScreen = game.add(QVModelScreen::create());
         startScreen->setKey("Start", true);
         auto start = nodeOf<QVNodeUIStart>(game, startScreen);
         // Joins the start node's own "Load" to the UI node's "Load", so the start screen leads on
         // to the menu without a named port.
         start->attribute("Load")->connect(game.get<QVNodeUI>()->attribute("Load"), true);
     }},
};

// GoogleTest constructs the fixture anew for each test, so each one gets a freshly built game and
// package.
class QVWholePackageTest : public PackageTest {
protected:
    // The members are ready before the body runs, so the recipes can fill the game and the loop
    // after them can fill the package.
    QVWholePackageTest() : package(kUserId) {
        for (const ClassRow& row : kRows) {
            row.make(game);
        }
        // Makes one pack per class, in the registry's order and not the order of creation. Within
        // a pack the models keep the order they were made in: "QVModelScreen.0" holds the menu and
        // then "Start", and "QVModelSpriteContainer.0" holds the icon's, the background's and the
        // menu's container.
        for (const std::string& name : controller.classRegistry().sequence()) {
            QVModel::List ofClass;
            std::copy_if(game.models.begin(), game.models.end(), std::back_inserter(ofClass),
                         [&](const QVModel::Pointer& model) { return model->className() == name; });
            // A class without a model gets no pack at all; the first test reports such a class by
            // name.
            if (!ofClass.empty()) {
                package.addPacks(name + ".0", ofClass);
            }
        }
    }

    // What differs between the game and the store, one line per fault.
    std::vector<std::string> faults() const {
        // Collects the faults instead of stopping at the first, so that a failing load shows the
        // whole picture at once. A stored model can give up to three lines, a missing one gives a
        // single line.
        std::vector<std::string> lines;
        for (const QVModel::Pointer& model : game.models) {
            const std::string what = model->className() + " " + std::to_string(model->id());
            const QVModel::Pointer loaded = controller.getModel(model->id());
            // An id that now belongs to a model of another class counts as not stored. The loop
            // then moves on, as the checks below need the right model to compare with.
            if (!loaded || loaded->className() != model->className()) {
                lines.push_back(what + " is not stored");
                continue;
            }
            // Looks for the very instance found by id, not for an equal one, so the lookup by id
            // and the lookup by type have to agree on the same object.
            const QVModel::List ofType = controller.getModelsOfType(model->typeId());
            if (std::find(ofType.begin(), ofType.end(), loaded) == ofType.end()) {
                lines.push_back(what + " is not among its type");
            }
            // Comparing the packed form covers the attributes without listing them for each class,
            // so a class that gains an attribute needs no change here.
            if (packedBytes(*loaded) != packedBytes(*model)) {
                lines.push_back(what + " has other attributes");
            }
            // Links and children are packed apart from the attributes and compared on their own,
            // so the line tells which of the two halves went wrong.
            if (packedConnectionBytes(*loaded) != packedConnectionBytes(*model)) {
                lines.push_back(what + " has other links or children");
            }
        }
        return lines;
    }

    // Keeps the originals that the loaded models are measured against, so the tests must not
    // change it once the package is built.
    Game game;
    QVTestGamePackage package;
};

// Guards the table: the load test can only speak for classes that have a model in the game, so a
// class missing from it has to be noticed here.
TEST_F(QVWholePackageTest, TheGameHoldsAModelOfEveryRegisteredClassMadeByItsCreator) {
    const std::vector<std::string>& names = controller.classRegistry().sequence();
    // The number is fixed on purpose to fail when a class is registered or dropped. Whoever
    // changes the registry has to change it along with the table.
    EXPECT_EQ(names.size(), 80u);
    for (const std::string& name : names) {
        const QVClassRegistry::Creator create = controller.classRegistry().find(name);
        // Stops the test on a missing creator, because the next step calls it.
        ASSERT_NE(create, nullptr) << name;
        const QVModel::Pointer made = create();
        EXPECT_EQ(made->className(), name);
        EXPECT_FALSE(StandInController::isStandIn(*made)) << name;
        EXPECT_TRUE(game.hasClass(name)) << name;
    }
    // Together with the check of each name above, equal sizes rule out a surplus or doubled row:
    // 81 rows for 80 classes would fail here.
    EXPECT_EQ(std::size(kRows), names.size());
}

// Hands its checks to the helper as a lambda, so the same expectations serve for both sources. If
// they fail, the matcher prints the list from faults(), which names each model concerned.
TEST_F(QVWholePackageTest, TheWholeGameLoadsFromTheFolderAndFromThePackage) {
    expectLoadsFromFolderAndPackage(package, [&] {
        EXPECT_EQ(controller.getLoadingProgress(), 100);
        EXPECT_THAT(faults(), IsEmpty());
    });
}

}  // namespace
