/*
 * Checks what a cloned model shares with its source and what it copies. The first flag of clone
 * chooses between sharing the children and copying the subtree, the second lets the copies enter
 * the controller. Expected ids are literals that count the models created so far in the test, so
 * an extra create call shifts them.
 */
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelCloneTest = ModelTest;

std::vector<uint32_t> idsOf(const QVModel::List& models) {
    std::vector<uint32_t> ids;
    for (const auto& model : models) {
        ids.push_back(model->id());
    }
    return ids;
}

TEST_F(QVModelCloneTest, AShallowCloneSharesTheChildren) {
    const auto source = TestModelShape::create();
    const auto child = TestModelPlain::create();
    source->addChild(child);
    const QVModel::Pointer copy = source->clone(false, false);
    EXPECT_EQ(copy->id(), 3u);
    EXPECT_THAT(copy->children(), ElementsAre(child));
    // Sharing works from both sides: the child also gains the copy as a second parent, after the
    // source.
    EXPECT_THAT(child->parents(), ElementsAre(source, copy));
}

TEST_F(QVModelCloneTest, ADeepCloneCopiesTheSubtreeWithNewIdsAndTheSameValues) {
    const auto source = TestModelShape::create();
    const auto child = TestModelShape::create();
    const auto grandchild = TestModelPlain::create();
    source->addChild(child);
    child->addChild(grandchild);
    child->setWidth(42);
    child->setName("Inner");

    const QVModel::Pointer copy = source->clone(true, false);
    ASSERT_EQ(copy->children().size(), 1u);
    const auto childCopy = castModel<TestModelShape>(copy->children().front());
    ASSERT_TRUE(childCopy);
    // The three sources took ids 1 to 3. The copies continue with 4, 5 and 6, a parent before its
    // child.
    EXPECT_EQ(idsOf({copy, childCopy, childCopy->children().front()}), (std::vector<uint32_t>{4, 5, 6}));
    EXPECT_EQ(childCopy->getWidth(), 42);
    EXPECT_EQ(childCopy->name(), "Inner");
    EXPECT_THAT(child->parents(), ElementsAre(source));
}

TEST_F(QVModelCloneTest, RegisteredClonesAreStoredOnlyWhereTheirSourcesAre) {
    const auto stored = TestModelPlain::create();
    const auto storedChild = TestModelPlain::create();
    const auto loose = TestModelPlain::create();
    const auto looseChild = TestModelPlain::create();
    stored->addChild(looseChild);
    loose->addChild(storedChild);
    controller.addModel(stored, QVModelController::kAppend);
    // Storing a parent stores its subtree, so the child is taken out again to leave a stored
    // parent over a loose child. The other tree is the reverse.
    controller.removeModel(looseChild);
    controller.addModel(storedChild, QVModelController::kAppend);

    const QVModel::Pointer storedCopy = stored->clone(true, true);
    const QVModel::Pointer looseCopy = loose->clone(true, true);
    EXPECT_TRUE(controller.hasModel(storedCopy));
    EXPECT_FALSE(controller.hasModel(storedCopy->children().front()));
    EXPECT_FALSE(controller.hasModel(looseCopy));
    EXPECT_TRUE(controller.hasModel(looseCopy->children().front()));
    EXPECT_FALSE(controller.hasModel(stored->clone(false, false)));
}

TEST_F(QVModelCloneTest, AttributeMembersBindToTheCopiedAttributes) {
    const auto source = TestModelSquare::create();
    source->setWidth(7);
    const auto copy = castModel<TestModelSquare>(source->clone(false, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getWidth(), 7);
    copy->setWidth(8);
    EXPECT_EQ(source->getWidth(), 7);
    // The setter and the lookup by name must reach one attribute. A setter still bound to the
    // source would have changed the 7 above.
    EXPECT_EQ(copy->attribute<TestNumberAttribute>("Side")->value(), 8);
    EXPECT_EQ(copy->attributeIndex(copy->attribute("Side")), 1);
    EXPECT_EQ(copy->attributes().size(), source->attributes().size());
}

}  // namespace
