#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kRounds = 20;
constexpr int kScreens = 500;

// A loose game whose settings are called "Loaded Game", with enough screens
// that its load takes many frames.
class QVSharedSettingsLoadingTest : public PackageTest {
protected:
    QVSharedSettingsLoadingTest() {
        controller.reset();
        QVTestGamePackage package("5");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        settings->attribute<QVAttributeString>("Application Name")->setValue("Loaded Game", true);
        QVModel::List screens;
        for (int n = 0; n < kScreens; ++n) {
            screens.push_back(QVModelScreen::create());
        }
        writeLoose(package.addPacks("QVModelGeneralSettings.0", {settings}).addPacks("QVModelScreen.0", screens));
        controller.reset();
    }

    // The loader thread runs the steps while the main thread asks for the
    // shared settings once a frame; the names it saw, "(none)" for no
    // instance.
    std::set<std::string> namesSeenWhileLoading() {
        std::set<std::string> seen;
        std::atomic<bool> loaded{false};
        controller.resetForLoading();
        std::thread loader([&] {
            while (!controller.loadStepFromFiles()) {
            }
            loaded = true;
        });
        while (!loaded) {
            const auto settings = QVModelGeneralSettings::shared();
            seen.insert(settings ? settings->getApplicationName() : "(none)");
            std::this_thread::yield();
        }
        loader.join();
        return seen;
    }

    void expectLoadedSettings() {
        EXPECT_THAT(controller.getLastError(), IsEmpty());
        const auto settings = QVModelGeneralSettings::shared();
        EXPECT_EQ(settings->getApplicationName(), "Loaded Game");
        EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), ElementsAre(settings));
        EXPECT_EQ(controller.getModels<QVModelScreen>().size(), std::size_t{kScreens});
    }
};

// The opening's instance serves until the loaded one is handed over; no
// default instance is ever made meanwhile.
TEST_F(QVSharedSettingsLoadingTest, TheMainThreadSeesTheOpeningsSettingsThenTheLoadedOnes) {
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(open(), QVModelController::kLoaded);
        const auto opening = QVModelGeneralSettings::shared();
        EXPECT_THAT(namesSeenWhileLoading(), ElementsAre("Loaded Game"));
        expectLoadedSettings();
        EXPECT_NE(QVModelGeneralSettings::shared(), opening);
    }
}

TEST_F(QVSharedSettingsLoadingTest, WithoutAnInstanceBeforeTheLoadTheMainThreadSeesNoneUntilTheHandOver) {
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(open(), QVModelController::kLoaded);
        QVModelGeneralSettings::destroyInstance();
        const std::set<std::string> seen = namesSeenWhileLoading();
        EXPECT_EQ(seen.count("Untitled"), 0u);
        EXPECT_EQ(seen.size(), seen.count("(none)") + seen.count("Loaded Game"));
        expectLoadedSettings();
    }
}

// After a load without a settings record the next call makes a new instance,
// as it does outside a load.
TEST_F(QVSharedSettingsLoadingTest, ALoadWithoutSettingsLeavesNoInstanceBehind) {
    ASSERT_EQ(open(), QVModelController::kLoaded);
    std::filesystem::remove(folder.path() / "data" / "QVModelGeneralSettings.0.attributes.pack");
    controller.resetForLoading();
    EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Loaded Game");
    while (!controller.loadStepFromFiles()) {
    }
    EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Untitled");
    EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), ElementsAre(QVModelGeneralSettings::shared()));
}

} // namespace
