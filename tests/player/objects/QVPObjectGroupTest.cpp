/*
 * Tests how a group layer gives its members their depths in the world layer. A test sets the sort
 * attributes, places units whose models are children of the group's model, creates a group and
 * calls update once, then compares the z orders in the order of placing. The group model and the
 * world layer are shared by all groups of a test, so members placed earlier still count for a
 * group created later.
 */
#include "player/objects/QVPObjectGroup.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeString.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectAssetUnit.h"
#include "model/objects/QVModelObjectGroup.h"
#include "player/QVPInputController.h"
#include "player/objects/ObjectFixture.h"
#include "player/objects/QVPObjectAssetUnit.h"
#include "player/world/QVPGameFieldCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A group layer in a world layer of its own; members are units of the
// group's child models.
class QVPObjectGroupTest : public ObjectFixture {
protected:
    QVPObjectGroupTest() {
        // Holds the layer for the whole test, since cocos2d objects made by create are
        // autoreleased; TearDown gives this reference back.
        layer->retain();
        model->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(true, true);
    }
    void TearDown() override {
        // Takes units and groups out of the layer before the layer is released and the shared
        // controller is destroyed.
        layer->removeAllChildrenWithCleanup(true);
        layer->release();
        QVPInputController::destroyInstance();
        ObjectFixture::TearDown();
    }

    // Empty strings are meaningful input here. With an empty order, "gAxisX" gives the lowest
    // depth to the largest x, while an empty direction gives it to the smallest x among members at
    // the same y.
    void sortBy(const std::string& direction, const std::string& order) {
        model->attribute<QVAttributeStringList>("Sort Direction")->setValue(direction, true);
        model->attribute<QVAttributeStringList>("Sort Order")->setValue(order, true);
    }
    // A unit in the world layer at that depth; a member when the group holds its model.
    QVPObject* place(const CCPoint& at, int z, bool member = true) {
        const auto unitModel = QVModelObjectAssetUnit::create();
        unitModel->setAsset(asset);
        unitModel->setPosition(at);
        // Membership goes by the model: without this the unit stands in the same world layer but
        // the group leaves its depth alone.
        if (member) model->addChild(unitModel);
        QVPObject* unit = QVPObjectAssetUnit::create(unitModel);
        layer->addChild(unit, z);
        return unit;
    }
    // Each call adds one more group to the world layer, and only the one returned is updated by
    // the test.
    QVPObjectGroup* group() { return QVPObjectGroup::createInWorld(model, layer); }
    static std::vector<int> zOrders(const std::vector<QVPObject*>& objects) {
        std::vector<int> z;
        for (const QVPObject* object : objects) z.push_back(object->getZOrder());
        return z;
    }

    QVPGameFieldCamera* layer = QVPGameFieldCamera::create();
    std::shared_ptr<QVModelObjectGroup> model = QVModelObjectGroup::create();
    std::shared_ptr<QVModelAssetObstacle> asset = obstacle(true);
};

TEST_F(QVPObjectGroupTest, IsMadeInTheWorldLayerForGroupModelsOnly) {
    model->setZDepth(7);
    QVPObjectGroup* made = group();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), layer);
    EXPECT_EQ(made->getZOrder(), 7);
    EXPECT_EQ(made->getWorldLayer(), layer);
    EXPECT_EQ(made->getTypeFlags(), QVPObject::kTypeGroup);
    // A model that is not a group gives null instead of a group.
    EXPECT_EQ(QVPObjectGroup::createInWorld(QVModelObjectAssetUnit::create(), layer), nullptr);
}

TEST_F(QVPObjectGroupTest, MembersTakeRisingDepthsFromTheLowestUpTo10000) {
    sortBy("", "");
    const std::vector<QVPObject*> high = {place({300, 0}, 20000), place({100, 0}, 10000), place({200, 0}, 12000)};
    QVPObject* outsider = place({0, 0}, 15000, false);
    group()->update(0);
    // Depths count up from the lowest one among the members, here 10000, in the order of x: 100,
    // 200, 300. The outsider at 15000 neither takes part nor moves.
    EXPECT_EQ(zOrders(high), (std::vector<int>{10002, 10000, 10001}));
    EXPECT_EQ(outsider->getZOrder(), 15000);

    // The new member lowers the start to 5, and all four are numbered again: x = 100, 150, 200 and
    // 300 get 5, 6, 7 and 8.
    QVPObject* low = place({150, 0}, 5);
    group()->update(0);
    EXPECT_EQ(zOrders(high), (std::vector<int>{8, 5, 7}));
    EXPECT_EQ(low->getZOrder(), 6);
}

TEST_F(QVPObjectGroupTest, SortsAlongItsAxisInItsOrder) {
    struct Case {
        const char* direction;
        const char* order;
        std::vector<int> z;
    };
    // Members at (100, 300), (300, 100) and (200, 200).
    const Case cases[] = {
        {"gAxisX", "gSortAsc", {0, 2, 1}},
        {"gAxisX", "", {2, 0, 1}},
        {"gAxisY", "gSortAsc", {2, 0, 1}},
        {"", "kDescending", {0, 2, 1}},
    };
    for (const Case& c : cases) {
        sortBy(c.direction, c.order);
        const std::vector<QVPObject*> members = {place({100, 300}, 0), place({300, 100}, 0), place({200, 200}, 0)};
        group()->update(0);
        EXPECT_EQ(zOrders(members), c.z) << c.direction << " " << c.order;
        // Both the units and their models have to go, or the next case would sort the members of
        // this one as well.
        layer->removeAllChildrenWithCleanup(true);
        model->clearChildren();
    }
}

TEST_F(QVPObjectGroupTest, ACharacterIsSortedWhenTheGroupHoldsACharacterModel) {
    sortBy("", "");
    const std::vector<QVPObject*> members = {place({300, 0}, 0), place({100, 0}, 0)};
    // A character's runtime model is a copy, never the group's own.
    QVPObject* character = place({200, 0}, 0, false);
    // A plain unit passes for a character through its type flags alone.
    character->setTypeFlags(QVPObject::kTypeCharacter);
    group()->update(0);
    EXPECT_EQ(character->getZOrder(), 0);

    // This model is not the one the character was made from. Having any character model in the
    // group is enough, and the character at x = 200 then sorts between the members at 100 and 300.
    model->addChild(QVModelObjectAssetCharacter::create());
    group()->update(0);
    EXPECT_EQ(zOrders(members), (std::vector<int>{2, 0}));
    EXPECT_EQ(character->getZOrder(), 1);
}

TEST_F(QVPObjectGroupTest, APositionThatIsNotANumberSortsLowestAndBreaksNothing) {
    sortBy("", "");
    std::vector<QVPObject*> members;
    // Every third position is NaN, which makes 14 of 40. The others repeat values, for example 4
    // for both i = 1 and i = 23, so ties are covered too.
    for (int i = 0; i < 40; ++i) members.push_back(place({i % 3 == 0 ? kNaN : float(i * 37 % 11), 0}, 0));
    group()->update(0);
    std::vector<int> z = zOrders(members);
    // NaN compares false with everything, so a plain "less than" would break the ordering
    // std::sort requires. Ranked lowest, the 14 NaN members fill depths 0 to 13.
    for (size_t i = 0; i < members.size(); i += 3) EXPECT_LT(z[i], 14) << i;
    std::sort(z.begin(), z.end());
    // Each depth from 0 to 39 occurs exactly once, so equal positions still get different depths.
    for (size_t i = 0; i < z.size(); ++i) EXPECT_EQ(z[i], int(i));
}

TEST_F(QVPObjectGroupTest, DoesNothingWithoutSortingOrMembers) {
    QVPObject* member = place({100, 0}, 3);
    model->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(false, true);
    group()->update(0);
    EXPECT_EQ(member->getZOrder(), 3);
    model->attribute<QVAttributeBool>("Auto Depth Sorting")->setValue(true, true);
    group()->update(0);
    // Sorting is on again, but a single member starts at its own depth and so keeps 3.
    EXPECT_EQ(member->getZOrder(), 3);
    model->clearChildren();
    // This group is made without a world layer and has no members; update must cope with both.
    QVPObjectGroup::create(model)->update(0);
    group()->update(0);
    EXPECT_EQ(member->getZOrder(), 3);
}

}  // namespace
