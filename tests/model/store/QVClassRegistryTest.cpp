#include "model/game/QVModelGeneralSettings.h"
#include "support/model/StandInController.h"
#include "support/model/TestModels.h"

#include <gmock/gmock.h>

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

class QVClassRegistryTest : public ::testing::Test {
protected:
    QVClassRegistryTest() : controller(*install()) {}
    ~QVClassRegistryTest() override { delete &controller; }

    static TwiceRegisteringController* install() {
        delete &QVModelController::shared();
        return new TwiceRegisteringController();
    }

    TwiceRegisteringController& controller;
};

TEST_F(QVClassRegistryTest, WalksEveryClassOfTheGameInItsFixedSequence) {
    const std::vector<std::string>& sequence = controller.classRegistry().sequence();
    ASSERT_EQ(sequence.size(), 80u);
    EXPECT_EQ(std::set<std::string>(sequence.begin(), sequence.end()).size(), 80u);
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
        ASSERT_NE(create, nullptr) << expected.className;
        const QVModel::Pointer model = create();
        EXPECT_EQ(model->className(), expected.className);
        EXPECT_EQ(model->name(), expected.name) << expected.className;
    }
}

TEST_F(QVClassRegistryTest, FindsOnlyTheExactNameOfARegisteredClass) {
    EXPECT_NE(controller.classRegistry().find("QVModelGeneralSettings"), nullptr);
    for (const char* name : {"qvmodelgeneralsettings", "QVModelGeneralSettings ",
                             "QVBaseModelGeneralSettings", "QVModel", "QVAttributeString", ""}) {
        EXPECT_EQ(controller.classRegistry().find(name), nullptr) << '"' << name << '"';
    }
}

TEST_F(QVClassRegistryTest, TheGeneralSettingsCreatorGivesTheOneStoredInstance) {
    const QVClassRegistry::Creator create = controller.classRegistry().find("QVModelGeneralSettings");
    const QVModel::Pointer first = create();
    const QVModel::Pointer second = create();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, QVModelGeneralSettings::shared());
    EXPECT_EQ(first->className(), "QVModelGeneralSettings");
    EXPECT_EQ(first->name(), "");
    EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), ElementsAre(first));
}

TEST_F(QVClassRegistryTest, ANameKeepsItsFirstCreator) {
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
    EXPECT_NE(first->id(), second->id());
    EXPECT_FALSE(controller.hasModel(first));
    EXPECT_FALSE(controller.hasModel(second));
    EXPECT_EQ(first->sharedFromThis(), first);
}

} // namespace
