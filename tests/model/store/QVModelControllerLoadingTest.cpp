/*
 * Loads models into the controller in two ways: some tests hand msgpack records straight to the
 * parser, others write a small game as a data folder, open it and step through the load. A load
 * has two passes, attributes and then connections, and walks class by class through numbered
 * packs. The folder tests open the package first, since that reads the key table, and then look at
 * the stored models, the progress and the last error.
 */
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "support/PackRecord.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The built-in key ids, which read records without a key table.
constexpr uint32_t kIdKey = 42;
constexpr uint32_t kClassNameKey = 33;

std::string record(uint32_t id, const std::string& className) {
    return mpMap({{kIdKey, mpUInt(id)}, {kClassNameKey, mpString(className)}});
}

// A record whose "value" holds the given bytes, nested depth arrays deep.
std::string nestedRecord(int depth) {
    // Each turn puts 0x91, the msgpack header of a one-element array, in front of what is there,
    // so depth 2 gives 91 91 and then the number. The record's map is one more level around them.
    std::string value = mpUInt(1);
    for (int level = 0; level < depth; ++level) {
        value = packBytes({0x91}) + value;
    }
    return mpMap({{kIdKey, mpUInt(9)}, {kClassNameKey, mpString("QVModelScreen")}, {10, value}});
}

class QVModelControllerLoadingTest : public PackageTest {
protected:
    // The flag picks the pass: attributes without it, connections with it.
    void parse(const std::string& bytes, bool connections = false) {
        controller.parsePack(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), connections);
    }

    // A package of the general settings and the given screen packs, each
    // screen named after its pack.
    QVTestGamePackage screenPacks(std::initializer_list<int> numbers) {
        QVTestGamePackage package("1");
        auto settings = QVModelGeneralSettings::shared();
        // Has to be the id the package was made with, or opening it fails.
        settings->attribute<QVAttributeString>("User ID")->setValue("1", true);
        package.addPacks("QVModelGeneralSettings.0", {settings});
        for (int number : numbers) {
            auto screen = QVModelScreen::create();
            screen->setName("pack " + std::to_string(number));
            package.addPacks("QVModelScreen." + std::to_string(number), {screen});
        }
        return package;
    }

    // The names of the stored screens.
    std::vector<std::string> screenNames() const {
        std::vector<std::string> names;
        for (const QVModel::Pointer& screen : controller.getModelsOfType(QVModelScreen::staticTypeId())) {
            names.push_back(screen->name());
        }
        return names;
    }

    // Loose mode reads the key table only when the package is opened.
    int openAndLoad() {
        // EXPECT because ASSERT cannot be used in a function that returns a value; a failed open
        // is reported and the load still runs. The result is the number of steps taken.
        EXPECT_EQ(open(), QVModelController::kLoaded);
        return loadAll();
    }
};

TEST_F(QVModelControllerLoadingTest, ARecordReplacesTheModelStoredUnderItsId) {
    parse(record(5, "QVModelScreen"));
    const QVModel::Pointer first = controller.getModel(5);
    ASSERT_NE(first, nullptr);
    parse(record(5, "QVModelScreen"));
    const QVModel::Pointer second = controller.getModel(5);
    EXPECT_NE(second, first);
    EXPECT_THAT(controller.getModelsOfType(QVModelScreen::staticTypeId()), ElementsAre(second));
}

TEST_F(QVModelControllerLoadingTest, AGeneralSettingsRecordReplacesTheSharedInstance) {
    parse(record(3, "QVModelGeneralSettings"));
    const auto first = QVModelGeneralSettings::shared();
    EXPECT_EQ(first->id(), 3u);
    parse(record(3, "QVModelGeneralSettings"));
    const auto second = QVModelGeneralSettings::shared();
    EXPECT_NE(second, first);
    EXPECT_EQ(controller.getModel(3), second);
    EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), ElementsAre(second));
}

TEST_F(QVModelControllerLoadingTest, RecordsThatCannotMakeAModelAreSkipped) {
    parse(record(5, "QVModelScreen"));
    parse(record(5, "QVModelNothing") + mpMap({{kClassNameKey, mpString("QVModelScreen")}}) +
          mpMap({{kIdKey, mpUInt(6)}}));
    // Model 5 was stored by the first parse; the record of the unknown class drops it although it
    // puts nothing in its place.
    EXPECT_EQ(controller.getModel(5), nullptr);
    EXPECT_EQ(controller.getModel(6), nullptr);

    // The connections pass makes no model for an id that is not stored.
    parse(mpMap({{kIdKey, mpUInt(7)}, {21, mpArray({mpUInt(1)})}}), true);
    EXPECT_EQ(controller.getModel(7), nullptr);
}

TEST_F(QVModelControllerLoadingTest, ANilEndsThePack) {
    parse(record(5, "QVModelScreen") + packBytes({0xc0}) + record(6, "QVModelScreen"));
    EXPECT_NE(controller.getModel(5), nullptr);
    EXPECT_EQ(controller.getModel(6), nullptr);
}

TEST_F(QVModelControllerLoadingTest, RecordsBeforeABrokenOneStayStored) {
    const std::string second = record(6, "QVModelScreen");
    // One byte short is enough to make the second record incomplete; the first has been stored by
    // then and is not taken back.
    EXPECT_THROW(parse(record(5, "QVModelScreen") + second.substr(0, second.size() - 1)),
                 msgpack::insufficient_bytes);
    EXPECT_NE(controller.getModel(5), nullptr);
    EXPECT_EQ(controller.getModel(6), nullptr);
}

// Each case raises, in both passes, and never allocates what a length claims.
TEST_F(QVModelControllerLoadingTest, HostileBytesRaiseWithoutAllocatingWhatTheyClaim) {
    // 0xdd, 0xdf and 0xdb open an array, a map and a text with a 32-bit length, here 2^32 - 1 with
    // almost nothing behind it. 0x81 opens a map of one pair, and 0xff as its key is -1.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"byte 0xC1", packBytes({0xc1})},
        {"an array of 2^32 - 1 elements", packBytes({0xdd, 0xff, 0xff, 0xff, 0xff})},
        {"a map of 2^32 - 1 pairs", packBytes({0xdf, 0xff, 0xff, 0xff, 0xff})},
        {"a text of 4 GB", packBytes({0x81, 0x01, 0xdb, 0xff, 0xff, 0xff, 0xff, 'a'})},
        {"arrays nested 65 deep", nestedRecord(64)},
        {"a record that is not a map", mpArray({mpUInt(42)})},
        {"a negative key", packBytes({0x81, 0xff, 0x01})},
        {"a key above 2^32", packBytes({0x81, 0xcf, 0, 0, 0, 1, 0, 0, 0, 0, 0x01})},
        {"an id as text", mpMap({{kIdKey, mpString("5")}, {kClassNameKey, mpString("QVModelScreen")}})},
    };
    for (const auto& hostile : cases) {
        EXPECT_ANY_THROW(parse(hostile.bytes)) << hostile.what;
        EXPECT_ANY_THROW(parse(hostile.bytes, true)) << hostile.what;
    }
    EXPECT_THROW(parse(mpMap({{kIdKey, mpUInt(5)}, {kClassNameKey, mpUInt(1)}})), msgpack::type_error);
    // 63 arrays and the record's map make 64 levels, the deepest nesting accepted; the case above
    // with 64 arrays makes 65.
    parse(nestedRecord(63));
    EXPECT_NE(controller.getModel(9), nullptr);
}

// A class takes one step for each pack found and one for the missing number that ends it. The
// first pass finds two packs in 80 classes, 82 steps; the second finds none and takes 80, together
// 162.
TEST_F(QVModelControllerLoadingTest, TwoPacksLoadIn162StepsWithRisingProgress) {
    writeLoose(screenPacks({0})
                   .dropFile("QVModelGeneralSettings.0.connections.pack")
                   .dropFile("QVModelScreen.0.connections.pack"));
    ASSERT_EQ(open(), QVModelController::kLoaded);
    controller.reset();
    EXPECT_EQ(controller.getLoadingProgress(), 0);
    EXPECT_EQ(controller.packFileName(), "QVModelGeneralSettings.0.attributes.pack");
    std::vector<int> progress;
    std::vector<int> finishedAt;
    // The limit makes a load that does not end fail the test instead of hanging it.
    for (int step = 1; step <= kStepLimit && finishedAt.size() < 1; ++step) {
        if (controller.loadStepFromFiles()) {
            finishedAt.push_back(step);
        }
        progress.push_back(controller.getLoadingProgress());
        // The name is that of the next pack to read, so after the last step of the first pass it
        // is already a connections pack.
        if (step == 82) {
            EXPECT_EQ(controller.packFileName(), "QVModelGeneralSettings.0.connections.pack");
        }
    }
    EXPECT_THAT(finishedAt, ElementsAre(162));
    // The ranges below start 82 elements in and leave out the last, so they need the full length.
    ASSERT_EQ(progress.size(), 162u);
    // Each pass fills one half of the scale: up to 49, then 50 to 99, with 100 kept for the last
    // step.
    EXPECT_LE(*std::max_element(progress.begin(), progress.begin() + 82), 49);
    EXPECT_GE(*std::min_element(progress.begin() + 82, progress.end() - 1), 50);
    EXPECT_LE(*std::max_element(progress.begin() + 82, progress.end() - 1), 99);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
    EXPECT_THAT(screenNames(), ElementsAre("pack 0"));
    EXPECT_EQ(QVModelGeneralSettings::shared()->getUserId(), "1");
    EXPECT_THAT(controller.getLastError(), IsEmpty());
}

TEST_F(QVModelControllerLoadingTest, AClassEndsAtItsFirstMissingPackNumber) {
    writeLoose(screenPacks({0, 1, 3}));
    openAndLoad();
    EXPECT_THAT(screenNames(), ElementsAre("pack 0", "pack 1"));
}

TEST_F(QVModelControllerLoadingTest, AStepAfterTheEndStartsANewLoad) {
    writeLoose(screenPacks({0}));
    openAndLoad();
    ASSERT_THAT(screenNames(), ElementsAre("pack 0"));
    EXPECT_FALSE(controller.loadStepFromFiles());
    EXPECT_THAT(screenNames(), IsEmpty());
    EXPECT_EQ(controller.getLoadingProgress(), 0);
    // The step that started over has read settings pack 0 again, so pack 1 is next.
    EXPECT_EQ(controller.packFileName(), "QVModelGeneralSettings.1.attributes.pack");
}

TEST_F(QVModelControllerLoadingTest, APackThatCannotBeReadEndsItsClassAndFailsTheLoad) {
    writeLoose(screenPacks({0, 2}));
    // Larger than the file utility reads.
    std::filesystem::resize_file(folder.write("data/QVModelScreen.1.attributes.pack", ""), 257u << 20);
    EXPECT_LT(openAndLoad(), kStepLimit);
    // Pack 2 exists but is not reached: the unreadable pack 1 ends the class as a missing one
    // would, but also leaves an error message.
    EXPECT_THAT(screenNames(), ElementsAre("pack 0"));
    EXPECT_EQ(controller.getLastError(), "Unable to load data, file may be corrupted. Code=2");
    EXPECT_EQ(controller.getLoadingProgress(), 100);
}

TEST_F(QVModelControllerLoadingTest, ABrokenPackEndsTheLoadAsFailed) {
    const std::string broken = record(77, "QVModelScreen");
    writeLoose(screenPacks({0, 2}).addFile("QVModelScreen.1.attributes.pack", broken.substr(0, 4)));
    // The settings' two steps, one for each of the 22 classes before the
    // screens, then screen packs 0 and 1.
    EXPECT_EQ(openAndLoad(), 26);
    EXPECT_THAT(controller.getLastError(), HasSubstr("insufficient bytes"));
    // A failed load also ends at 100, so success shows in the last error and not in the progress.
    EXPECT_EQ(controller.getLoadingProgress(), 100);
    EXPECT_THAT(screenNames(), ElementsAre("pack 0"));
}

TEST_F(QVModelControllerLoadingTest, ModelsMadeAfterTheLoadTakeIdsAboveEveryStoredOne) {
    auto settings = QVModelGeneralSettings::shared();
    // The recorded last id is lower than the screen's 30; the next id has to follow the highest
    // one stored, or new models would run into id 30.
    settings->attribute<QVAttributeUInt>("Last ID")->setValue(3, true);
    auto screen = QVModelScreen::create();
    screen->setId(30);
    writeLoose(QVTestGamePackage("")
                   .addPacks("QVModelGeneralSettings.0", {settings})
                   .addPacks("QVModelScreen.0", {screen}));
    openAndLoad();
    ASSERT_NE(controller.getModel(30), nullptr);
    EXPECT_EQ(StandInLabel::create()->id(), 31u);
}

TEST_F(QVModelControllerLoadingTest, AnArchiveStepWithoutAPackageEndsTheLoadAsFailed) {
    controller.setArchiveMode(true);
    // True means the load is over: with no package open the first step ends it instead of asking
    // for another.
    EXPECT_TRUE(controller.loadStepFromArchive(""));
    EXPECT_EQ(controller.getLastError(), "No data archive, file may be corrupted. Code=2");
    EXPECT_EQ(controller.getLoadingProgress(), 100);
}

} // namespace
