#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "player/QVPInputController.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "support/model/ModelTest.h"
#include "support/world/WorldHarness.h"

#include <gtest/gtest.h>

namespace {

// The start section is the world's only section, so it is picked again and
// again ahead of a world that scrolls 20 points per frame.
class QVPScreenSceneSectionsStartCharactersTest : public ModelTest {
protected:
    QVPScreenSceneSectionsStartCharactersTest() {
        for (const char* name : {"Game Speed Min", "Game Speed Max"}) {
            harness.worldModel()->attribute<QVAttributeFloat>(name)->setValue(300, true);
        }
        harness.addPlatform(start, cocos2d::CCPoint(250, 100), cocos2d::CCSize(500, 40));
        harness.addCharacter(start, cocos2d::CCPoint(250, 300));
    }

    size_t characters() const { return harness.objectsOfType(QVPObject::kTypeCharacter).size(); }
    unsigned controlled() const { return harness.world()->getInputController()->getCharacters()->count(); }

    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 500);
};

TEST_F(QVPScreenSceneSectionsStartCharactersTest, TheStartSectionBringsItsCharactersOncePerRun) {
    ASSERT_TRUE(harness.enter());
    // The fill ahead already queued copies of the start section.
    EXPECT_GT(harness.world()->getQueuedEndDistance(), 1000);
    EXPECT_EQ(characters(), 1u);
    EXPECT_EQ(controlled(), 1u);
    harness.tick(120);
    EXPECT_LT(harness.camera()->getPositionX(), -1000);
    EXPECT_EQ(characters(), 1u);
    EXPECT_EQ(controlled(), 1u);
    harness.world()->resetWorld();
    EXPECT_EQ(characters(), 1u);
    EXPECT_EQ(controlled(), 1u);
}

}  // namespace
