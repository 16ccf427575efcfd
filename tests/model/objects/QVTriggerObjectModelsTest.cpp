/*
 * Checks the starting values of a gatekeeper and a teleport and what becomes of their collision
 * boxes when they are cloned. Both start with a box of size 60, compared corner by corner through
 * the helpers from OwnBox.h. They differ in cloning: the gatekeeper's clone gets a new shape,
 * while the teleport's clone points to the same one.
 */
#include "model/objects/QVModelObjectGatekeeper.h"
#include "model/objects/QVModelObjectTeleport.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "OwnBox.h"

#include <gmock/gmock.h>

using cocos2d::CCSize;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

using QVTriggerObjectModelsTest = ModelTest;

TEST_F(QVTriggerObjectModelsTest, AGatekeeperLetsOneThroughAndItsCloneHasABoxOfItsOwn) {
    const auto gatekeeper = QVModelObjectGatekeeper::create();
    EXPECT_EQ(gatekeeper->name(), "Gatekeeper");
    // Only the last attribute is compared, so those ahead of it may change without failing this
    // test.
    EXPECT_EQ(attributeLine(*gatekeeper).back(), "QVAttributeFloat Passed Amount");
    EXPECT_EQ(gatekeeper->getPassedAmount(), 1);
    EXPECT_THAT(cornersOf(*gatekeeper), ElementsAreArray(boxOf(60)));
    EXPECT_TRUE(gatekeeper->getSize(0).equals(CCSize(60, 60)));

    const auto clone = castModel<QVModelObjectGatekeeper>(gatekeeper->clone(false, false));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getPassedAmount(), 1);
    // The pointers must differ while the corners below are equal: a copy, not a shared shape.
    EXPECT_NE(clone->getCollisionShape(), gatekeeper->getCollisionShape());
    EXPECT_THAT(cornersOf(*clone), ElementsAreArray(boxOf(60)));
}

TEST_F(QVTriggerObjectModelsTest, ATeleportDeletesItsInputOnceAndItsClonesShareItsBox) {
    const auto teleport = QVModelObjectTeleport::create();
    EXPECT_EQ(teleport->name(), "Portal");
    const std::vector<std::string> line = attributeLine(*teleport);
    // Needs at least five entries; the order of the last five counts.
    EXPECT_THAT(std::vector<std::string>(line.end() - 5, line.end()),
                ElementsAre("QVAttributeFloat Group ID", "QVAttributeBool Delete Input Object",
                            "QVAttributeBool Single Use", "QVAttributeBool Exit Only", "QVAttributeFloat Search Radius"));
    EXPECT_EQ(teleport->getGroupId(), 0);
    EXPECT_TRUE(teleport->isDeleteInputObject());
    EXPECT_TRUE(teleport->isSingleUse());
    EXPECT_FALSE(teleport->isExitOnly());
    EXPECT_EQ(teleport->getSearchRadius(), 600);
    EXPECT_FALSE(teleport->getAsset());
    EXPECT_THAT(cornersOf(*teleport), ElementsAreArray(boxOf(60)));
    EXPECT_TRUE(teleport->getSize(0).equals(CCSize(60, 60)));

    // Moves the group away from its default of 0, so that the 3 read from the clone can only have
    // been copied.
    teleport->attribute<QVAttributeFloat>("Group ID")->setValue(3);
    const auto clone = castModel<QVModelObjectTeleport>(teleport->clone(false, false));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getGroupId(), 3);
    // Compares pointers, not corners. A change to the shape through one teleport is therefore seen
    // by its clones.
    EXPECT_EQ(clone->getCollisionShape(), teleport->getCollisionShape());
}

} // namespace
