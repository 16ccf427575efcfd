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
#include "model/game/QVModelPolygon.h"
#include "model/game/QVModelSdk.h"
#include "model/game/QVModelSound.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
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
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectParticlesEmitter.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "model/objects/QVModelObjectTrail.h"
#include "support/PackRecord.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <stdexcept>

using ::testing::IsEmpty;

namespace {

const char kUserId[] = "2024";

// The models of a game as an editor makes them, in the order they were made.
struct Game {
    QVModel::List models;

    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> model) {
        models.push_back(model);
        return model;
    }
    // The first model of exactly class T made so far.
    template <class T> std::shared_ptr<T> get() const {
        for (const QVModel::Pointer& model : models) {
            if (auto typed = castModel<T>(model)) {
                return typed;
            }
        }
        throw std::logic_error(std::string("no ") + T::kClassName + " made yet");
    }
    bool hasClass(const std::string& className) const {
        return std::any_of(models.begin(), models.end(),
                           [&](const QVModel::Pointer& model) { return model->className() == className; });
    }
};

// Links the model-link attribute of that name and class to the target.
template <class A, class T>
void link(const QVModel::Pointer& owner, const char* name, const std::shared_ptr<T>& target) {
    A* attribute = owner->attribute<A>(name);
    if (attribute == nullptr) {
        throw std::logic_error(owner->className() + " has no link \"" + name + "\"");
    }
    attribute->setValue(target, true);
}

template <class T> std::shared_ptr<T> componentOf(Game& game, const QVModel::Pointer& owner) {
    auto component = game.add(T::create());
    owner->addChild(component, true);
    return component;
}

// A placed object of class T in the game's group layer.
template <class T> void placeInGroup(Game& game) {
    game.get<QVModelObjectGroup>()->addChild(game.add(T::create()), true);
}

// How an editor makes a model of each class and links it to the models made
// before: children, model links, components. A class of the game without a
// row still goes into the package, made by its creator and linked to
// nothing; a class that lands later is covered by adding its row here.
const struct ClassRow {
    const char* className;
    std::function<void(Game&)> make;
} kRows[] = {
    {"QVModelGeneralSettings",
     [](Game& game) {
         auto settings = game.add(QVModelGeneralSettings::shared());
         settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
         settings->attribute<QVAttributeString>("Application Name")->setValue("Whole Game", true);
     }},
    {"QVModelSprite", [](Game& game) { game.add(QVModelSprite::create()); }},
    {"QVModelSpriteContainer",
     [](Game& game) {
         auto container = game.add(QVModelSpriteContainer::create());
         container->addChild(game.get<QVModelSprite>(), true);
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
         link<QVAttributeShape>(game.add(QVModelAsset::create()), "Collision Shape", game.get<QVModelPolygon>());
     }},
    {"QVModelAssetCharacter",
     [](Game& game) {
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
         link<QVAttributeObjectAsset>(game.add(QVModelObjectInstance::create()), "Reference",
                                      game.get<QVModelObjectAssetUnit>());
     }},
    {"QVModelObjectGroup",
     [](Game& game) {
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
         auto particles = game.add(QVModelObjectParticles::create());
         particles->addChild(game.get<QVModelObjectParticlesEmitter>(), true);
         game.get<QVModelObjectGroup>()->addChild(particles, true);
     }},
    {"QVModelObjectBackground",
     [](Game& game) {
         // A container of its own: each link passes its excluded-from-atlas
         // flag on, and the background's differs from the icon's.
         auto image = game.add(QVModelSpriteContainer::create());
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
};

class QVWholePackageTest : public PackageTest {
protected:
    QVWholePackageTest() : package(kUserId) {
        for (const ClassRow& row : kRows) {
            row.make(game);
        }
        for (const std::string& name : controller.classRegistry().sequence()) {
            const QVClassRegistry::Creator create = controller.classRegistry().find(name);
            if (create != nullptr && !game.hasClass(name)) {
                const QVModel::Pointer model = create();
                if (!StandInController::isStandIn(*model)) {
                    game.add(model);
                }
            }
        }
        for (const std::string& name : controller.classRegistry().sequence()) {
            QVModel::List ofClass;
            std::copy_if(game.models.begin(), game.models.end(), std::back_inserter(ofClass),
                         [&](const QVModel::Pointer& model) { return model->className() == name; });
            if (!ofClass.empty()) {
                package.addPacks(name + ".0", ofClass);
            }
        }
    }

    // What differs between the game and the store, one line per fault.
    std::vector<std::string> faults() const {
        std::vector<std::string> lines;
        for (const QVModel::Pointer& model : game.models) {
            const std::string what = model->className() + " " + std::to_string(model->id());
            const QVModel::Pointer loaded = controller.getModel(model->id());
            if (!loaded || loaded->className() != model->className()) {
                lines.push_back(what + " is not stored");
                continue;
            }
            const QVModel::List ofType = controller.getModelsOfType(model->typeId());
            if (std::find(ofType.begin(), ofType.end(), loaded) == ofType.end()) {
                lines.push_back(what + " is not among its type");
            }
            if (packedBytes(*loaded) != packedBytes(*model)) {
                lines.push_back(what + " has other attributes");
            }
            if (packedConnectionBytes(*loaded) != packedConnectionBytes(*model)) {
                lines.push_back(what + " has other links or children");
            }
        }
        return lines;
    }

    Game game;
    QVTestGamePackage package;
};

TEST_F(QVWholePackageTest, EachRowMakesAModelOfARegisteredClass) {
    for (const ClassRow& row : kRows) {
        EXPECT_NE(controller.classRegistry().find(row.className), nullptr) << row.className;
        EXPECT_TRUE(game.hasClass(row.className)) << row.className;
    }
}

TEST_F(QVWholePackageTest, TheWholeGameLoadsFromTheFolderAndFromThePackage) {
    expectLoadsFromFolderAndPackage(package, [&] {
        EXPECT_EQ(controller.getLoadingProgress(), 100);
        EXPECT_THAT(faults(), IsEmpty());
    });
}

}  // namespace
