/*
 * Exercises the links between output and input attributes, and the way attributes are renamed,
 * copied, moved and deleted. Tests put ports on three models, change them through either end of a
 * link and compare both link lists with the exact sequence of notices. A link is always checked
 * from both sides, since an output may have several inputs while an input follows one output. The
 * notices name the model id and the attribute, then end in 1 for a change of links and 0 for a
 * change of name.
 */
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Three models (ids 1, 2, 3) with a port attribute each, watched by one listener.
class QVBaseAttributeTest : public ModelTest {
protected:
    QVBaseAttributeTest() {
        for (const auto& model : {first, second, third}) {
            model->addListener(&listener);
        }
    }

    // The attribute joins the model's list on construction, so callers keep a plain pointer and
    // need not delete it. Giving a fresh attribute its type sends no notice, which lets tests
    // compare the notices without clearing them first. Names may repeat within a model.
    QVAttribute* port(const std::shared_ptr<TestModelPlain>& model, int32_t type, const char* name = "Port") {
        auto* attribute = new QVAttribute(name, model.get());
        attribute->setConnectionType(type);
        return attribute;
    }

    RecordingListener listener;  // outlives the models it hears
    // The order of these members matters: models get their ids as they are created, and the
    // expected notices spell out 1, 2 and 3.
    std::shared_ptr<TestModelPlain> first = TestModelPlain::create();
    std::shared_ptr<TestModelPlain> second = TestModelPlain::create();
    std::shared_ptr<TestModelPlain> third = TestModelPlain::create();
};

constexpr int32_t kNone = QVBaseAttribute::kConnectionNone;
constexpr int32_t kOutput = QVBaseAttribute::kConnectionOutput;
constexpr int32_t kInput = QVBaseAttribute::kConnectionInput;

TEST_F(QVBaseAttributeTest, ConnectLinksBothSidesWithOneNoticeEachOnlyTheFirstTime) {
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    input->connect(output);
    // Repeating the link, from the same side or from the other, neither adds a second entry nor
    // sends a notice.
    input->connect(output);
    output->connect(input);
    EXPECT_THAT(output->links(), ElementsAre(input));
    EXPECT_EQ(input->getConnectedAttribute(), output);
    // An output answers null here even while linked; its inputs are found through links().
    EXPECT_EQ(output->getConnectedAttribute(), nullptr);
    // The output's notice comes before the input's, although the call was made on the input.
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Port 1", "attributeChanged 2.Port 1"));
}

TEST_F(QVBaseAttributeTest, OnlyAnOutputAndAnInputConnect) {
    // Pairs that must not link: two of the same kind, or one side without a connection type.
    // Connecting to null is refused in the same quiet way.
    const struct {
        int32_t from, to;
    } refused[] = {{kOutput, kOutput}, {kInput, kInput}, {kNone, kInput}, {kOutput, kNone}, {kNone, kNone}};
    for (const auto& kinds : refused) {
        QVAttribute* from = port(first, kinds.from);
        QVAttribute* to = port(second, kinds.to);
        from->connect(to);
        from->connect(nullptr);
        EXPECT_THAT(from->links(), IsEmpty());
        EXPECT_THAT(to->links(), IsEmpty());
    }
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVBaseAttributeTest, AnInputMovedToAnotherOutputSendsThreeNotices) {
    QVAttribute* former = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    QVAttribute* next = port(third, kOutput);
    // The first link is made silently, so the notices below belong to the move alone.
    input->connect(former, true);
    input->connect(next);
    EXPECT_THAT(former->links(), IsEmpty());
    EXPECT_THAT(next->links(), ElementsAre(input));
    // The move reports the output that lost the input, then the output that gained it, then the
    // input. The input is reported once, not once for leaving and again for joining.
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Port 1", "attributeChanged 3.Port 1",
                                              "attributeChanged 2.Port 1"));
}

TEST_F(QVBaseAttributeTest, DisconnectingAnOutputUnlinksEveryInputWithANoticeEach) {
    QVAttribute* output = port(first, kOutput);
    std::vector<QVAttribute*> inputs = {port(second, kInput, "A"), port(second, kInput, "B"),
                                        port(third, kInput, "C")};
    for (QVAttribute* input : inputs) {
        output->connect(input, true);
    }
    // The inputs are reported in the order they were linked and the output comes last with a
    // single notice, so three links give four notices.
    output->disconnect();
    EXPECT_THAT(output->links(), IsEmpty());
    for (QVAttribute* input : inputs) {
        EXPECT_EQ(input->getConnectedAttribute(), nullptr);
    }
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 2.A 1", "attributeChanged 2.B 1",
                                              "attributeChanged 3.C 1", "attributeChanged 1.Port 1"));
}

TEST_F(QVBaseAttributeTest, ChangingTheConnectionTypeDropsTheLinks) {
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    input->connect(output, true);
    // Setting the type it already has keeps the link. Only a real change, as to kNone below,
    // unlinks both sides and reports them, the output first.
    input->setConnectionType(kInput);
    EXPECT_EQ(input->getConnectedAttribute(), output);
    input->setConnectionType(kNone);
    EXPECT_THAT(output->links(), IsEmpty());
    EXPECT_THAT(input->links(), IsEmpty());
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Port 1", "attributeChanged 2.Port 1"));
}

TEST_F(QVBaseAttributeTest, RenamingNotifiesEvenWithTheSameNameUnlessSilent) {
    QVAttribute* attribute = port(first, kNone);
    // Setting a name does not compare it with the present one, so "Port" over "Port" still sends a
    // notice. The silent call changes the name without one.
    attribute->setName("Port");
    attribute->setName("Quiet", true);
    EXPECT_EQ(attribute->name(), "Quiet");
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Port 0"));
}

TEST_F(QVBaseAttributeTest, ACopiedInputFollowsTheSameOutputAndACopiedOutputHasNoInputs) {
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    input->connect(output, true);
    // The copied input is added to the output's links beside the original, without a notice. An
    // output's copy starts with no inputs, because taking them over would pull them away from the
    // original: an input has room for one output.
    QVBaseAttribute* inputCopy = input->cloneIntoModel(third.get());
    QVBaseAttribute* outputCopy = output->cloneWithName("Copy");
    EXPECT_THAT(output->links(), ElementsAre(input, inputCopy));
    EXPECT_EQ(outputCopy->connectionType(), kOutput);
    EXPECT_THAT(outputCopy->links(), IsEmpty());
    // cloneWithName leaves the copy with the same owner as its source, whereas cloneIntoModel
    // takes the model that is to receive it.
    EXPECT_EQ(outputCopy->owner(), first.get());
    EXPECT_EQ(inputCopy->className(), "QVAttribute");
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVBaseAttributeTest, DeletingALinkedAttributeUnlinksItsPeersWithNotices) {
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    input->connect(output, true);
    // Deletion unlinks the peer and takes the attribute out of its model's list. The peer's notice
    // comes first, then one from the model that lost the attribute.
    delete output;
    EXPECT_EQ(input->getConnectedAttribute(), nullptr);
    EXPECT_EQ(first->attribute("Port"), nullptr);
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 2.Port 1", "attributeChanged 1.Port 1"));
}

TEST_F(QVBaseAttributeTest, ADestroyedModelsPeersHearOfItButTheModelDoesNot) {
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    input->connect(output, true);
    // This drops the last reference, so the model goes and its attributes with it. Compared with
    // deleting the attribute alone, the notice "1.Port" is missing: a model that is being
    // destroyed does not report its own attributes.
    first.reset();
    EXPECT_EQ(input->getConnectedAttribute(), nullptr);
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 2.Port 1"));
}

TEST_F(QVBaseAttributeTest, TheControllerHearsWhatTheListenersOfStoredModelsHear) {
    // Just the first two models are stored. The third stays outside so that its notices can reach
    // the listener but not the controller.
    controller.addModel(first, QVModelController::kAppend);
    controller.addModel(second, QVModelController::kAppend);
    QVAttribute* output = port(first, kOutput);
    QVAttribute* input = port(second, kInput);
    QVAttribute* elsewhere = port(third, kOutput);
    // Drops what storing the models and creating the ports sent, so that the comparison starts
    // with the first connect.
    controller.notices.clear();

    input->connect(output);
    input->connect(elsewhere);
    input->setConnectionType(kNone);
    first->setName("Renamed");
    EXPECT_THAT(listener.notices,
                ElementsAre("attributeChanged 1.Port 1", "attributeChanged 2.Port 1", "attributeChanged 1.Port 1",
                            "attributeChanged 3.Port 1", "attributeChanged 2.Port 1", "attributeChanged 3.Port 1",
                            "attributeChanged 2.Port 1", "attributeChanged 1.Name 0"));
    // The same sequence as above without the two notices of "3.Port", which leaves six of eight.
    // Renaming a model shows up as a change of its "Name" attribute.
    EXPECT_THAT(controller.notices,
                ElementsAre("attributeChanged 1.Port 1", "attributeChanged 2.Port 1", "attributeChanged 1.Port 1",
                            "attributeChanged 2.Port 1", "attributeChanged 2.Port 1", "attributeChanged 1.Name 0"));
}

TEST_F(QVBaseAttributeTest, SetOwnerMovesTheAttributeBetweenLists) {
    QVAttribute* attribute = port(first, kNone, "Moved");
    // Setting the owner removes the attribute from the old list and appends it to the new one. It
    // lands at index 1 because the second model already has one attribute.
    attribute->setOwner(second.get());
    EXPECT_EQ(first->attributeIndex(attribute), -1);
    EXPECT_EQ(second->attributeIndex(attribute), 1);
    // Adding an attribute to the model that already has it does not move it, so the position 0 is
    // ignored.
    second->addAttribute(attribute, 0);
    EXPECT_EQ(second->attributeIndex(attribute), 1);
    // Removal detaches the attribute without deleting it. The same pointer, now without an owner,
    // can then be given to another model, where position 0 is honoured.
    second->removeAttribute(attribute);
    EXPECT_EQ(attribute->owner(), nullptr);
    first->addAttribute(attribute, 0);
    EXPECT_EQ(first->attributeIndex(attribute), 0);
    EXPECT_EQ(attribute->owner(), first.get());
}

}  // namespace
