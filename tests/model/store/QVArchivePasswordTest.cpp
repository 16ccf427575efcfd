/*
 * Turns scrambled password text back into a password, first on its own and then against a package.
 * Known inputs come first: bytes that are zero, text scrambled by the package writer, and text
 * with nothing to decode. The last test closes the loop by encrypting an archive with the
 * descrambled password, opening it from disk and reading its key names back.
 */
#include "model/store/QVArchivePassword.h"
#include "QVPackageSecrets.h"
#include "engine/TemporaryFolder.h"
#include "model/store/QVArchiveReader.h"
#include "model/store/QVKeysPack.h"
#include "packagewriter/QVTestScrambler.h"
#include "packagewriter/QVTestZipBuilder.h"

#include <gtest/gtest.h>

namespace {

TEST(QVArchivePassword, EightZeroBytesDescrambleToThePasswordTable) {
    // The length is given explicitly, so a zero byte in the table would not cut the string short.
    const std::string table(reinterpret_cast<const char*>(kPasswordTable), sizeof kPasswordTable);
    EXPECT_EQ(QVArchivePassword("AAAAAAAAAAA=").text(), table);
}

TEST(QVArchivePassword, DescramblesWhatThePackageBuilderScrambled) {
    for (const std::string password : {"p", "pa", "pas", "secret", "a longer password of 30 bytes"})
        EXPECT_EQ(QVArchivePassword(packagePasswordText(password)).text(), password);
}

TEST(QVArchivePassword, TextThatDecodesToNothingGivesNoPassword) {
    EXPECT_EQ(QVArchivePassword("").text(), "");
    EXPECT_EQ(QVArchivePassword("=").text(), "");
}

TEST(QVArchivePassword, ConfiguredPasswordTextGivesAPassword) {
    EXPECT_FALSE(QVArchivePassword(kPackagePasswordText).text().empty());
}

// A package made with the configured secrets: entries encrypted with the
// password that the configured password text turns into, Keys.pack
// scrambled for the game's "User ID".
TEST(QVArchivePassword, OpensAPackageMadeWithTheConfiguredSecrets) {
    const std::vector<std::string> names = {"id", "Class Name", "value"};
    TemporaryFolder folder;
    const std::vector<unsigned char> archive =
        QVTestZipBuilder()
            .encryption(QVTestZipBuilder::Encryption::Aes256, QVArchivePassword(kPackagePasswordText).text())
            .addFile("Keys.pack", scrambleKeysPack(names, "12345"))
            .bytes();
    QVArchiveReader reader(folder.write("data.pkg", std::string(archive.begin(), archive.end())).string());

    std::vector<unsigned char> bytes;
    const QVArchivePassword password(kPackagePasswordText);
    ASSERT_TRUE(reader.readFile("Keys.pack", bytes, password.text()));
    // The user ID must equal the one given to scrambleKeysPack above. A name's value is its
    // position in names, so "Class Name" gives 1.
    const auto table = readKeysPack(bytes.data(), bytes.size(), "12345");
    EXPECT_EQ(table,
              (std::unordered_map<std::string, std::uint32_t>{{"id", 0}, {"Class Name", 1}, {"value", 2}}));
}

} // namespace
