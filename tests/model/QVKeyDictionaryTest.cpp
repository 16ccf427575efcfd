/*
 * Checks the two-way table between key names and ids, with its fallback to a few built-in ids.
 * findKeyId reads leniently: it asks the installed table, then the built-in ids, and answers
 * NoKeyId when both fail. keyId is strict and throws for a name the table lacks, even one with a
 * built-in id. The table is static state shared by the whole process, so each test installs what
 * it needs and the fixture clears it afterwards.
 */
#include "model/QVKeyConstant.h"
#include "model/QVKeyDictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class QVKeyDictionaryTest : public testing::Test {
protected:
    // Without this, a table installed by one test would still answer in the next.
    void TearDown() override { QVKeyDictionary::clear(); }
};

TEST_F(QVKeyDictionaryTest, BuiltInIdsServeReadersWhileNoTableIsInstalled) {
    QVKeyDictionary::clear();
    EXPECT_EQ(QVKeyDictionary::findKeyId("id"), 42u);
    EXPECT_EQ(QVKeyDictionary::findKeyId("Class Name"), 33u);
    EXPECT_EQ(QVKeyDictionary::findKeyId("value"), 10u);
    EXPECT_EQ(QVKeyDictionary::findKeyId("User ID"), 50u);
    // "Name" has no built-in id, so the lookup gives 0xFFFFFFFF, the value that stands for no id.
    EXPECT_EQ(QVKeyDictionary::findKeyId("Name"), 0xFFFFFFFFu);
    for (const char* name : {"id", "Class Name", "value", "User ID", "Name"}) {
        try {
            QVKeyDictionary::keyId(name);
            ADD_FAILURE() << name << " got an id for writing";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "A key is not present");
        }
    }
}

TEST_F(QVKeyDictionaryTest, BuiltInIdTakenByAnotherNameGivesNoId) {
    // "Speed" takes 42, the built-in id of "id". Answering 42 for both names would make them
    // indistinguishable, so "id" gets none. "value" keeps its built-in 10 because nothing in the
    // table claims it.
    QVKeyDictionary::setKeys({{"Speed", 42}, {"Class Name", 3}});
    EXPECT_EQ(QVKeyDictionary::findKeyId("id"), QVKeyDictionary::NoKeyId);
    EXPECT_EQ(QVKeyDictionary::findKeyId("Speed"), 42u);
    EXPECT_EQ(QVKeyDictionary::findKeyId("Class Name"), 3u);
    EXPECT_EQ(QVKeyDictionary::findKeyId("value"), 10u);
}

TEST_F(QVKeyDictionaryTest, TableEntryWinsOverBuiltInId) {
    QVKeyDictionary::setKeys({{"id", 7}});
    EXPECT_EQ(QVKeyDictionary::findKeyId("id"), 7u);
    EXPECT_EQ(QVKeyDictionary::keyId("id"), 7u);
}

TEST_F(QVKeyDictionaryTest, InstallingReplacesBothDirections) {
    QVKeyDictionary::setKeys({{"Health", 1}, {"Lives", 2}});
    // Id 2 passes from "Lives" to "Speed", and id 1 and "Health" vanish from both directions. The
    // two failures differ: an unknown id throws out_of_range, an unknown name runtime_error.
    QVKeyDictionary::setKeys({{"Speed", 2}});
    EXPECT_EQ(QVKeyDictionary::keyName(2), "Speed");
    EXPECT_THROW(QVKeyDictionary::keyName(1), std::out_of_range);
    EXPECT_THROW(QVKeyDictionary::keyId("Health"), std::runtime_error);
}

TEST_F(QVKeyDictionaryTest, ClearForgetsTableCollectedNamesAndCollectingMode) {
    QVKeyDictionary::setKeys({{"Health", 1}});
    QVKeyDictionary::registerKey("Health");
    // Registering a name again adds nothing, so three calls leave two names.
    QVKeyDictionary::registerKey("Health");
    QVKeyDictionary::registerKey("Lives");
    QVKeyDictionary::setCollectingKeys(true);
    EXPECT_EQ(QVKeyDictionary::registeredKeys().size(), 2u);

    QVKeyDictionary::clear();
    EXPECT_FALSE(QVKeyDictionary::isCollectingKeys());
    EXPECT_TRUE(QVKeyDictionary::registeredKeys().empty());
    EXPECT_EQ(QVKeyDictionary::findKeyId("Health"), QVKeyDictionary::NoKeyId);
}

}  // namespace

namespace {

// A key constant answers as the dictionary does, and again after the table changes.
TEST_F(QVKeyDictionaryTest, AKeyConstantFollowsTheInstalledTable) {
    static const QVKeyConstant speed{"Speed"};
    QVKeyDictionary::setKeys({{"Speed", 42}});
    EXPECT_EQ(speed.keyId(), 42u);
    EXPECT_EQ(speed.keyId(), 42u);
    // The constant has already answered 42; it must not hold on to that id once another table is
    // installed.
    QVKeyDictionary::setKeys({{"Speed", 7}});
    EXPECT_EQ(speed.keyId(), 7u);
    QVKeyDictionary::clear();
    EXPECT_EQ(speed.keyId(), QVKeyDictionary::NoKeyId);
}

} // namespace
