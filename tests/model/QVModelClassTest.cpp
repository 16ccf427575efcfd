/*
 * Tests the run-time class information of models and attributes and the typed lookups built on it.
 * Each lookup comes in two strengths: the "OfType" forms, castModel and getModels want the exact
 * class, while the "KindOf" forms accept derived classes too. The same distinction is followed
 * through casts, children and the controller's store. The last tests turn to the attributes a
 * model creates for itself, with their order, defaults and limits.
 */
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelClassTest = ModelTest;

TEST_F(QVModelClassTest, EachClassHasItsOwnTypeIdAndTheGeneratedBaseNone) {
    const std::vector<QVTypeId> ids = {QVModel::staticTypeId(), TestModelPlain::staticTypeId(),
                                       TestModelShape::staticTypeId(), TestModelSquare::staticTypeId(),
                                       QVBaseAttribute::staticTypeId(), QVAttribute::staticTypeId(),
                                       QVAttributeString::staticTypeId()};
    // A set drops duplicates, so equal sizes prove that no two classes share an id.
    EXPECT_EQ(std::set<QVTypeId>(ids.begin(), ids.end()).size(), ids.size());
    // The generated base has no id of its own and answers with that of the class it derives from.
    EXPECT_EQ(TestBaseModelShape::staticTypeId(), TestModelPlain::staticTypeId());
    EXPECT_EQ(TestModelSquare::create()->typeId(), TestModelSquare::staticTypeId());
}

TEST_F(QVModelClassTest, KindTestsWalkTheClassChain) {
    const QVModel::Pointer square = TestModelSquare::create();
    const QVModel::Pointer plain = TestModelPlain::create();
    // The chain runs from TestModelSquare through TestModelShape and TestModelPlain to QVModel,
    // and any step of it counts as a kind.
    EXPECT_TRUE(square->isKindOf(TestModelShape::staticTypeId()));
    EXPECT_TRUE(square->isKindOf(TestModelPlain::staticTypeId()));
    EXPECT_TRUE(square->isKindOf(QVModel::staticTypeId()));
    EXPECT_FALSE(plain->isKindOf(TestModelShape::staticTypeId()));
    EXPECT_FALSE(square->isKindOf(QVAttribute::staticTypeId()));

    // A square is a shape by inheritance, but its exact class differs, so this cast gives null
    // while the kind cast below succeeds. A null model gives null again.
    EXPECT_FALSE(castModel<TestModelShape>(square));
    EXPECT_EQ(castModelKindOf<TestModelShape>(square), square);
    EXPECT_FALSE(castModelKindOf<TestModelShape>(plain));
    EXPECT_FALSE(castModel<TestModelShape>(nullptr));
}

TEST_F(QVModelClassTest, CreatorsGiveTheDefaultNameAndTheClassName) {
    const auto square = TestModelSquare::create();
    EXPECT_EQ(square->name(), "Square");
    EXPECT_EQ(square->className(), "TestModelSquare");
    EXPECT_EQ(square->sharedFromThis(), square);
    // Creating a model does not store it; that takes a separate addModel.
    EXPECT_FALSE(controller.hasModel(square));
    const auto copy = TestModelSquare::createCopy(*square);
    // The copy must refer to itself and not to the model it was copied from.
    EXPECT_EQ(copy->sharedFromThis(), copy);
}

TEST_F(QVModelClassTest, TypedLookUpsOverChildrenParentsAndTheStore) {
    const auto parent = TestModelShape::create();
    const auto square = TestModelSquare::create();
    const auto shape = TestModelShape::create();
    parent->addChild(square);
    parent->addChild(shape);
    // This gives square two parents of the same class. parentOfType answers with the one linked
    // first.
    shape->addChild(square);
    // Storing the parent brings its descendants into the store as well, so shape and square are
    // found below without being added themselves.
    controller.addModel(parent, QVModelController::kAppend);

    EXPECT_THAT(parent->childrenOfType<TestModelShape>(), ElementsAre(shape));
    EXPECT_THAT(parent->childrenKindOf<TestModelShape>(), ElementsAre(square, shape));
    EXPECT_EQ(parent->childOfType<TestModelSquare>(), square);
    EXPECT_EQ(square->parentOfType<TestModelShape>(), parent);
    EXPECT_FALSE(square->childOfType<TestModelPlain>());
    EXPECT_THAT(square->childrenKindOf<QVModel>(), IsEmpty());

    EXPECT_THAT(controller.getModels<TestModelShape>(), ElementsAre(parent, shape));
    EXPECT_FALSE(controller.getModel<TestModelShape>(square->id()));
    EXPECT_EQ(controller.getModelKindOf<TestModelShape>(square->id()), square);
    // The stored models all derive from TestModelPlain, but none is exactly that class.
    EXPECT_THAT(controller.getModels<TestModelPlain>(), IsEmpty());
}

TEST_F(QVModelClassTest, TypedAttributeLookUpStopsAtTheFirstOfThatName) {
    const auto shape = TestModelShape::create();
    // Adds a second "Width" behind the shape's own. The lookup picks the first by name and only
    // then compares the class, so asking for a string gives null although one exists further on.
    new QVAttributeString("Width", shape.get());
    EXPECT_EQ(shape->attribute<TestNumberAttribute>("Width")->value(), 10);
    EXPECT_FALSE(shape->attribute<QVAttributeString>("Width"));
    EXPECT_FALSE(shape->attribute<QVAttributeString>("Missing"));
}

TEST_F(QVModelClassTest, AttributeSlotsCreateInOrderWithTheirSetup) {
    const auto shape = TestModelShape::create();
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : shape->attributes()) {
        names.push_back(attribute->name());
    }
    // The inherited "Name" comes first, then the shape's own attributes.
    EXPECT_THAT(names, ElementsAre("Name", "Width", "Depth", "Label"));
    EXPECT_EQ(shape->getDepth(), -3);
    EXPECT_EQ(shape->attribute("Depth")->flags(), 1u);
    EXPECT_TRUE(shape->attribute<TestNumberAttribute>("Depth")->mayBeEmpty());
    EXPECT_EQ(shape->getLabel(), "none");
    shape->setWidth(250);
    // The setter holds the width to its upper limit, so 250 ends up as 100.
    EXPECT_EQ(shape->getWidth(), 100);
}

}  // namespace
