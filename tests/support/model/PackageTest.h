#pragma once

#include "CCFileUtils.h"
#include "engine/TemporaryFolder.h"
#include "model/QVKeyDictionary.h"
#include "packagewriter/QVTestGamePackage.h"
#include "packagewriter/QVTestZipBuilder.h"
#include "support/model/StandInController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A game folder of its own as the resource root and a fresh stand-in
// controller as the shared one for each test; the game goes in as "data/" or
// as "data/data.pkg".
class PackageTest : public ::testing::Test {
protected:
    // More steps than any test game needs: a load that takes them never ends.
    static constexpr int kStepLimit = 10000;

    PackageTest() : controller(*StandInController::install()) {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(folder.path().string());
    }
    ~PackageTest() override {
        delete &controller;
        cocos2d::CCFileUtils::purgeFileUtils();
        QVKeyDictionary::clear();
    }

    void writeLoose(const QVTestGamePackage& package) const { package.writeFolder(folder.path() / "data"); }
    void writeArchive(const std::vector<unsigned char>& archive) const {
        folder.write("data/data.pkg", std::string(archive.begin(), archive.end()));
    }
    std::vector<unsigned char> zipOf(const QVTestGamePackage& package, QVTestZipBuilder zip = {}) const {
        package.addTo(zip);
        return zip.bytes();
    }

    // Start-up's opening: archive mode when "data/data.pkg" exists.
    int open(const std::string& passwordText = "") {
        controller.reset();
        controller.setArchiveMode(cocos2d::CCFileUtils::sharedFileUtils()->isFileExist("data/data.pkg"));
        return controller.readFileArchive("data/data.pkg", passwordText);
    }

    // The loader thread's loop from an empty store; the number of steps taken.
    int loadAll(const std::string& passwordText = "") {
        controller.reset();
        for (int steps = 1; steps <= kStepLimit; ++steps) {
            if (controller.isArchiveMode() ? controller.loadStepFromArchive(passwordText)
                                           : controller.loadStepFromFiles()) {
                return steps;
            }
        }
        return kStepLimit;
    }

    // The game loaded from "data/" and then from "data/data.pkg", each load
    // complete and without failure and then checked by expectLoaded.
    template <class Check>
    void expectLoadsFromFolderAndPackage(const QVTestGamePackage& game, Check expectLoaded) {
        writeLoose(game);
        expectCompleteLoad(expectLoaded);
        std::filesystem::remove_all(folder.path() / "data");
        writeArchive(zipOf(game));
        expectCompleteLoad(expectLoaded);
        controller.closeArchive();
    }

    StandInController& controller;
    TemporaryFolder folder;

private:
    template <class Check>
    void expectCompleteLoad(Check expectLoaded) {
        ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
        EXPECT_LT(loadAll(), kStepLimit);
        EXPECT_EQ(controller.getLastError(), "");
        expectLoaded();
    }
};
