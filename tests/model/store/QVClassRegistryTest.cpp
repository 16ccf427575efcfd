#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "support/model/StandInController.h"
#include "support/model/TestModels.h"

#include <gmock/gmock.h>

#include <iterator>
#include <set>

using ::testing::ElementsAre;

namespace {

// The stand-ins, and a second creator for names that have one.
class TwiceRegisteringController : public StandInController {
public:
    TwiceRegisteringController() {
        registerClass("QVModelGeneralSettings", qvCreateModel<TestModelPlain>);
        registerClass("TestModelPlain", qvCreateModel<TestModelPlain>);
        registerClass("TestModelPlain", qvCreateModel<TestModelShape>);
    }
};

// Owns the controller for the length of one test. It is kept as a reference, so the destructor has
// to delete it through its address.
class QVClassRegistryTest : public ::testing::Test {
protected:
    QVClassRegistryTest() : controller(*install()) {}
    ~QVClassRegistryTest() override { delete &controller; }

    // Static because it runs in the constructor's initializer list, before the fixture's own
    // members exist. The previous shared controller is deleted first, so the two do not exist side
    // by side.
    static TwiceRegisteringController* install() {
        delete &QVModelController::shared();
        return new TwiceRegisteringController();
    }

    TwiceRegisteringController& controller;
};

TEST_F(QVClassRegistryTest, WalksEveryClassOfTheGameInItsFixedSequence) {
    const std::vector<std::string>& sequence = controller.classRegistry().sequence();
    ASSERT_EQ(sequence.size(), 80u);
    // A set drops duplicates, so 80 names in the set as well means that no class is walked twice.
    EXPECT_EQ(std::set<std::string>(sequence.begin(), sequence.end()).size(), 80u);
    // Positions count from 1 while the vector counts from 0: position 24, QVModelScreen, is
    // element 23. The samples include both ends and some places between, so a shifted block of
    // names would be noticed.
    const struct {
        size_t position;
        const char* name;
    } samples[] = {
        {1, "QVModelGeneralSettings"}, {2, "QVModelObjectAsset"},    {3, "QVModelFont"},
        {24, "QVModelScreen"},         {37, "QVModelObjectLabel"},   {57, "QVModelObjectLoadingBar"},
        {67, "QVModelLevelSection"},   {80, "QVModelComponentScore"}};
    for (const auto& sample : samples) {
        EXPECT_EQ(sequence.at(sample.position - 1), sample.name) << "sequence " << sample.position;
    }
}

TEST_F(QVClassRegistryTest, ACreatorGivesItsClassWithTheDefaultName) {
    // A sample of classes with and without a default name; an empty string means that the creator
    // gives none.
    const struct {
        const char* className;
        const char* name;
    } classes[] = {{"QVModelFont", "Default Font"},
                   {"QVModelSprite", ""},
                   {"QVModelPolygon", ""},
                   {"QVModelAnimation", ""},
                   {"QVModelComponentDeletionThreshold", "Object Deletion Threshold"},
                   {"QVModelSdk", ""}};
    for (const auto& expected : classes) {
        const QVClassRegistry::Creator create = controller.classRegistry().find(expected.className);
        // Ends the test here, because calling an empty creator on the next line would crash
        // instead of naming the class.
        ASSERT_NE(create, nullptr) << expected.className;
        const QVModel::Pointer model = create();
        EXPECT_EQ(model->className(), expected.className);
        EXPECT_EQ(model->name(), expected.name) << expected.className;
    }
}

// The registry's whole table after the general settings, in walk sequence:
// each class with the name its creator gives.
TEST_F(QVClassRegistryTest, EveryClassOfTheGameIsCreatedWithItsDefaultName) {
    // The order of the rows matters, as row i is compared with element i + 1 of the sequence. The
    // general settings are left out because their creator returns a stored model, which would
    // break the check at the end of the loop.
    const struct {
        const char* className;
        const char* name;
    } classes[] = {
        {"QVModelObjectAsset", ""},
        {"QVModelFont", "Default Font"},
        {"QVNodeUI", "New UI 1"}, // a node names itself when the creator gives none
        {"QVModelSprite", ""},
        {"QVModelObjectFlag", "Flag"},
        {"QVModelSound", ""},
        {"QVModelPolygon", ""},
        {"QVModelCircle", ""},
        {"QVModelObjectButtonUrl", "Url Button"},
        {"QVModelObjectMirror", "Mirror"},
        {"QVModelSpriteContainer", ""},
        {"QVModelObjectParticles", "Particle"},
        {"QVModelAnimation", ""},
        {"QVNodeRedirect", ""},
        {"QVModelObject", "Untitled"},
        {"QVModelAtlas", ""},
        {"QVModelAsset", ""},
        {"QVModelObjectCharacterSelector", ""},
        {"QVModelAssetCharacter", ""},
        {"QVModelAssetObstacle", "Obstacle"},
        {"QVModelAssetPowerup", "Powerup"},
        {"QVModelLinker", ""},
        {"QVModelScreen", ""},
        {"QVModelObjectAccelerometer", ""},
        {"QVModelRedirect", ""},
        {"QVModelScreenScene", ""},
        {"QVModelObjectAssetCharacter", ""},
        {"QVModelComponentCharacterGameplaySettings", "Character Gameplay Settings"},
        {"QVModelObjectAssetPowerup", ""},
        {"QVModelObjectEventObserver", "Event Observer"},
        {"QVModelObjectButton", "Navigation Button"},
        {"QVModelObjectLogic", "Transform"},
        {"QVModelObjectAssetUnit", ""},
        {"QVModelObjectBackground", "Untitled"},
        {"QVModelObjectButtonRWText", "Text Button"},
        {"QVModelObjectLabel", "Untitled"},
        {"QVNodeUIStart", "New UI 1"},
        {"QVModelObjectButtonSwitch", "Switch Button"},
        {"QVModelObjectButtonCharacterUnlock", "Single Unlock"},
        {"QVModelObjectImage", "Image"},
        {"QVModelObjectButtonControl", ""},
        {"QVModelObjectButtonFacebook", "Facebook Button"},
        {"QVModelObjectButtonPowerup", "Action Button"},
        {"QVModelObjectTeleport", "Portal"},
        {"QVModelObjectButtonPurchase", "Purchase Button"},
        {"QVModelObjectTrail", "Trail"},
        {"QVModelObjectButtonRestorePurchases", "Restore Purchases Button"},
        {"QVNodeScene", "New World 1"},
        {"QVModelObjectButtonRevokeConsent", "Revoke Consent Button"},
        {"QVModelObjectButtonSoundControl", "Audio Button"},
        {"QVModelObjectGatekeeper", "Gatekeeper"},
        {"QVModelObjectGroup", "My Group Layer"},
        {"QVModelObjectSwipeControl", ""},
        {"QVModelObjectInstance", ""},
        {"QVModelObjectLight", "Light"},
        {"QVModelObjectLoadingBar", "Loading Bar"},
        {"QVModelObjectLockButton", "Lock Button"},
        {"QVModelObjectManipulator", ""},
        {"QVModelObjectMeter", "Meter"},
        {"QVModelObjectParticlesEmitter", ""},
        {"QVModelObjectPath", "Path"},
        {"QVModelObjectScreenJump", "Menu Jump"},
        {"QVModelObjectUnlocker", "Unlock"},
        {"QVModelObjectRWLabel", "Untitled"},
        {"QVModelSdk", ""},
        {"QVModelLevelSection", ""},
        {"QVModelComponentCharacterIcon", "Character Icon"},
        {"QVModelComponentDamage", "Damage"},
        {"QVModelComponentDeletionThreshold", "Object Deletion Threshold"},
        {"QVModelComponentForcedMovement", "Forced Movement"},
        {"QVModelComponentHealth", "Health"},
        {"QVModelComponentIsoJump", "Ghost Jump"},
        {"QVModelComponentMotor", "Motor"},
        {"QVModelComponentMove", "Advanced Move"},
        {"QVModelComponentRotationMapper", "Rotation Mapper"},
        {"QVModelComponentSlide", "Slide"},
        {"QVModelComponentSpawner", "Spawner"},
        {"QVModelComponentWakeup", "Wake Up"},
        {"QVModelComponentScore", "Score"},
    };
    const std::vector<std::string>& sequence = controller.classRegistry().sequence();
    // One more than the rows, for the general settings in front. The loop indexes the sequence
    // without a bounds check, so a wrong size has to stop the test here.
    ASSERT_EQ(sequence.size(), 1 + std::size(classes));
    for (size_t i = 0; i < std::size(classes); ++i) {
        const auto& expected = classes[i];
        // Row 0, QVModelObjectAsset, is element 1 and is reported as sequence 2, counted from 1 as
        // in the samples above.
        EXPECT_EQ(sequence[i + 1], expected.className) << "sequence " << i + 2;
        const QVClassRegistry::Creator create = controller.classRegistry().find(expected.className);
        ASSERT_NE(create, nullptr) << expected.className;
        const QVModel::Pointer model = create();
        EXPECT_EQ(model->className(), expected.className);
        EXPECT_EQ(model->name(), expected.name) << expected.className;
        // Creating a model does not store it; that takes a separate addModel call.
        EXPECT_FALSE(controller.hasModel(model)) << expected.className;
    }
}

TEST_F(QVClassRegistryTest, FindsOnlyTheExactNameOfARegisteredClass) {
    EXPECT_NE(controller.classRegistry().find("QVModelGeneralSettings"), nullptr);
    // Wrong case, a trailing space, names that merely resemble a registered one, and no name at
    // all. The lookup neither trims nor folds case, and it answers a miss with null.
    for (const char* name : {"qvmodelgeneralsettings", "QVModelGeneralSettings ",
                             "QVBaseModelGeneralSettings", "QVModel", "QVAttributeString", ""}) {
        EXPECT_EQ(controller.classRegistry().find(name), nullptr) << '"' << name << '"';
    }
}

TEST_F(QVClassRegistryTest, TheGeneralSettingsCreatorGivesTheOneStoredInstance) {
    const QVClassRegistry::Creator create = controller.classRegistry().find("QVModelGeneralSettings");
    const QVModel::Pointer first = create();
    const QVModel::Pointer second = create();
    // Unlike the other creators here, a second call gives the same object and not a second one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, QVModelGeneralSettings::shared());
    EXPECT_EQ(first->className(), "QVModelGeneralSettings");
    EXPECT_EQ(first->name(), "");
    // Two creator calls and one call of shared() leave exactly one instance in the controller.
    EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), ElementsAre(first));
}

TEST_F(QVClassRegistryTest, ANameKeepsItsFirstCreator) {
    // The fixture's controller registers TestModelPlain under this name too. Getting the real
    // class back shows that the later registration was ignored and did not replace the creator.
    EXPECT_EQ(controller.classRegistry().find("QVModelGeneralSettings")()->className(),
              "QVModelGeneralSettings");
    EXPECT_EQ(controller.classRegistry().find("TestModelPlain")()->className(), "TestModelPlain");
}

TEST_F(QVClassRegistryTest, ACreatorMakesANewUnstoredModelWithTheDefaultName) {
    const QVClassRegistry::Creator create = controller.classRegistry().find("QVModelScreen");
    const QVModel::Pointer first = create();
    const QVModel::Pointer second = create();
    EXPECT_EQ(first->className(), "QVModelScreen");
    EXPECT_EQ(first->name(), "");
    // The ids differ although neither model has been stored, so an id is given at creation and not
    // when a model is added.
    EXPECT_NE(first->id(), second->id());
    EXPECT_FALSE(controller.hasModel(first));
    EXPECT_FALSE(controller.hasModel(second));
    // The model can hand out a pointer to itself straight from the creator, which requires that a
    // shared pointer already owns it.
    EXPECT_EQ(first->sharedFromThis(), first);
}

TEST_F(QVClassRegistryTest, ACopyCreatorMakesAnUnstoredCopyWithANewId) {
    const auto source = QVModelScreen::create();
    source->setName("Options");
    // The source is stored on purpose: the copy must take over its name but neither its id nor its
    // place in the controller.
    controller.addModel(source, QVModelController::kAppend);
    const auto copy = QVModelScreen::createCopy(*source);
    EXPECT_EQ(copy->className(), "QVModelScreen");
    EXPECT_EQ(copy->name(), "Options");
    EXPECT_NE(copy->id(), source->id());
    EXPECT_FALSE(controller.hasModel(copy));
    EXPECT_EQ(copy->sharedFromThis(), copy);
    // The id still leads to the source, so making the copy did not displace it.
    EXPECT_EQ(controller.getModel(source->id()), source);
}

} // namespace
