/*
 * Checks a level section, which holds objects, groups and linkers as children beside its own
 * distances and play state. The simpler tests cover defaults, notices and lookup by index. The
 * clone tests start from LinkedSection, whose parts refer to each other and to an object outside,
 * and check which references move to the copies. A deep clone has to redirect the inner
 * references, while a shallow one shares the children.
 */
#include "model/game/QVModelLevelSection.h"

#include "model/objects/QVModelLinker.h"
#include "model/objects/QVModelObjectAssetCharacter.h"
#include "model/objects/QVModelObjectGroup.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelLevelSectionTest = ModelTest;

// The second argument is false, so the copy is requested without registration. The test for
// registered clones calls clone directly.
std::shared_ptr<QVModelLevelSection> sectionClone(const std::shared_ptr<QVModelLevelSection>& section, bool deep) {
    return castModel<QVModelLevelSection>(section->clone(deep, false));
}

TEST_F(QVModelLevelSectionTest, ANewSectionHasNoEndAndZeroElsewhere) {
    const auto section = QVModelLevelSection::create();
    EXPECT_THAT(attributeLine(*section),
                ElementsAre("QVAttributeString Name", "QVAttributeBool Init Section", "QVAttributeBool Muted",
                            "QVAttributeBool Solo", "QVAttributeFloat Start Distance",
                            "QVAttributeFloat End Distance", "QVAttributeFloat Width",
                            "QVAttributeFloat Play Cooldown"));
    EXPECT_FALSE(section->isInitSection());
    EXPECT_FALSE(section->isMuted());
    EXPECT_FALSE(section->isSolo());
    EXPECT_EQ(section->getStartDistance(), 0);
    // An end of -1 means that there is none, so 0 remains usable as a distance.
    EXPECT_EQ(section->getEndDistance(), -1);
    EXPECT_EQ(section->getWidth(), 0);
    EXPECT_EQ(section->getPlayCooldown(), 0);
    EXPECT_EQ(section->getCooldownCounter(), 0);
    EXPECT_EQ(section->getPlacementDistance(), 0);
}

TEST_F(QVModelLevelSectionTest, PlayCooldownIsTruncatedAndSaturated) {
    const struct {
        // Fractions are cut towards zero, so -2.9 gives -2 and not -3. A value beyond the int
        // range stops at the nearest limit, where a plain cast would be undefined. The lowest int
        // is written as a subtraction because 2147483648 does not fit in an int.
        float stored;
        int cooldown;
    } cases[] = {{2.9f, 2}, {-2.9f, -2}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}};
    const auto section = QVModelLevelSection::create();
    for (const auto& c : cases) {
        section->attribute<QVAttributeFloat>("Play Cooldown")->setValue(c.stored, true);
        EXPECT_EQ(section->getPlayCooldown(), c.cooldown) << c.stored;
    }
}

TEST_F(QVModelLevelSectionTest, SoloAndMutedNotifyOnlyOnAChange) {
    const auto section = QVModelLevelSection::create();
    RecordingListener listener;
    section->addListener(&listener);
    // Both flags start as false, so these calls change nothing and must stay silent.
    section->setSolo(false);
    section->setMuted(false);
    EXPECT_THAT(listener.notices, IsEmpty());
    section->setSolo(true);
    section->setMuted(true);
    EXPECT_EQ(listener.notices.size(), 2u);
    EXPECT_TRUE(section->isSolo());
    EXPECT_TRUE(section->isMuted());
}

TEST_F(QVModelLevelSectionTest, ObjectAtGivesTheObjectsInOrderAndEmptyPastThem) {
    const auto section = QVModelLevelSection::create();
    const auto first = QVModelObject::create();
    const auto second = QVModelObject::create();
    section->addChild(first);
    // The linker is a child but not an object, so it takes up no index: the second object is found
    // at 1, not 2.
    section->addChild(QVModelLinker::create());
    section->addChild(second);
    EXPECT_EQ(section->objectAt(0), first);
    EXPECT_EQ(section->objectAt(1), second);
    // An index past the last object gives null, so callers need no range check first.
    EXPECT_EQ(section->objectAt(2), nullptr);
    section->removeChild(first);
    EXPECT_THAT(section->objects(), ElementsAre(second));
}

// A section of two objects joined by a linker, with a group layer over both
// and an object from elsewhere, and a linker to an object outside.
struct LinkedSection {
    // The members below are already created when this body runs. The outsider joins the group but
    // never the section, which is what separates inner from outer references.
    LinkedSection() {
        group->addChild(a);
        group->addChild(b);
        group->addChild(outsider);
        inner->setObjects(a, b);
        outer->setObjects(a, outsider);
        // The order is deliberately mixed. The inner linker comes before both of its objects, so a
        // clone cannot resolve its ends in a single pass from front to back.
        for (const QVModel::Pointer& child : QVModel::List{inner, a, group, outer, b}) {
            section->addChild(child);
        }
        // These two values are not attributes, so a clone has to carry them over separately.
        section->setCooldownCounter(4);
        section->setPlacementDistance(250);
    }

    std::shared_ptr<QVModelLevelSection> section = QVModelLevelSection::create();
    std::shared_ptr<QVModelObject> a = QVModelObject::create();
    std::shared_ptr<QVModelObject> b = QVModelObject::create();
    std::shared_ptr<QVModelObject> outsider = QVModelObject::create();
    std::shared_ptr<QVModelObjectGroup> group = QVModelObjectGroup::create();
    std::shared_ptr<QVModelLinker> inner = QVModelLinker::create();
    std::shared_ptr<QVModelLinker> outer = QVModelLinker::create();
};

TEST_F(QVModelLevelSectionTest, ADeepCloneRemapsGroupLayersAndLinkersToTheClones) {
    LinkedSection source;
    const auto copy = sectionClone(source.section, true);
    const QVModel::List& children = copy->children();
    // Five children become four: the outer linker is left out because one of its ends is not in
    // the section.
    ASSERT_EQ(children.size(), 4u);
    for (const QVModel::Pointer& child : children) {
        EXPECT_FALSE(source.section->hasChild(child));
    }
    // Objects and groups keep their relative order, and the remaining linker moves to the end.
    const QVModel::Pointer a = children[0];
    const QVModel::Pointer group = children[1];
    const QVModel::Pointer b = children[2];
    // The group's layers point to the cloned a and b, but the outsider is still the original
    // object, since it was not cloned with the section.
    EXPECT_THAT(group->children(), ElementsAre(a, b, source.outsider));
    const auto linker = castModel<QVModelLinker>(children[3]);
    ASSERT_NE(linker, nullptr);
    EXPECT_EQ(linker->getObjectA(), a);
    EXPECT_EQ(linker->getObjectB(), b);
    EXPECT_THAT(copy->objects(), ElementsAre(a, group, b));
    EXPECT_EQ(copy->getCooldownCounter(), 4);
    EXPECT_EQ(copy->getPlacementDistance(), 250);
    // The source must keep its own references, or cloning would damage the section it copies.
    EXPECT_EQ(source.inner->getObjectA(), source.a);
    EXPECT_THAT(source.group->children(), ElementsAre(source.a, source.b, source.outsider));
}

TEST_F(QVModelLevelSectionTest, AShallowCloneSharesEveryChild) {
    LinkedSection source;
    const auto copy = sectionClone(source.section, false);
    // Comparing the lists compares pointers, so this demands the same child objects in the same
    // order. Only the section itself is new, with its own id.
    EXPECT_EQ(copy->children(), source.section->children());
    EXPECT_NE(copy->id(), source.section->id());
}

TEST_F(QVModelLevelSectionTest, ARegisteredCloneStoresItsClonesWhenTheSourceIsStored) {
    LinkedSection source;
    // The source is stored before it is cloned, the condition under which this test expects the
    // copies to be stored.
    controller.addModel(source.section, QVModelController::kAppend);
    const auto copy = castModel<QVModelLevelSection>(source.section->clone(true, true));
    EXPECT_TRUE(controller.hasModel(copy));
    // Registration has to reach the cloned children as well as the section, so each one is looked
    // up, the linker included.
    for (const QVModel::Pointer& child : copy->children()) {
        EXPECT_TRUE(controller.hasModel(child)) << child->className();
    }
}

} // namespace
