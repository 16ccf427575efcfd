/*
 * Checks how an event text such as "kButton-A-0" is split into a name and a mode, which input
 * codes it subscribes to begin and end handlers, and which sender nodes the parsed binding
 * accepts. The parsing test needs nothing but strings; the sender tests build nodes that carry a
 * model the way interface controls do.
 */
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectSwipeControl.h"
#include "player/objects/QVControlBinding.h"
#include "player/screens/QVObjectModelHolder.h"
#include "support/model/RecordingController.h"

#include "CCNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Handler = QVControlBinding::Handler;

// A plan as "code:b" (begin) or "code:e" (end) entries.
std::string planOf(const QVControlBinding& binding) {
    std::string plan;
    // Only the first count entries are read; a binding that subscribes to nothing gives an empty
    // plan.
    for (std::size_t i = 0; i < binding.count; ++i) {
        if (!plan.empty()) plan += " ";
        plan += std::to_string(binding.subscriptions[i].code);
        plan += binding.subscriptions[i].handler == Handler::kBegin ? ":b" : ":e";
    }
    return plan;
}

TEST(QVControlBindingTest, EventTextsGiveTheirFieldsAndSubscriptions) {
    struct Case {
        std::string text;
        std::string name;
        std::string mode;
        std::string plan;
    };
    // A single part after the kind serves as both name and mode, and a fourth part is ignored. For
    // buttons and switches, mode "0" begins on 11 and ends on 12, while the other modes here swap
    // the two. A swipe takes the first character of its mode, so "25" acts as 2 and gives 13 + 2 =
    // 15; a mode of 9 or none gives no subscription. The kind must match exactly, but name and
    // mode are filled in even when it does not. The explicit length 13 keeps the zero byte inside
    // the name.
    const std::vector<Case> cases = {
        {"", "", "", ""},
        {"kButton", "", "", "11:e 12:b"},
        {"kButton-", "", "", "11:e 12:b"},
        {"kButton-A", "A", "A", "11:e 12:b"},
        {"kButton-0", "0", "0", "11:b 12:e"},
        {"kButton-A-0", "A", "0", "11:b 12:e"},
        {"kButton-A-1", "A", "1", "11:e 12:b"},
        {"kButton-A-", "A", "", "11:e 12:b"},
        {"kButton--0", "", "0", "11:b 12:e"},
        {"kButton-A-0-x", "A", "0", "11:b 12:e"},
        {"kSwitch-A-0", "A", "0", "11:b 12:e"},
        {"kbutton-A-0", "A", "0", ""},
        {" kButton-A-0", "A", "0", ""},
        {"kSwipe-A-0", "A", "0", "13:b"},
        {"kSwipe-A-1", "A", "1", "14:b"},
        {"kSwipe-A-2", "A", "2", "15:b"},
        {"kSwipe-A-3", "A", "3", "16:b"},
        {"kSwipe-A-25", "A", "25", "15:b"},
        {"kSwipe-A-9", "A", "9", ""},
        {"kSwipe-A-", "A", "", ""},
        {"kSwipe-2-", "2", "", ""},
        {"kSwipe-3", "3", "3", "16:b"},
        {std::string("kButton-A\0B-0", 13), std::string("A\0B", 3), "0", "11:b 12:e"},
        {"kSwipe-" + std::string(1 << 20, 'n') + "-1", std::string(1 << 20, 'n'), "1", "14:b"},
    };
    for (const Case& c : cases) {
        // The text is cut for the trace because one case has a name of over a million letters.
        SCOPED_TRACE(c.text.substr(0, 40));
        const QVControlBinding binding = QVControlBinding::parse(c.text);
        EXPECT_EQ(binding.name, c.name);
        EXPECT_EQ(binding.mode, c.mode);
        EXPECT_EQ(planOf(binding), c.plan);
    }
}

class ControlSenderTest : public testing::Test {
protected:
    ControlSenderTest() : controller(*RecordingController::install()) {}
    // The fixture owns both the nodes and the controller. The nodes go first, so the models they
    // hold are released while the controller still exists.
    ~ControlSenderTest() override {
        for (cocos2d::CCNode* node : nodes) node->release();
        delete &controller;
    }

    // A node holding the model, as interface controls do.
    const cocos2d::CCNode* senderOf(std::shared_ptr<QVModel> model, const std::string& name) {
        // A new node starts with one reference, which the destructor gives back through the list.
        auto* node = new cocos2d::CCNode();
        nodes.push_back(node);
        // The name is set before the model is moved into the holder. A null model still gets a
        // holder, which is a different case from a node with no user object.
        if (model) model->setName(name);
        node->setUserObject(QVObjectModelHolder::create(std::move(model)));
        return node;
    }

    RecordingController& controller;
    std::vector<cocos2d::CCNode*> nodes;
};

TEST_F(ControlSenderTest, OnlyControlsSwitchesAndSwipesOfTheBoundNameMatch) {
    const QVControlBinding binding = QVControlBinding::parse("kButton-A-0");
    EXPECT_TRUE(binding.isBoundSender(senderOf(QVModelObjectButtonControl::create(), "A")));
    EXPECT_TRUE(binding.isBoundSender(senderOf(QVModelObjectButtonSwitch::create(), "A")));
    EXPECT_TRUE(binding.isBoundSender(senderOf(QVModelObjectSwipeControl::create(), "A")));
    // A plain button is refused although its name matches; the next check shows that names are
    // compared with case.
    EXPECT_FALSE(binding.isBoundSender(senderOf(QVModelObjectButton::create(), "A")));
    EXPECT_FALSE(binding.isBoundSender(senderOf(QVModelObjectButtonControl::create(), "a")));
    EXPECT_FALSE(binding.isBoundSender(senderOf(nullptr, "")));
    auto* bare = new cocos2d::CCNode();
    nodes.push_back(bare);
    EXPECT_FALSE(binding.isBoundSender(bare));
    EXPECT_FALSE(binding.isBoundSender(nullptr));
}

} // namespace
