#include "player/QVPSettingsController.h"

#include "CCUserDefault.h"
#include "engine/ScopedEnvironment.h"
#include "engine/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(QVPSettingsControllerTest, UnlockedCharactersReachTheStoreWithSave) {
    TemporaryFolder folder;
    ScopedEnvironment dataHome("XDG_DATA_HOME", folder.path().string());
    cocos2d::CCUserDefault::setGameName("Settings Test");
    cocos2d::CCUserDefault::purgeSharedUserDefault();

    QVPSettingsController* settings = QVPSettingsController::shared();
    EXPECT_EQ(settings, QVPSettingsController::shared());
    EXPECT_FALSE(settings->isAdsRemoved());
    EXPECT_EQ(settings->getSelectedCharacter(), 0);
    settings->unlockCharacter(3);
    cocos2d::CCUserDefault* store = cocos2d::CCUserDefault::sharedUserDefault();
    EXPECT_EQ(store->getIntegerForKey("QVP_Characters_count"), 0);

    settings->save();
    EXPECT_EQ(store->getIntegerForKey("QVP_Characters_count"), 2);
    EXPECT_EQ(store->getStringForKey("QVP_Character_0"), "0:1");
    EXPECT_EQ(store->getStringForKey("QVP_Character_1"), "3:1");
    EXPECT_TRUE(cocos2d::CCUserDefault::isXMLFileExist());
    cocos2d::CCUserDefault::purgeSharedUserDefault();
}

}  // namespace
