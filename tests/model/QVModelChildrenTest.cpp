/*
 * Tests the parent and child links between models: adding, inserting, removing and clearing from
 * either side, and the notices this causes. The parent has the listener, so the recorded notices
 * are those of the parent, written with its id and, where one child is concerned, that child's id.
 * A normal change sends a child notice followed by modelChanged. Refused changes and those with
 * nothing to do send neither, and silent ones leave out modelChanged.
 */
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QVModelChildrenTest : public ModelTest {
protected:
    QVModelChildrenTest() { parent->addListener(&listener); }

    RecordingListener listener;  // outlives the models it hears
    // The creation order fixes the ids in the expected notices: parent is 1, a is 2 and b is 3.
    std::shared_ptr<TestModelPlain> parent = TestModelPlain::create();
    std::shared_ptr<TestModelPlain> a = TestModelPlain::create();
    std::shared_ptr<TestModelPlain> b = TestModelPlain::create();
};

TEST_F(QVModelChildrenTest, LinksStaySymmetricThroughAddInsertRemoveAndClear) {
    parent->addChild(a);
    // Linking from the child's side has the same effect and sends the same notices from the parent
    // as addChild does.
    b->addParent(parent);
    EXPECT_THAT(parent->children(), ElementsAre(a, b));
    EXPECT_EQ(a->parent(), parent);
    EXPECT_TRUE(b->hasParent(parent));

    parent->removeChild(a);
    b->removeParent(parent);
    EXPECT_THAT(parent->children(), IsEmpty());
    EXPECT_THAT(a->parents(), IsEmpty());
    EXPECT_THAT(b->parents(), IsEmpty());

    parent->addChild(a);
    parent->addChild(b);
    // Clearing two children gives one childrenCleared, not a childRemoved for each, yet both
    // children lose their parent link.
    parent->clearChildren();
    EXPECT_THAT(parent->children(), IsEmpty());
    EXPECT_THAT(b->parents(), IsEmpty());
    EXPECT_THAT(listener.notices, ElementsAre("childAdded 1 2", "modelChanged 1", "childAdded 1 3", "modelChanged 1",
                                              "childRemoved 1 2", "modelChanged 1", "childRemoved 1 3",
                                              "modelChanged 1", "childAdded 1 2", "modelChanged 1", "childAdded 1 3",
                                              "modelChanged 1", "childrenCleared 1", "modelChanged 1"));
}

// The pointer handed in may be the child list's own entry.
TEST_F(QVModelChildrenTest, RemovingAChildByItsEntryInTheChildListUnlinksThatChild) {
    parent->addChild(a);
    parent->addChild(b);
    // Once the first entry is erased, b takes its place in the list. Reading the argument again
    // after that would unlink b instead of a, which is why the parents of both are checked.
    parent->removeChild(parent->children().front());
    EXPECT_THAT(parent->children(), ElementsAre(b));
    EXPECT_THAT(a->parents(), IsEmpty());
    EXPECT_THAT(b->parents(), ElementsAre(parent));
    parent->removeChild(parent->children().front());
    EXPECT_THAT(b->parents(), IsEmpty());
    EXPECT_EQ(listener.notices.back(), "modelChanged 1");
    EXPECT_EQ(listener.notices.at(listener.notices.size() - 2), "childRemoved 1 3");
}

TEST_F(QVModelChildrenTest, InsertPositionsPrependOrAppend) {
    const auto c = TestModelPlain::create();
    const auto d = TestModelPlain::create();
    parent->insertChild(a, -1);
    parent->insertChild(b, 0);
    parent->insertChild(c, 2);
    // Position 7 lies beyond the three children present, so d is appended, just as c was at
    // position 2, the size of the list at that time. b went to the front at position 0.
    parent->insertChild(d, 7);
    EXPECT_THAT(parent->children(), ElementsAre(b, a, c, d));
    EXPECT_EQ(parent->childIndex(c), 2u);
    // A model that is not a child gives the number of children, here 4, and not a negative index.
    EXPECT_EQ(parent->childIndex(parent), 4u);
}

TEST_F(QVModelChildrenTest, RefusedChildrenChangeNothingAndNotifyNothing) {
    const auto settings = TestModelGeneralSettings::create();
    const auto grandchild = TestModelPlain::create();
    parent->addChild(a);
    a->addChild(grandchild);
    listener.notices.clear();

    // The settings model is refused as a child, whichever side asks.
    parent->addChild(settings);
    settings->addParent(parent);
    // A child already present is not added twice, and a model cannot be its own child.
    parent->addChild(a);
    parent->addChild(parent);
    // The chain runs from parent through a to grandchild, so either call would close a circle. The
    // check has to look beyond direct children to see it.
    grandchild->addChild(parent);
    parent->addParent(grandchild);

    EXPECT_THAT(parent->children(), ElementsAre(a));
    EXPECT_THAT(settings->parents(), IsEmpty());
    EXPECT_THAT(parent->parents(), IsEmpty());
    EXPECT_THAT(grandchild->children(), IsEmpty());
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVModelChildrenTest, SilentChangesStillRunTheChildHooks) {
    // Silent calls still send childAdded, childRemoved and childrenCleared; what they drop is the
    // modelChanged after each.
    parent->addChild(a, true);
    parent->removeChild(a, true);
    parent->addChild(b, true);
    parent->clearChildren(true);
    EXPECT_THAT(listener.notices,
                ElementsAre("childAdded 1 2", "childRemoved 1 2", "childAdded 1 3", "childrenCleared 1"));
}

TEST_F(QVModelChildrenTest, AbsentChildrenAndEmptyListsSendNothing) {
    parent->removeChild(a);
    a->removeParent(parent);
    parent->clearChildren();
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVModelChildrenTest, ParentsThatNoLongerExistAreDropped) {
    auto other = TestModelPlain::create();
    other->addChild(a);
    parent->addChild(a);
    // Being listed as a parent does not keep a model alive: the reset destroys it, and a's list
    // then shows just the one that is left.
    other.reset();
    EXPECT_THAT(a->parents(), ElementsAre(parent));
}

TEST_F(QVModelChildrenTest, AListenerMayRemoveItselfWhileNotified) {
    struct LeavingListener : RecordingListener {
        // Records first and leaves afterwards, so the notice during which it leaves is still in
        // its list.
        void modelChanged(const std::shared_ptr<QVModel>& model) override {
            RecordingListener::modelChanged(model);
            model->removeListener(this);
        }
    } leaving;
    parent->addListener(&leaving);
    parent->addChild(a);
    parent->addChild(b);
    EXPECT_THAT(leaving.notices, ElementsAre("childAdded 1 2", "modelChanged 1"));
    // The other listener misses nothing when its neighbour leaves in the middle of a round: two
    // children give it two notices each.
    EXPECT_EQ(listener.notices.size(), 4u);
}

}  // namespace
