#include "model/store/QVArchivePassword.h"
#include "QVPackageSecrets.h"
#include "support/QVTestScrambler.h"

#include <gtest/gtest.h>

namespace {

TEST(QVArchivePassword, EightZeroBytesDescrambleToThePasswordTable) {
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

} // namespace
