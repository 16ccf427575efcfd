/*
 * Feeds the game loader packages whose contents are built to exhaust memory or nesting depth, and
 * checks that it fails with a clear message and bounded allocation. Each test starts from a small
 * good package, adds or replaces one file, writes it loose or as an encrypted archive, then opens
 * it and mostly loads it too. Opening reads the key names and loading reads the records, so each
 * kind of bad file is expected to fail at its own stage.
 */
#include "QVAllocationCounter.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/store/QVKeysPack.h"
#include "model/store/QVPackRecordReader.h"
#include "support/PackRecord.h"
#include "packagewriter/QVTestScrambler.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::IsEmpty;

namespace {

const char kUserId[] = "777";
const char kPassword[] = "hostile";
const char kBombPack[] = "QVModelSprite.0.attributes.pack";
const char kOverBudget[] = "A record holds more than 1048576 elements, file may be corrupted. Code=2";
constexpr std::size_t kMiB = std::size_t{1} << 20;

// A sprite record with id 900000 whose "value" is a container (header DD,
// array32, or DF, map32) that declares so many elements, followed by so many
// zero bytes.
std::string bomb(uint8_t header, uint32_t elements, std::size_t zeros) {
    // MessagePack bytes: 83 opens a map of three pairs. Key 42 holds the id as a four-byte number,
    // 000dbba0 = 900000; key 33 holds a 13-character string; key 10 holds the container. The count
    // is written highest byte first. A zero byte is the number 0, so n array elements need n bytes
    // and n map pairs need 2n.
    return packBytes({0x83, 0x2a, 0xce, 0x00, 0x0d, 0xbb, 0xa0, 0x21, 0xad}) + "QVModelSprite" +
           packBytes({0x0a, header, uint8_t(elements >> 24), uint8_t(elements >> 16), uint8_t(elements >> 8),
                      uint8_t(elements)}) +
           std::string(zeros, '\0');
}

// A screen record whose "value" is nested so many arrays deep.
std::string nested(int depth) {
    std::string value = mpUInt(1);
    // 91 is an array of one element, put in front each time, so a depth of 2 gives 91 91 01. The
    // record's own map is one more level around these arrays.
    for (int level = 0; level < depth; ++level) {
        value = packBytes({0x91}) + value;
    }
    return mpMap({{42, mpUInt(9)}, {33, mpString("QVModelScreen")}, {10, value}});
}

class QVHostilePackageTest : public PackageTest {
protected:
    // Builds the good package from real models. The controller is reset before, so that older
    // models do not mix in, and after, so that what a test later finds there comes from the load.
    // The "User ID" must match the one the package was made with.
    QVTestGamePackage game() {
        controller.reset();
        QVTestGamePackage package(kUserId);
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
        settings->attribute<QVAttributeString>("Application Name")->setValue("Hostile", true);
        auto screen = QVModelScreen::create();
        screen->setName("Before");
        package.addPacks("QVModelGeneralSettings.0", {settings}).addPacks("QVModelScreen.0", {screen});
        controller.reset();
        return package;
    }

    // Returns the text to hand to open and loadAll: the scrambled password for an archive, or ""
    // for loose files.
    std::string write(const QVTestGamePackage& package, bool archive) {
        if (!archive) {
            writeLoose(package);
            return "";
        }
        QVTestZipBuilder zip;
        zip.compression(QVTestZipBuilder::Compression::Deflated)
            .encryption(QVTestZipBuilder::Encryption::Aes256, kPassword);
        writeArchive(zipOf(package, zip));
        return packagePasswordText(kPassword);
    }
};

// Each game opens, and its load ends as failed with the message, holding no
// more than a few times the bytes of the largest entry it reads.
TEST_F(QVHostilePackageTest, AHostileRecordFailsTheLoadWithinBoundedMemory) {
    // 2 M elements exceed the limit of 1048576, and 1 M map pairs do so because keys and values
    // both count. The third claims far more than its 64 bytes can hold, and the expected message
    // is the one about missing bytes, not the one about the limit.
    const struct {
        const char* what;
        std::string pack;
        const char* message;
    } cases[] = {
        {"an array32 of 2 M zero bytes", bomb(0xdd, 2 * kMiB, 2 * kMiB), kOverBudget},
        {"a map32 of 1 M pairs of zero bytes", bomb(0xdf, kMiB, 2 * kMiB), kOverBudget},
        {"an array32 claiming 2^32 - 1 elements", bomb(0xdd, 0xffffffffu, 64), "insufficient bytes"},
        {"arrays nested 65 deep", nested(64), "depth size overflow"},
    };
    for (const bool archive : {false, true}) {
        for (const auto& hostile : cases) {
            SCOPED_TRACE(std::string(hostile.what) + (archive ? " in a deflated, encrypted entry" : " as a file"));
            // Clears the files of the previous case, so that loose files cannot stand in for
            // entries of the archive or the other way round.
            std::filesystem::remove_all(folder.path() / "data");
            const std::string passwordText = write(game().addFile(kBombPack, hostile.pack), archive);
            ASSERT_EQ(open(passwordText), QVModelController::kLoaded) << controller.getLastError();
            std::size_t peak = 0;
            {
                // The inner block limits the count to the load itself; building the package is
                // left out. The peak is read before the counter goes.
                const QVAllocationCounter counter;
                loadAll(passwordText);
                peak = counter.peakBytes();
            }
            EXPECT_EQ(controller.getLastError(), hostile.message);
            EXPECT_EQ(controller.getLoadingProgress(), 100);
            EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Hostile");
            // The first pack is 28 bytes of header and 2 MiB of zeros, so its bound is about 10
            // MiB. The pack with the false count is 92 bytes, which leaves little more than the
            // fixed 4 MiB.
            EXPECT_LT(peak, 3 * hostile.pack.size() + 4 * kMiB);
            controller.closeArchive();
        }
    }
}

TEST_F(QVHostilePackageTest, ARecordJustWithinTheBudgetLoads) {
    // The record's map takes six elements itself, three keys and three values, so array and map
    // together land exactly on the limit.
    const uint32_t elements = QVPackRecordReader::kMaxElements - 6;
    writeLoose(game().addFile(kBombPack, bomb(0xdd, elements, elements)));
    ASSERT_EQ(open(), QVModelController::kLoaded);
    EXPECT_LT(loadAll(), kStepLimit);
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    EXPECT_NE(controller.getModel(900000), nullptr);
}

// Over either bound the opening fails before the names are read; the
// table is then never built.
TEST_F(QVHostilePackageTest, AKeysPackOverTheBoundFailsTheOpening) {
    std::vector<std::string> tooManyNames;
    // The loop includes kMaxKeyNames itself and so makes one name too many.
    for (std::size_t n = 0; n <= kMaxKeyNames; ++n) {
        tooManyNames.push_back("k" + std::to_string(n));
    }
    const std::vector<unsigned char> manyNames = scrambleKeysPack(tooManyNames, kUserId);
    const struct {
        const char* what;
        std::string keys;
    } cases[] = {
        {"one byte over the size bound", std::string(kMaxKeysPackBytes + 1, 'k')},
        {"one name over the count bound", std::string(manyNames.begin(), manyNames.end())},
    };
    for (const auto& hostile : cases) {
        SCOPED_TRACE(hostile.what);
        writeLoose(game().replaceFile("Keys.pack", hostile.keys));
        std::size_t peak = 0;
        {
            const QVAllocationCounter counter;
            EXPECT_EQ(open(), QVModelController::kFailed);
            peak = counter.peakBytes();
        }
        EXPECT_EQ(controller.getLastError(), "Failed to load keys");
        EXPECT_FALSE(QVKeyDictionary::hasKeys());
        EXPECT_LT(peak, 3 * hostile.keys.size() + 2 * kMiB);
    }
}

// A load after an opening that installed no key table reads nothing: its
// first step ends it as failed, in both modes.
TEST_F(QVHostilePackageTest, ALoadWithoutAKeyTableFailsAtItsFirstStep) {
    // The four rows pair a missing and an empty Keys.pack with loose files and with an archive.
    const struct {
        const char* what;
        bool dropKeys;
        bool archive;
    } cases[] = {
        {"no Keys.pack, loose", true, false},
        {"an empty Keys.pack, loose", false, false},
        {"no Keys.pack, in the package", true, true},
        {"an empty Keys.pack, in the package", false, true},
    };
    for (const auto& opening : cases) {
        SCOPED_TRACE(opening.what);
        std::filesystem::remove_all(folder.path() / "data");
        QVTestGamePackage package = game();
        if (opening.dropKeys) {
            package.dropFile("Keys.pack");
        } else {
            package.replaceFile("Keys.pack", "");
        }
        const std::string passwordText = write(package, opening.archive);
        EXPECT_NE(open(passwordText), QVModelController::kLoaded);
        EXPECT_EQ(controller.getLastError(), "Failed to load keys");
        // Wipes the error left by the opening. The same message further down must therefore come
        // from the load.
        controller.reset();
        EXPECT_THAT(controller.getLastError(), IsEmpty());
        // loadAll returns the number of steps it took, so 1 means that the load gave up before
        // reading a record. Progress still ends at 100, so a caller waiting for that value does
        // not wait forever.
        EXPECT_EQ(loadAll(passwordText), 1);
        EXPECT_EQ(controller.getLastError(), "Failed to load keys");
        EXPECT_EQ(controller.getLoadingProgress(), 100);
        EXPECT_THAT(controller.getModels<QVModelGeneralSettings>(), IsEmpty());
        EXPECT_THAT(controller.getModels<QVModelScreen>(), IsEmpty());
        controller.closeArchive();
    }
}

} // namespace
