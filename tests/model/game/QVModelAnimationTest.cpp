/*
 * Tests an animation model whose frames are those of its children that answer as an object model.
 * The fixture attaches a recording listener to a fresh animation, and the tests compare the
 * notices that setters and removals send. TestObject serves as a frame, while TestModelPlain
 * serves as a child that must not count as one.
 */
#include "model/game/QVModelAnimation.h"

#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <cmath>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A declaration is enough, since the type is used below only as a template argument for its type
// id.
class QVModelObject;

namespace {

// Answers as an object model, as the image objects of an animation do.
class TestObject : public QVModelClass<TestObject, QVModel> {
public:
    static constexpr const char* kClassName = "TestObject";
    static constexpr const char* kDefaultName = "";

    using QVModelClass::QVModelClass;
    // Claims the kind of QVModelObject without deriving from it and leaves other type ids to the
    // base class. The animation goes by this answer when it picks frames.
    bool isKindOf(QVTypeId typeId) const override {
        return typeId == qvTypeIdOf<QVModelObject>() || QVModelClass::isKindOf(typeId);
    }
};

class QVModelAnimationTest : public ModelTest {
protected:
    // The members are initialized before this body runs and destroyed after the destructor's body,
    // so the listener is attached and detached while both objects are alive.
    QVModelAnimationTest() { animation->addListener(&listener); }
    ~QVModelAnimationTest() override { animation->removeListener(&listener); }

    RecordingListener listener;
    std::shared_ptr<QVModelAnimation> animation = QVModelAnimation::create();
};

TEST_F(QVModelAnimationTest, ANewAnimationPlaysOnceASecondForEver) {
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : animation->attributes()) {
        names.push_back(attribute->name());
    }
    EXPECT_THAT(names, ElementsAre("Name", "Speed", "Duration", "Loop"));
    EXPECT_EQ(animation->getSpeed(), 1);
    EXPECT_EQ(animation->getDuration(), 0);
    EXPECT_TRUE(animation->attribute<QVAttributeBool>("Loop")->value());
    EXPECT_THAT(animation->frames(), IsEmpty());
}

TEST_F(QVModelAnimationTest, TheFramesAreTheObjectChildrenInTheirOrder) {
    const auto first = TestObject::create();
    const auto second = TestObject::create();
    animation->addChild(first);
    animation->addChild(TestModelPlain::create());
    animation->addChild(second);
    EXPECT_THAT(animation->frames(), ElementsAre(first, second));
    // frameAt counts frames and not children: child 1 is the plain model, yet frame 1 is second.
    // An index past the last frame gives an empty pointer.
    EXPECT_EQ(animation->frameAt(1), second);
    EXPECT_FALSE(animation->frameAt(2));

    const auto copy = std::static_pointer_cast<QVModelAnimation>(animation->clone(true, false));
    // The clone's frames are its own children, new objects in the same number, so changing them
    // leaves the original's frames alone.
    ASSERT_EQ(copy->frames().size(), 2u);
    EXPECT_EQ(copy->frames()[0], copy->children()[0]);
    EXPECT_NE(copy->frames()[0], first);
}

TEST_F(QVModelAnimationTest, DurationAndLoopNotifyOnlyWhenTheyChange) {
    // These are the values a new animation already has, so nothing is sent.
    animation->setDuration(0);
    animation->setLoop(true);
    EXPECT_THAT(listener.notices, IsEmpty());

    animation->setDuration(0.4f);
    animation->setLoop(false);
    EXPECT_EQ(animation->getDuration(), 0.4f);
    EXPECT_FALSE(animation->attribute<QVAttributeBool>("Loop")->value());
    EXPECT_EQ(listener.notices.size(), 2u);

    // NaN is stored as the lowest float instead. Kept as it is, it would compare unequal even to
    // itself, and a test for a change could never settle.
    animation->setDuration(std::nanf(""));
    EXPECT_EQ(animation->getDuration(), -FLT_MAX);
}

TEST_F(QVModelAnimationTest, RemovingAllFramesKeepsTheOtherChildrenAndNotifiesPerFrame) {
    const auto first = TestObject::create();
    const auto other = TestModelPlain::create();
    const auto second = TestObject::create();
    for (const QVModel::Pointer& child : std::initializer_list<QVModel::Pointer>{first, other, second}) {
        animation->addChild(child, true);
    }
    // Drops whatever adding the children sent, so the list below holds the notices of the removal
    // alone.
    listener.notices.clear();

    animation->removeAllFrames();
    EXPECT_THAT(animation->frames(), IsEmpty());
    EXPECT_THAT(animation->children(), ElementsAre(other));
    const std::string self = describe(animation);
    // A removed frame sends its own pair, childRemoved and then modelChanged, in child order; the
    // removals are not gathered into one notice.
    EXPECT_THAT(listener.notices,
                ElementsAre("childRemoved " + self + " " + describe(first), "modelChanged " + self,
                            "childRemoved " + self + " " + describe(second), "modelChanged " + self));
}

} // namespace
