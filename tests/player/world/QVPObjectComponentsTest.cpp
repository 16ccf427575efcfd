/*
 * Checks that an owner object passes state changes, updates and resets on to its components,
 * deletes them, and copies their active flags. The components here write into one log that the
 * fixture holds, so comparing that log with an expected list checks both the calls and their
 * order. Owners come from box models; the last test instead feeds in models from which no
 * component is built.
 */
#include "WorldObjectFixture.h"

#include "player/objects/QVComponent.h"

#include "model/objects/QVModelComponent.h"
#include "model/objects/QVModelComponentScore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Writes each call it receives, with its name, into a log shared by the
// components of one test.
class RecordingComponent : public QVComponent {
public:
    RecordingComponent(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    ~RecordingComponent() override { mLog.push_back(mName + " deleted"); }

    void update(float) override { mLog.push_back(mName + " update"); }
    // Writes the state as a number, or -1 when no owner is set.
    void ownerStateChanged() override {
        mLog.push_back(mName + " state " + std::to_string(getOwner() ? getOwner()->getState() : -1));
    }
    void reset() override { mLog.push_back(mName + " reset"); }

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

class QVPObjectComponentsTest : public WorldObjectFixture {
protected:
    // The component gets its owner before it joins the list. The owner deletes it later, so a test
    // must not delete the returned pointer.
    RecordingComponent* component(const std::string& name, TestAsset& owner) {
        auto* made = new RecordingComponent(name, log);
        made->setOwner(&owner);
        owner.addComponent(made);
        return made;
    }

    std::vector<std::string> log;
};

TEST_F(QVPObjectComponentsTest, TheOwnerDrivesItsComponentsInListOrderAndDeletesThem) {
    TestAsset* owner = TestAsset::create(boxModel(CCPointZero));
    owner->retain();
    component("first", *owner);
    component("second", *owner);
    // The request alone logs nothing yet; the state is entered within the following update, and
    // both components hear of it before either one is updated.
    owner->requestState(QVPObject::kStateJumping);
    owner->update(1.0f / 60);
    owner->resetComponents();
    EXPECT_EQ(log, (std::vector<std::string>{"first state 3", "second state 3", "first update", "second update",
                                             "first reset", "second reset"}));
    log.clear();
    // This gives back the test's own reference. Popping the pool drops the one left from create,
    // and that deletes the owner.
    owner->release();
    CCPoolManager::sharedPoolManager()->pop();
    // Both components hear of state 5 while they are still alive, and only then does the deletion
    // begin.
    EXPECT_EQ(log, (std::vector<std::string>{"first state 5", "second state 5", "first deleted", "second deleted"}));
}

TEST_F(QVPObjectComponentsTest, ActiveFlagsAreCopiedIndexByIndexAsFarAsTheSourceGoes) {
    TestAsset* source = TestAsset::create(boxModel(CCPointZero));
    component("a", *source)->setActive(true);
    component("b", *source)->setActive(false);
    TestAsset* copy = TestAsset::create(boxModel(CCPointZero));
    RecordingComponent* first = component("c", *copy);
    RecordingComponent* second = component("d", *copy);
    RecordingComponent* surplus = component("e", *copy);
    // Set to true beforehand so that the false copied from "b" shows. The surplus third component
    // has no counterpart in the source and keeps its true.
    second->setActive(true);
    surplus->setActive(true);
    copy->copyComponentStates(*source);
    EXPECT_TRUE(first->isActive());
    EXPECT_FALSE(second->isActive());
    EXPECT_TRUE(surplus->isActive());
    EXPECT_EQ(copy->getComponents().size(), 3u);
}

// Its users read a score model directly.
TEST_F(QVPObjectComponentsTest, AComponentModelWithoutAKindBuildsNoComponent) {
    EXPECT_EQ(QVComponent::create(QVModelComponentScore::create()), nullptr);
    EXPECT_EQ(QVComponent::create(nullptr), nullptr);
    const auto model = boxModel(CCPointZero);
    // The model is in the asset's child list, yet the owner's list stays empty and does not gain a
    // null entry.
    model->getAsset()->addChild(QVModelComponentScore::create());
    EXPECT_TRUE(TestAsset::create(model)->getComponents().empty());
    EXPECT_EQ(TestAsset::create(model)->getHealthComponent(), nullptr);
}

} // namespace
