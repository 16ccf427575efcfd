/*
 * Checks how the controller stores models: their order in the type list, lookup by id, handling of
 * whole subtrees, and the notices it gives. Most tests store a few models, clear the recorded
 * notices, make a change and compare what was recorded. Ids in the expected notices follow the
 * order of the create calls, so that order must stay. The last test leaves the fixture aside and
 * owns its controller, because it has to delete it.
 */
#include "model/QVAttributeAnimation.h"
#include "model/QVAttributeAsset.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/objects/QVModelObjectAssetCharacter.h"

#include "support/model/ModelTest.h"

#include "CCObject.h"
#include "CCPoolManager.h"
#include "engine/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelControllerTest = ModelTest;

TEST_F(QVModelControllerTest, AddPutsAModelAtItsPositionInTheTypeList) {
    // Three models are stored first. Position 2 puts the new one before the third, while 3, 7 and
    // kAppend all end at index 3, so a position past the end means append.
    const struct {
        uint32_t position;
        size_t index;
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {7, 3}, {QVModelController::kAppend, 3}};
    for (const auto& add : cases) {
        controller.reset();
        const QVModel::List three = {TestModelPlain::create(), TestModelPlain::create(), TestModelPlain::create()};
        for (const auto& model : three) {
            controller.addModel(model, QVModelController::kAppend);
        }
        const auto added = TestModelPlain::create();
        controller.addModel(added, add.position);
        EXPECT_EQ(controller.getModels<TestModelPlain>().at(add.index), added) << "position " << add.position;
        EXPECT_EQ(controller.getModel(added->id()), added);
    }
}

TEST_F(QVModelControllerTest, AnIdStoredAlreadyIsNotAddedAgain) {
    const auto stored = TestModelPlain::create();
    const auto twin = TestModelPlain::create();
    controller.addModel(stored, QVModelController::kAppend);
    // The twin is not stored, so it can take the id of the stored model without the controller
    // moving anything.
    twin->setId(stored->id());
    controller.notices.clear();
    controller.addModel(twin, QVModelController::kAppend);
    controller.addModel(nullptr, QVModelController::kAppend);
    EXPECT_EQ(controller.getModel(stored->id()), stored);
    EXPECT_THAT(controller.getModels<TestModelPlain>(), ElementsAre(stored));
    // Neither the twin nor the null model may give a notice, as nothing was stored.
    EXPECT_THAT(controller.notices, IsEmpty());
}

TEST_F(QVModelControllerTest, AddingAParentStoresItsSubtreeDepthFirst) {
    const auto root = TestModelPlain::create();
    const auto left = TestModelPlain::create();
    const auto leftLeaf = TestModelPlain::create();
    const auto right = TestModelPlain::create();
    root->addChild(left);
    left->addChild(leftLeaf);
    root->addChild(right);
    controller.addModel(root, QVModelController::kAppend);
    // A parent comes before its children, and the leaf under the left child comes before the right
    // child. Each model gets its own notice, though only the root was added by hand.
    EXPECT_THAT(controller.notices, ElementsAre("modelAdded 1", "modelAdded 2", "modelAdded 3", "modelAdded 4"));
    EXPECT_THAT(controller.getModels<TestModelPlain>(), ElementsAre(root, left, leftLeaf, right));
    EXPECT_TRUE(controller.isDirty());
}

TEST_F(QVModelControllerTest, RemovalKeepsAChildThatAnotherStoredParentHolds) {
    const auto removed = TestModelPlain::create();
    const auto keeper = TestModelPlain::create();
    const auto shared = TestModelPlain::create();
    const auto own = TestModelPlain::create();
    removed->addChild(shared);
    removed->addChild(own);
    keeper->addChild(shared);
    controller.addModel(removed, QVModelController::kAppend);
    controller.addModel(keeper, QVModelController::kAppend);
    controller.notices.clear();

    controller.removeModel(removed);
    controller.removeModel(removed);
    // The own child, id 4, goes with its parent. The shared child, id 3, stays because the keeper
    // is stored too. The second removal finds nothing and gives no notice.
    EXPECT_THAT(controller.notices, ElementsAre("modelRemoved 1", "modelRemoved 4"));
    // The shared child stands before the keeper because it was stored earlier, with the subtree of
    // the removed model.
    EXPECT_THAT(controller.getModels<TestModelPlain>(), ElementsAre(shared, keeper));
    EXPECT_FALSE(controller.getModel(own->id()));
}

TEST_F(QVModelControllerTest, ChangedIdsMoveOnlyTheStoredModelToAFreeId) {
    const auto stored = TestModelPlain::create();
    const auto other = TestModelPlain::create();
    const auto loose = TestModelPlain::create();
    controller.addModel(stored, QVModelController::kAppend);
    controller.addModel(other, QVModelController::kAppend);
    controller.notices.clear();

    loose->setId(40);
    // Setting the id a model already has is no change and gives no notice.
    stored->setId(stored->id());
    stored->setId(30);
    EXPECT_EQ(controller.getModel(30), stored);
    EXPECT_FALSE(controller.getModel(1));
    EXPECT_FALSE(controller.getModel(40));
    // Id 2 is taken, so the controller keeps both models where they were. Of the four setId calls
    // only the move to 30 gives a notice.
    stored->setId(other->id());
    EXPECT_EQ(controller.getModel(30), stored);
    EXPECT_EQ(controller.getModel(2), other);
    EXPECT_THAT(controller.notices, ElementsAre("modelChanged 30"));
}

TEST_F(QVModelControllerTest, NoticesReachTheStoreOnlyForStoredModels) {
    const auto stored = TestModelShape::create();
    const auto loose = TestModelShape::create();
    controller.addModel(stored, QVModelController::kAppend);
    controller.notices.clear();
    stored->setWidth(20);
    loose->setWidth(20);
    stored->attribute("Width")->notifyChanged(2);
    stored->notifyModelChanged();
    loose->notifyModelChanged();
    EXPECT_THAT(controller.notices, ElementsAre("attributeChanged 1.Width 0", "modelChanged 1"));
}

TEST_F(QVModelControllerTest, ReadFileGivesTheWholeFileOrNull) {
    TemporaryFolder folder;
    const std::string path = folder.write("ads.json", "{\"a\":1}").string();
    uint64_t size = 99;
    // The caller owns the returned array, which the unique_ptr releases with delete[].
    std::unique_ptr<unsigned char[]> missing(controller.readFile(path + ".missing", size));
    EXPECT_EQ(missing, nullptr);
    // A failed read leaves the size argument as it was, so callers must test the pointer and not
    // the size.
    EXPECT_EQ(size, 99u);
    std::unique_ptr<unsigned char[]> data(controller.readFile(path, size));
    ASSERT_NE(data, nullptr);
    // The string is built from the reported size, here 7 bytes, and so does not depend on a zero
    // after the data.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.get()), size), "{\"a\":1}");
}

TEST_F(QVModelControllerTest, ResetEmptiesTheStoreAndRestartsTheIds) {
    const auto model = TestModelPlain::create();
    controller.addModel(model, QVModelController::kAppend);
    controller.reset();
    EXPECT_FALSE(controller.getModel(model->id()));
    EXPECT_THAT(controller.getModelsOfType(TestModelPlain::staticTypeId()), IsEmpty());
    EXPECT_FALSE(controller.isDirty());
    // The first model is still held and still has id 1, yet the next one gets 1 as well. Models
    // kept across a reset can therefore share an id with new ones.
    EXPECT_EQ(TestModelPlain::create()->id(), 1u);
}

TEST_F(QVModelControllerTest, ResetDrainsTheAutoreleasePool) {
    (new cocos2d::CCObject())->autorelease();
    controller.reset();
    EXPECT_EQ(cocos2d::CCPoolManager::sharedPoolManager()->pendingCount(), 0u);
}

// A character whose animation shows an object of that character: a cycle of
// a link, a child and a link back, as a package can make one.
TEST(QVModelControllerEnd, ResetLeavesHeldModelsWholeAndTheEndFreesEvenCycles) {
    auto* store = new QVModelController();
    auto character = QVModelAssetCharacter::create();
    // Weak pointers watch the two models without keeping them alive, so after the inner block only
    // the links between the models hold them.
    std::weak_ptr<QVModel> animation, frame;
    {
        const auto run = QVModelAnimation::create();
        const auto placed = QVModelObjectAssetCharacter::create();
        character->attribute<QVAttributeAnimation>("Default Animation")->setValue(run, true);
        run->addChild(placed, true);
        placed->attribute<QVAttributeAsset>("Asset")->setValue(character, true);
        animation = run;
        frame = placed;
    }
    store->addModel(character, QVModelController::kAppend);
    // The character is still held outside the store, so reset may empty the store but must not cut
    // the links of the models.
    store->reset();
    ASSERT_FALSE(animation.expired());
    EXPECT_EQ(character->getDefaultAnimation(), animation.lock());
    EXPECT_EQ(animation.lock()->children().at(0), frame.lock());

    // The reset took the character out, so it is stored again for the deletion below to reach the
    // cycle.
    store->addModel(character, QVModelController::kAppend);
    const std::weak_ptr<QVModel> held = character;
    // With this pointer gone only the store and the cycle hold the character. Reference counts
    // alone would never free a cycle, so deleting the store has to break its links.
    character.reset();
    delete store;
    EXPECT_TRUE(held.expired());
    EXPECT_TRUE(animation.expired());
    EXPECT_TRUE(frame.expired());
}

}  // namespace
