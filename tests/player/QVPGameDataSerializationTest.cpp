/*
 * Writes a bundle of four typed entry lists into user defaults that live in a temporary folder,
 * then reads the values back through the typed getters.
 */
#include "player/QVPGameDataSerialization.h"

#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(QVPGameDataSerializationTest, EveryEntryIsWrittenUnderThePrefixTextsFirstAndBooleansLast) {
    TemporaryFolder folder;
    ScopedEnvironment dataHome("XDG_DATA_HOME", folder.path().string());
    cocos2d::CCUserDefault::setGameName("Bundle Test");
    // Purged after the folder and the name are set, so the next access builds the store from them.
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    const QVPGameDataSerialization bundle({{"name", "text"}, {"same", "text"}},
                                          {{"speed", 0.25f}, {"same", 1.5f}}, {{"count", -3}, {"same", 2}},
                                          {{"flag", true}, {"same", true}});
    bundle.writeToUserDefault(*cocos2d::CCUserDefault::sharedUserDefault(), "p_");
    cocos2d::CCUserDefault& store = *cocos2d::CCUserDefault::sharedUserDefault();
    EXPECT_EQ(store.getStringForKey("p_name"), "text");
    EXPECT_EQ(store.getFloatForKey("p_speed"), 0.25f);
    EXPECT_EQ(store.getIntegerForKey("p_count"), -3);
    EXPECT_TRUE(store.getBoolForKey("p_flag"));
    // All four lists hold this key, and the boolean is written last, so its text replaces "text",
    // 1.5 and 2.
    EXPECT_EQ(store.getStringForKey("p_same"), "true");
    EXPECT_EQ(store.getStringForKey("name"), "");
    // Writing only changes the store in memory; saving it is left to the caller.
    EXPECT_FALSE(cocos2d::CCUserDefault::isXMLFileExist());
    cocos2d::CCUserDefault::purgeSharedUserDefault();
}

} // namespace
