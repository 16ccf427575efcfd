/*
 * Checks how createRuntimeObject turns a model into a runtime object: the model's class decides
 * the runtime class, and a null result means that nothing is to be placed. Objects come back
 * without a parent, and those checked for it have no physics body yet. Characters take a second
 * path, where the selected character in the settings picks an asset from the model store and the
 * object gets its own copy of the placed model. Powerups also depend on a draw against their
 * chance. Tests therefore set up the store and the selection before they call the factory.
 */
#include "WorldObjectFixture.h"

#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/objects/QVPObjectAssetFlag.h"
#include "player/objects/QVPObjectAssetLight.h"
#include "player/objects/QVPObjectAssetLogic.h"
#include "player/objects/QVPObjectAssetMirror.h"
#include "player/objects/QVPObjectAssetParticles.h"
#include "player/objects/QVPObjectAssetPath.h"
#include "player/objects/QVPObjectAssetPowerup.h"
#include "player/objects/QVPObjectAssetTrail.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPRuntimeObjectFactory.h"

#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelAssetObstacle.h"
#include "model/game/QVModelAssetPowerup.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetPowerup.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectFlag.h"
#include "model/objects/QVModelObjectGroup.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectInstance.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLight.h"
#include "model/objects/QVModelObjectLogic.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/objects/QVModelObjectParticles.h"
#include "model/objects/QVModelObjectPath.h"
#include "model/objects/QVModelObjectTrail.h"
#include "model/store/QVModelController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

class QVPRuntimeObjectFactoryTest : public WorldObjectFixture {
protected:
    // A unit model with what the factory needs, an obstacle asset with a box shape. Both are made
    // by create() and not through the model controller.
    static std::shared_ptr<QVModelObjectAssetUnit> unitModel() {
        const auto asset = QVModelAssetObstacle::create();
        asset->setCollisionShapeBox(CCSize(20, 20), CCPointZero);
        const auto model = QVModelObjectAssetUnit::create();
        model->setAsset(asset);
        return model;
    }

    // A stored character asset with a box shape.
    static std::shared_ptr<QVModelAssetCharacter> storedCharacterAsset() {
        // Goes through the controller so that the asset can be selected. The selection is an index
        // in order of creation: the first asset a test makes here is 0, the second is 1.
        const auto asset = QVModelController::shared().createModel<QVModelAssetCharacter>();
        asset->setCollisionShapeBox(CCSize(20, 40), CCPointZero);
        return asset;
    }

    // The placed model is stored as well, so it counts in the store size that the clone test
    // compares.
    static std::shared_ptr<QVModelObjectAssetCharacter> placedCharacter(const std::shared_ptr<QVModelAssetCharacter>& asset) {
        const auto model = QVModelController::shared().createModel<QVModelObjectAssetCharacter>();
        model->setAsset(asset);
        return model;
    }

    // Reads the asset from the character's own model, which may differ from the placed one. Gives
    // null for a null object and for one that is not a character, since dynamic_cast yields null
    // for both.
    static std::shared_ptr<QVModelAssetCharacter> builtAsset(QVPObject* object) {
        auto* character = dynamic_cast<QVPObjectAssetCharacter*>(object);
        return character ? character->getCharacterModel()->getAssetCharacter() : nullptr;
    }
};

TEST_F(QVPRuntimeObjectFactoryTest, ModelsOfClassesWithoutARuntimeObjectYieldNothing) {
    // The table holds functions, so each model is made when its row runs. A null model is a valid
    // question and also yields nothing.
    const std::vector<std::pair<const char*, std::function<QVModel::Pointer()>>> models = {
        {"null", [] { return nullptr; }},
        {"plain object", [] { return QVModelObject::create(); }},
        {"image", [] { return QVModelObjectImage::create(); }},
        {"label", [] { return QVModelObjectLabel::create(); }},
        {"plain object asset", [] { return QVModelObjectAsset::create(); }},
        {"group", [] { return QVModelObjectGroup::create(); }},
    };
    for (const auto& entry : models) EXPECT_EQ(createRuntimeObject(entry.second(), nullptr), nullptr) << entry.first;
}

// Turns the class check into a plain function, so that a table row can hold a pointer to it. It
// also accepts derived classes and is false for null.
template <class T> bool isA(QVPObject* object) { return dynamic_cast<T*>(object) != nullptr; }

TEST_F(QVPRuntimeObjectFactoryTest, LogicObjectsPathsAndEffectsAreMadeOfTheirOwnClasses) {
    constexpr int kNone = QVPObjectAsset::kNoCollision;
    constexpr int kCharacters = QVPObjectAsset::kCharacterCollision;
    // Each row gives the expected class, type flags, collision type and linear movement. Among
    // these the logic object alone collides with characters, and the logic object and the path are
    // the two without linear movement.
    const struct {
        QVModel::Pointer model;
        bool (*isItsClass)(QVPObject*);
        uint32_t typeFlags;
        int collisionType;
        bool linearMovement;
    } rows[] = {
        {QVModelObjectLogic::create(), isA<QVPObjectAssetLogic>, QVPObject::kTypeLogic, kCharacters, false},
        {QVModelObjectPath::create(), isA<QVPObjectAssetPath>, QVPObject::kTypeLogic, kNone, false},
        {QVModelObjectLight::create(), isA<QVPObjectAssetLight>, QVPObject::kTypeEffect, kNone, true},
        {QVModelObjectTrail::create(), isA<QVPObjectAssetTrail>, QVPObject::kTypeEffect, kNone, true},
        {QVModelObjectFlag::create(), isA<QVPObjectAssetFlag>, QVPObject::kTypeEffect, kNone, true},
        {QVModelObjectMirror::create(), isA<QVPObjectAssetMirror>, QVPObject::kTypeMirror, kNone, true},
        {QVModelObjectParticles::create(), isA<QVPObjectAssetParticles>, QVPObject::kTypeEffect, kNone, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.model->className());
        QVPObject* object = createRuntimeObject(row.model, nullptr);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(row.isItsClass(object));
        EXPECT_EQ(object->getTypeFlags(), row.typeFlags);
        // The object keeps the very model it was given, unlike a character, which gets a clone.
        EXPECT_EQ(object->getModel(), row.model);
        EXPECT_EQ(object->getParent(), nullptr);
        EXPECT_EQ(object->getBody(), nullptr);
        // The cast is unchecked, so a class added to the rows must derive from QVPObjectAsset.
        EXPECT_EQ(static_cast<QVPObjectAsset*>(object)->getCollisionType(), row.collisionType);
        EXPECT_EQ(static_cast<QVPObjectAsset*>(object)->isLinearMovement(), row.linearMovement);
    }
}

TEST_F(QVPRuntimeObjectFactoryTest, AUnitNeedsAnObstacleAsset) {
    QVPObject* unit = createRuntimeObject(unitModel(), nullptr);
    ASSERT_NE(dynamic_cast<QVPObjectAssetUnit*>(unit), nullptr);
    EXPECT_EQ(unit->getParent(), nullptr);
    EXPECT_EQ(unit->getBody(), nullptr);
    const auto withoutObstacle = QVModelObjectAssetUnit::create();
    // A plain asset is set, so it is the kind of asset that fails here and not its absence.
    withoutObstacle->setAsset(QVModelAsset::create());
    EXPECT_EQ(createRuntimeObject(withoutObstacle, nullptr), nullptr);
}

// An instance has no runtime class of its own. The object is built from the referenced model, then
// takes position, rotation and scale from the instance.
TEST_F(QVPRuntimeObjectFactoryTest, AnInstanceIsItsReferencePlacedByTheInstance) {
    const auto reference = unitModel();
    // Differs from the instance's position, so the check below shows which of the two wins.
    reference->setPosition(CCPoint(1, 2));
    const auto instance = QVModelObjectInstance::create();
    instance->attribute<QVAttributeObjectAsset>("Reference")->setValue(reference);
    instance->setPosition(CCPoint(300, 40));
    instance->attribute<QVAttributeFloat>("Rotation")->setValue(45);
    instance->setScale(CCPoint(2, 3));
    QVPObject* object = createRuntimeObject(instance, nullptr);
    ASSERT_NE(dynamic_cast<QVPObjectAssetUnit*>(object), nullptr);
    EXPECT_TRUE(object->getPosition().equals(CCPoint(300, 40)));
    EXPECT_FLOAT_EQ(object->getRotation(), 45);
    EXPECT_FLOAT_EQ(object->getScaleX(), 2);
    EXPECT_FLOAT_EQ(object->getScaleY(), 3);
    // The object's model is the reference; the instance only placed it.
    EXPECT_EQ(object->getModel(), reference);
    // Repointing the same instance to this powerup model yields nothing, and neither does an
    // instance with no reference at all.
    instance->attribute<QVAttributeObjectAsset>("Reference")->setValue(QVModelObjectAssetPowerup::create());
    EXPECT_EQ(createRuntimeObject(instance, nullptr), nullptr);
    EXPECT_EQ(createRuntimeObject(QVModelObjectInstance::create(), nullptr), nullptr);
}

// The placed model names the first asset while the selection names the second. The character must
// use the second without changing the placed model, which is why it is built from a clone.
TEST_F(QVPRuntimeObjectFactoryTest, TheSelectedCharacterIsBuiltFromACloneOutsideTheStore) {
    const auto first = storedCharacterAsset();
    const auto second = storedCharacterAsset();
    const auto placed = placedCharacter(first);
    // Counted after the setup and before the first build, so any clone that got into the store
    // would show as a difference.
    const std::size_t stored = QVModelController::shared().getModelsKindOf<QVModel>().size();
    QVPSettingsController::shared()->setSelectedCharacter(1);
    QVPInputController* input = QVPInputController::shared();
    testing::internal::CaptureStderr();
    QVPObject* character = createRuntimeObject(placed, input);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("character created"), std::string::npos);
    EXPECT_EQ(builtAsset(character), second);
    EXPECT_NE(character->getModel(), placed);
    EXPECT_EQ(placed->getAssetCharacter(), first);
    // Passing an input controller registers the character with it. The builds below pass null
    // instead.
    EXPECT_EQ(input->getCharacters()->count(), 1u);
    // Rebuilding from the same placed model, as on a reset, must not make the store grow.
    for (int reset = 0; reset < 10; ++reset) createRuntimeObject(placed, nullptr);
    EXPECT_EQ(QVModelController::shared().getModelsKindOf<QVModel>().size(), stored);
}

TEST_F(QVPRuntimeObjectFactoryTest, EveryCharacterOwnsItsModelEvenWithItsOwnAssetSelected) {
    const auto asset = storedCharacterAsset();
    const auto placed = placedCharacter(asset);
    // Index 0 is the asset the placed model already has, so no swap is needed, yet the model must
    // still be a clone.
    QVPSettingsController::shared()->setSelectedCharacter(0);
    QVPObject* character = createRuntimeObject(placed, nullptr);
    EXPECT_EQ(builtAsset(character), asset);
    EXPECT_NE(character->getModel(), placed);
}

TEST_F(QVPRuntimeObjectFactoryTest, ASelectionBeyondTheAssetsKeepsThePlacedAsset) {
    const auto asset = storedCharacterAsset();
    // The test stores one asset, so index 5 is out of range and the factory falls back to the
    // placed one.
    QVPSettingsController::shared()->setSelectedCharacter(5);
    EXPECT_EQ(builtAsset(createRuntimeObject(placedCharacter(asset), nullptr)), asset);
    EXPECT_EQ(createRuntimeObject(placedCharacter(QVModelAssetCharacter::create()), nullptr), nullptr)
        << "an asset without a shape";
}

// The fallback covers a selection out of range only. A selected asset that exists but has no
// usable shape gives no character, even if the placed asset would do.
TEST_F(QVPRuntimeObjectFactoryTest, ASelectedAssetWithoutAShapeAtThePlacedScaleMakesNoCharacter) {
    const auto usable = storedCharacterAsset();
    // Stored second and without a shape, so selecting 1 picks it.
    QVModelController::shared().createModel<QVModelAssetCharacter>();
    const auto placed = placedCharacter(usable);
    QVPSettingsController::shared()->setSelectedCharacter(1);
    EXPECT_EQ(createRuntimeObject(placed, nullptr), nullptr);
    QVPSettingsController::shared()->setSelectedCharacter(0);
    // A horizontal scale of 0 flattens the 20 wide box to no width, so even the usable asset at
    // index 0 is refused.
    placed->setScale(CCPoint(0, 1));
    EXPECT_EQ(createRuntimeObject(placed, nullptr), nullptr);
}

TEST_F(QVPRuntimeObjectFactoryTest, APowerupAppearsForTheDrawsUpToItsChance) {
    // Counts how many of the draws 0 to 99 let the powerup appear at the given chance.
    const auto appearing = [](int chance) {
        int count = 0;
        for (int draw = 0; draw < 100; ++draw) count += powerupAppears(chance, draw) ? 1 : 0;
        return count;
    };
    // A draw wins when it is not above the chance. At 50 the draws 0 to 50 win, which makes 51; at
    // 0 the draw 0 still wins; from 99 up all 100 win; below 0 none does.
    EXPECT_EQ(appearing(50), 51);
    EXPECT_EQ(appearing(0), 1);
    EXPECT_EQ(appearing(99), 100);
    EXPECT_EQ(appearing(100), 100);
    EXPECT_EQ(appearing(-5), 0);
}

TEST_F(QVPRuntimeObjectFactoryTest, APowerupIsBuiltWhenItWinsItsDrawAndNeverBelowANegativeChance) {
    const auto asset = QVModelAssetPowerup::create();
    const auto placed = QVModelObjectAssetPowerup::create();
    placed->setAsset(asset);
    // These chances leave nothing to luck: 100 and 1000 win every draw and -5 loses every one, so
    // the counts of 50 and 0 are exact.
    const struct {
        float chance;
        int built;
    } rows[] = {{100, 50}, {1000, 50}, {-5, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chance);
        asset->attribute<QVAttributeFloat>("Appearance Chance")->setValue(row.chance, true);
        int built = 0;
        for (int i = 0; i < 50; ++i) {
            QVPObject* object = createRuntimeObject(placed, nullptr);
            // Null is the normal result of a lost draw, so it is skipped and not reported as a
            // failure.
            if (!object) continue;
            EXPECT_NE(dynamic_cast<QVPObjectAssetPowerup*>(object), nullptr);
            EXPECT_EQ(object->getParent(), nullptr);
            EXPECT_EQ(object->getBody(), nullptr);
            ++built;
        }
        EXPECT_EQ(built, row.built);
    }
}

} // namespace
