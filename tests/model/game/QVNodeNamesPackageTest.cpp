#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVNode.h"
#include "support/PackRecord.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kWorlds = 10000;

// A game of 10,000 world nodes, most with their own names, some with the
// editor's default names; then, in a second pack, hand-written records of
// world and interface nodes that give no name or the empty one.
class QVNodeNamesPackageTest : public PackageTest {
protected:
    QVTestGamePackage makeGame() {
        controller.reset();
        QVTestGamePackage package("1");
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("1", true);
        QVModel::List worlds;
        for (int n = 1; n <= kWorlds; ++n) {
            const std::string name = n % 100 == 1 ? "New World " + std::to_string(n / 100 + 1)
                                                  : "Level " + std::to_string(n);
            worlds.push_back(QVNodeScene::createNamed(name));
        }
        const QVModel::Pointer menu = QVNodeUI::createNamed("New UI 1");
        package.addPacks("QVModelGeneralSettings.0", {settings})
            .addPacks("QVNodeScene.0", worlds)
            .addPacks("QVNodeUI.0", {menu});
        const std::vector<std::string> keys = package.keyNames();
        const auto keyId = [&](const std::string& name) {
            return static_cast<uint32_t>(std::find(keys.begin(), keys.end(), name) - keys.begin());
        };
        const auto record = [&](uint32_t id, const char* className) {
            return mpMap({{42, mpUInt(id)}, {33, mpString(className)}});
        };
        const std::string emptyName = mpMap({{42, mpUInt(900002)},
                                             {33, mpString("QVNodeScene")},
                                             {keyId("Name"), mpMap({{10, mpString("")}})}});
        controller.reset();
        return package.addFile("QVNodeScene.1.attributes.pack", record(900001, "QVNodeScene") + emptyName)
            .addFile("QVNodeUI.1.attributes.pack", record(900003, "QVNodeUI"));
    }

    std::string nameOf(uint32_t id) const {
        const QVModel::Pointer model = controller.getModel(id);
        return model ? model->name() : "(none)";
    }
};

// A record's name is kept; a record without one gets the first default name
// no stored node of its class has, and the empty name stays empty.
TEST_F(QVNodeNamesPackageTest, TenThousandWorldNodesLoadWithTheirNames) {
    writeLoose(makeGame());
    ASSERT_EQ(open(), QVModelController::kLoaded);
    EXPECT_LT(loadAll(), kStepLimit);
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    const auto worlds = controller.getModels<QVNodeScene>();
    ASSERT_EQ(worlds.size(), kWorlds + 2u);
    std::vector<std::string> names;
    for (const auto& world : worlds) {
        names.push_back(world->name());
    }
    EXPECT_EQ(names[0], "New World 1");
    EXPECT_EQ(names[1], "Level 2");
    EXPECT_EQ(names[100], "New World 2");
    EXPECT_EQ(names[kWorlds - 1], "Level 10000");
    EXPECT_EQ(nameOf(900001), "New World 101");
    EXPECT_EQ(nameOf(900002), "");
    EXPECT_EQ(nameOf(900003), "New UI 2");
}

// Outside loading a new node still takes its default name at once.
TEST_F(QVNodeNamesPackageTest, ANodeMadeOutsideLoadingIsNamedAtOnce) {
    controller.addModel(QVNodeScene::create(), QVModelController::kAppend);
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 2");
    EXPECT_EQ(QVNodeUIStart::create()->name(), "New UI 1");
}

} // namespace
