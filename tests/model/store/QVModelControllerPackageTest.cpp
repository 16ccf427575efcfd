/*
 * Builds one small game, writes it as a data folder or a zip package, opens and loads it, and
 * compares what the controller then holds. makeGame creates the models, packs them and resets the
 * controller, so that what a test finds afterwards came from reading the files. stored() turns the
 * result into text lines, which lets a folder load be compared directly with loads from
 * differently encrypted and compressed packages. The broken cases change the game or the archive
 * bytes first and expect a message from opening or from the load after it.
 */
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "packagewriter/QVTestScrambler.h"
#include "support/PackRecord.h"
#include "support/model/PackageTest.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using Compression = QVTestZipBuilder::Compression;
using Encryption = QVTestZipBuilder::Encryption;
using Bytes = std::vector<unsigned char>;

namespace {

const char kUserId[] = "12345";
const char kPassword[] = "game password";
// Compared as a C string later on, so it must not contain a zero byte. The hex escape ends before
// P, which is no hex digit.
const char kImage[] = "\x89PNG image bytes";

// A small game: the settings, a font, a start screen with a label and a
// loading bar, a second screen in pack 1, an image and a note beside them.
class QVModelControllerPackageTest : public PackageTest {
protected:
    QVModelControllerPackageTest() : game(makeGame()) {}

    QVTestGamePackage makeGame() {
        controller.reset();
        QVTestGamePackage package(kUserId);
        auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue(kUserId, true);
        settings->attribute<QVAttributeString>("Application Name")->setValue("Jumper", true);
        settings->attribute<QVAttributeUInt>("Last ID")->setValue(40, true);
        const QVModel::Pointer font = named(StandInFont::create(), "Title Font");
        const QVModel::Pointer label = named(StandInLabel::create(), "Score");
        const QVModel::Pointer bar = named(StandInLoadingBar::create(), "Progress");
        const QVModel::Pointer start = named(QVModelScreen::create(), "Start");
        start->addChild(label, true);
        start->addChild(bar, true);
        const QVModel::Pointer options = named(QVModelScreen::create(), "Options");
        options->addChild(label, true);
        package.addPacks("QVModelFont.0", {font})
            .addDirectory("images/")
            .addFile("images/QVModelSprite_7.png", kImage)
            .addFile("notes.attributes.txt", "not a pack")
            .addPacks("QVModelScreen.0", {start})
            .addPacks("QVModelObjectLabel.0", {label})
            .addPacks("QVModelScreen.1", {options})
            .addPacks("QVModelObjectLoadingBar.0", {bar})
            .addPacks("QVModelGeneralSettings.0", {settings});
        // The tests index this order: 2 is the label, 3 the bar, 4 the start screen, and the last
        // is the options screen, which opening leaves unread.
        ids = {settings->id(), font->id(), label->id(), bar->id(), start->id(), options->id()};
        controller.reset();
        return package;
    }

    static QVModel::Pointer named(const QVModel::Pointer& model, const std::string& name) {
        model->setName(name);
        return model;
    }

    // What the store holds of the game, one line per model.
    std::vector<std::string> stored() const {
        std::vector<std::string> lines;
        for (uint32_t id : ids) {
            const QVModel::Pointer model = controller.getModel(id);
            std::string line =
                std::to_string(id) + (model ? " " + model->className() + " " + model->name() : " -");
            // A missing model gives just its id and a dash; a stored one gives its class, name and
            // child ids, as in "5 QVModelScreen Start 3 4".
            for (const QVModel::Pointer& child : model ? model->children() : QVModel::List()) {
                line += " " + std::to_string(child->id());
            }
            lines.push_back(line);
        }
        return lines;
    }

    std::string zippedGame(Encryption encryption, Compression compression) const {
        QVTestZipBuilder zip;
        zip.compression(compression);
        if (encryption != Encryption::None) {
            zip.encryption(encryption, kPassword);
        }
        const Bytes bytes = zipOf(game, zip);
        return std::string(bytes.begin(), bytes.end());
    }

    // Must stay declared above game: members are built in the order of declaration, and building
    // game runs makeGame, which assigns ids.
    std::vector<uint32_t> ids; // of the game's models, set by makeGame
    QVTestGamePackage game;
};

// Opening reads more than the key table: the settings, the font, and the start screen with the
// label and bar it links to. The options screen is in screen pack 1 and stays absent until the
// load.
TEST_F(QVModelControllerPackageTest, OpeningReadsTheKeysAndTheLoadingScreensPacks) {
    writeLoose(game);
    ASSERT_EQ(open(), QVModelController::kLoaded);
    EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Jumper");
    const std::string label = std::to_string(ids[2]);
    const std::string bar = std::to_string(ids[3]);
    EXPECT_THAT(stored(),
                ElementsAre(StartsWith(std::to_string(ids[0]) + " QVModelGeneralSettings"),
                            std::to_string(ids[1]) + " QVModelFont Title Font",
                            label + " QVModelObjectLabel Score", bar + " QVModelObjectLoadingBar Progress",
                            std::to_string(ids[4]) + " QVModelScreen Start " + label + " " + bar,
                            std::to_string(ids[5]) + " -"));
    EXPECT_EQ(QVKeyDictionary::keyName(QVKeyDictionary::findKeyId("Application Name")), "Application Name");
}

TEST_F(QVModelControllerPackageTest, TheGameLoadsAlikeFromTheFolderAndFromThePackage) {
    writeLoose(game);
    ASSERT_EQ(open(), QVModelController::kLoaded);
    EXPECT_LT(loadAll(), kStepLimit);
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    const std::vector<std::string> loose = stored();
    // Checks the folder result itself, since the package loads below are measured against it.
    EXPECT_THAT(loose.back(), std::to_string(ids[5]) + " QVModelScreen Options " + std::to_string(ids[2]));
    EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Jumper");
    // With the loose files gone, the models can come from data.pkg alone.
    std::filesystem::remove_all(folder.path() / "data");

    const struct {
        Encryption encryption;
        Compression compression;
    } packages[] = {{Encryption::None, Compression::Stored},
                    {Encryption::None, Compression::Deflated},
                    {Encryption::Traditional, Compression::Deflated},
                    {Encryption::Aes256, Compression::Stored},
                    {Encryption::Aes256, Compression::Deflated}};
    for (const auto& package : packages) {
        SCOPED_TRACE(static_cast<int>(package.encryption) * 10 + static_cast<int>(package.compression));
        folder.write("data/data.pkg", zippedGame(package.encryption, package.compression));
        // The unencrypted packages get the password text too and must load in spite of it.
        const std::string passwordText = packagePasswordText(kPassword);
        ASSERT_EQ(open(passwordText), QVModelController::kLoaded) << controller.getLastError();
        EXPECT_LT(loadAll(passwordText), kStepLimit);
        EXPECT_THAT(controller.getLastError(), IsEmpty());
        EXPECT_EQ(stored(), loose);
        EXPECT_EQ(QVModelGeneralSettings::shared()->getApplicationName(), "Jumper");
        unsigned long size = 0;
        // The image lies inside the open package, yet is read by its path through the file
        // utility. The caller owns the returned array, hence the array form of unique_ptr.
        const std::unique_ptr<unsigned char[]> image(cocos2d::CCFileUtils::sharedFileUtils()->getFileData(
            "data/images/QVModelSprite_7.png", "rb", &size));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.get()), size), kImage);
        // Comes after the image read, which needs the package open, and before the next turn
        // writes a new data.pkg.
        controller.closeArchive();
    }
}

// makeGame adds the settings pack last, so reading it first shows that the walk does not simply
// follow the order of the package.
TEST_F(QVModelControllerPackageTest, TheArchiveWalkReadsTheSettingsFirstAndOnlyPacks) {
    folder.write("data/data.pkg", zippedGame(Encryption::None, Compression::Deflated));
    ASSERT_EQ(open(), QVModelController::kLoaded);
    controller.reset();
    // Starts after the open, which reads packs too, so the log covers the walk alone.
    testing::internal::CaptureStderr();
    std::vector<int> progress;
    // The step that finishes is not recorded, which is why one is added to the size below: 11
    // entries and the last step make 12.
    while (!controller.loadStepFromArchive("") && progress.size() < kStepLimit) {
        progress.push_back(controller.getLoadingProgress());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(controller.getLastError(), IsEmpty());
    EXPECT_EQ(progress.size() + 1, 12u); // six packs in each pass
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.back(), 100);
    EXPECT_EQ(controller.getLoadingProgress(), 100);
    const std::string settings = "QVModelGeneralSettings.0.attributes.pack";
    const std::string first = "for class from archive file: ";
    const size_t firstRead = log.find(first) + first.size();
    EXPECT_EQ(log.substr(firstRead, settings.size()), settings);
    // The settings are not read a second time when their own place in the package comes up; their
    // connections pack has another name and does not match.
    EXPECT_EQ(log.find(settings, firstRead + settings.size()), std::string::npos);
    EXPECT_EQ(log.find("QVModelSprite_7"), std::string::npos);
    EXPECT_EQ(log.find("notes"), std::string::npos);
}

TEST_F(QVModelControllerPackageTest, WithoutAKeyTableNothingIsRead) {
    writeLoose(game.dropFile("Keys.pack"));
    // Put in before the open, to show that a failed open leaves the current key table alone.
    QVKeyDictionary::setKeys({{"kept", 1}});
    EXPECT_EQ(open(), QVModelController::kMissing);
    EXPECT_EQ(controller.getLastError(), "Failed to load keys");
    EXPECT_THAT(stored(), ElementsAre(HasSubstr("-"), HasSubstr("-"), HasSubstr("-"), HasSubstr("-"),
                                      HasSubstr("-"), HasSubstr("-")));
    EXPECT_EQ(QVKeyDictionary::findKeyId("kept"), 1u);
}

std::uint32_t readLe32(const Bytes& bytes, std::size_t offset) {
    // The top byte is widened first, because a byte of 0x80 or more shifted by 24 does not fit in
    // an int.
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           std::uint32_t(bytes[offset + 3]) << 24;
}

void writeLe32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// Keys.pack is the first entry: its data follows the local header, its name
// and its extra field.
std::size_t keysData(const Bytes& archive) {
    // A zip local header has 30 fixed bytes, with the name length at 26 and the extra field length
    // at 28. For the nine characters of Keys.pack and no extra field the data starts at 39.
    return 30 + (archive[26] | archive[27] << 8) + (archive[28] | archive[29] << 8);
}

// Both size fields of the first entry claim one byte less.
void shortenKeysSize(Bytes& archive) {
    // Offset 22 holds the uncompressed size; the compressed size at 18 stays as it is.
    const std::uint32_t size = readLe32(archive, 22) - 1;
    writeLe32(archive, 22, size);
    const char central[] = "PK\x01\x02";
    // The first central directory record belongs to the first entry and holds the uncompressed
    // size at offset 24. The search takes the first match, so no entry data may contain this
    // signature; central + 4 leaves out the terminating zero.
    const auto at = std::search(archive.begin(), archive.end(), central, central + 4);
    writeLe32(archive, static_cast<std::size_t>(at - archive.begin()) + 24, size);
}

// Each case opens with that result code or fails its load, with the message.
TEST_F(QVModelControllerPackageTest, ABrokenPackageFailsWithAMessage) {
    const std::vector<std::string> names = game.keyNames();
    const auto keyId = [&](const std::string& name) {
        return static_cast<uint32_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    // The user id is right here, so opening fails over the size and not over the user.
    const std::string threeNumberSize =
        mpMap({{42, mpUInt(1)},
               {33, mpString("QVModelGeneralSettings")},
               {50, mpMap({{10, mpString(kUserId)}})},
               {keyId("Design Size"), mpMap({{10, mpArray({mpFloat(1), mpFloat(2), mpFloat(3)})}})}});
    const std::string otherUser = mpMap(
        {{42, mpUInt(1)}, {33, mpString("QVModelGeneralSettings")}, {50, mpMap({{10, mpString("54321")}})}});
    std::vector<std::string> crlfNames;
    for (const std::string& name : names) {
        // Key names are split at the line feed alone, so the carriage return stays part of the
        // name and no key is found under its plain name.
        crlfNames.push_back(name + "\r");
    }
    const Bytes crlfKeys = scrambleKeysPack(crlfNames, kUserId);
    const std::string truncated = mpMap({{42, mpUInt(90)}, {33, mpString("QVModelScreen")}});
    // Opening does not read this pack, so damage to it shows up in the load; the settings and
    // Keys.pack are read while opening and fail there.
    const std::string screen1 = "QVModelScreen.1.attributes.pack";
    const std::string settings0 = "QVModelGeneralSettings.0.attributes.pack";

    const struct {
        const char* what;
        std::function<void(QVTestGamePackage&)> breakGame;
        // Also chooses the form: a function that does nothing still makes the case a package.
        std::function<void(Bytes&)> breakArchive; // null: the game as a data folder
        // When not empty, the package is encrypted with kPassword, and this text is what opening
        // gets.
        const char* passwordText;
        int opened;
        // Part of the message; where it is empty, some message is still required.
        const char* message;
    } cases[] = {
        {"a truncated record", [&](auto& g) { g.replaceFile(screen1, truncated.substr(0, 5)); }, nullptr, "",
         QVModelController::kLoaded, "insufficient bytes"},
        {"byte 0xC1", [&](auto& g) { g.replaceFile(screen1, packBytes({0xc1})); }, nullptr, "",
         QVModelController::kLoaded, "parse error"},
        {"DD FF FF FF FF",
         [&](auto& g) {
             g.replaceFile(screen1, packBytes({0xdd, 0xff, 0xff, 0xff, 0xff}));
         },
         nullptr, "", QVModelController::kLoaded, "insufficient bytes"},
        {"\"id\" as text",
         [&](auto& g) {
             g.replaceFile(screen1, mpMap({{42, mpString("6")}, {33, mpString("QVModelScreen")}}));
         },
         nullptr, "", QVModelController::kLoaded, ""},
        {"a size of three numbers", [&](auto& g) { g.replaceFile(settings0, threeNumberSize); }, nullptr, "",
         QVModelController::kFailed, ""},
        {"a wrong \"User ID\"", [&](auto& g) { g.replaceFile(settings0, otherUser); }, nullptr, "",
         QVModelController::kFailed, "Keys.pack does not name the keys of a record"},
        {"Keys.pack with CRLF lines",
         [&](auto& g) { g.replaceFile("Keys.pack", std::string(crlfKeys.begin(), crlfKeys.end())); }, nullptr,
         "", QVModelController::kFailed, "Keys.pack does not name the keys of a record"},
        {"an empty Keys.pack", [&](auto& g) { g.replaceFile("Keys.pack", ""); }, nullptr, "",
         QVModelController::kFailed, "Failed to load keys"},
        {"no Keys.pack in the package", [&](auto& g) { g.dropFile("Keys.pack"); }, [](Bytes&) {}, "",
         QVModelController::kMissing, "Failed to load keys"},
        {"a wrong password", [](auto&) {}, [](Bytes&) {}, "wrong password", QVModelController::kFailed,
         "Error P17"},
        {"a damaged entry", [](auto&) {}, [](Bytes& a) { a[keysData(a) + readLe32(a, 18) - 1] ^= 0xFF; }, "",
         QVModelController::kFailed, "Bad archive"},
        {"an entry whose declared size lies", [](auto&) {}, shortenKeysSize, "", QVModelController::kFailed,
         "Bad archive"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.what);
        // Files left by the case before must not be there when the next one is opened.
        std::filesystem::remove_all(folder.path() / "data");
        QVTestGamePackage package = makeGame();
        broken.breakGame(package);
        std::string passwordText = packagePasswordText(broken.passwordText);
        if (broken.breakArchive) {
            QVTestZipBuilder zip;
            // Without compression an unencrypted entry holds the bytes of Keys.pack themselves, so
            // the flipped byte damages the content directly.
            zip.compression(Compression::Stored);
            if (*broken.passwordText != '\0') {
                zip.encryption(Encryption::Aes256, kPassword);
            }
            Bytes archive = zipOf(package, zip);
            broken.breakArchive(archive);
            writeArchive(archive);
        } else {
            writeLoose(package);
        }
        const int opened = open(passwordText);
        EXPECT_EQ(opened, broken.opened);
        std::string error = controller.getLastError();
        // A case that opens has to fail in the load instead, so its message is read again
        // afterwards.
        if (opened == QVModelController::kLoaded) {
            EXPECT_LT(loadAll(passwordText), kStepLimit);
            error = controller.getLastError();
        }
        EXPECT_THAT(error, HasSubstr(broken.message));
        EXPECT_THAT(error, Not(IsEmpty()));
        controller.closeArchive();
    }
}

} // namespace
