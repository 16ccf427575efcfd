/*
 * Checks the nodes of a screen graph: their default names, their fixed ports, the screen each one
 * holds, and the extra input ports made while connections are read. A port is an attribute; an
 * input follows the "Load" output of another node, and a connection record names that node by its
 * id. Targets must therefore be stored in the controller before a record is read. The second
 * fixture builds a small graph from such records and walks it from port to port, resolving
 * redirect nodes on the way.
 */
#include "model/game/QVNode.h"

#include "model/QVKeyDictionary.h"
#include "model/game/QVModelScreenScene.h"
#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelRedirect.h"
#include "support/PackRecord.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

#include <set>
#include <stdexcept>
#include <string>

using ::testing::ElementsAre;

namespace {

// Key ids of the graph records in these tests.
enum GraphKey : uint32_t {
    // The ids only have to agree with the key dictionary that the fixture installs. Add a new key
    // in both places, or reading a record that uses it fails.
    kId = 1,
    kChildren,
    kAttributesCount,
    kConnectedModelId,
    kAttributeName,
    kName,
    kLoad,
    kUI,
    kEnd,
    kPlay,
    kOptions,
    kGhost,
    // This id is left out of the dictionary on purpose, for the test of a key without a name.
    kUnnamed = 99,
};

class QVNodeTest : public ModelTest {
protected:
    QVNodeTest() {
        QVKeyDictionary::setKeys({{"id", kId},
                                  {"children", kChildren},
                                  {"attributesCount", kAttributesCount},
                                  {"connectedModelId", kConnectedModelId},
                                  {"attributeName", kAttributeName},
                                  {"Name", kName},
                                  {"Load", kLoad},
                                  {"UI", kUI},
                                  {"End", kEnd},
                                  {"Play", kPlay},
                                  {"Options", kOptions},
                                  {"Ghost", kGhost}});
    }
    // The dictionary is static and outlives the fixture, so it is emptied for the tests that
    // follow.
    ~QVNodeTest() override { QVKeyDictionary::clear(); }

    // Puts the model into the controller, where records can find it by id and default names take
    // it into account. A model that is only created has neither effect.
    template <class T>
    std::shared_ptr<T> stored(std::shared_ptr<T> model) {
        controller.addModel(model, QVModelController::kAppend);
        return model;
    }
};

// A port entry that leads to the "Load" of the target.
std::pair<uint32_t, std::string> port(uint32_t key, uint32_t target) {
    return {key, mpMap({{kConnectedModelId, mpUInt(target)}, {kAttributeName, mpString("Load")}})};
}

// The node that a port leads to: the owner of the output its input follows.
QVModel* follow(const QVModel& node, const std::string& portName) {
    // Gives null in three cases: the node has no such port, the port is not an input, or the input
    // is not linked. Tests that need to tell these apart must also look at the attribute list.
    const QVBaseAttribute* input = node.attribute(portName);
    if (input == nullptr || input->connectionType() != QVBaseAttribute::kConnectionInput) {
        return nullptr;
    }
    const QVBaseAttribute* output = input->getConnectedAttribute();
    return output == nullptr ? nullptr : output->owner();
}

std::string keyOf(const QVModel* node) {
    // The cast is unchecked and the screen is used directly, so any model passed in must be a node
    // that already has a screen.
    return node == nullptr ? "(none)" : static_cast<const QVBaseNode*>(node)->getScreen()->getKey();
}

TEST_F(QVNodeTest, EmptyNamesBecomeTheFirstFreeNumberOfTheirOwnClass) {
    // This node is not stored, so the number 1 stays free for the next one.
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 1");
    stored(QVNodeScene::createNamed("New World 1"));
    stored(QVNodeScene::createNamed("New World 2"));
    stored(QVNodeUI::createNamed("New UI 1"));
    stored(QVNodeUIStart::createNamed("New UI 2"));
    EXPECT_EQ(QVNodeScene::create()->name(), "New World 3");
    // Only the stored QVNodeUI counts here: the "New UI 2" held by a QVNodeUIStart does not block
    // the number.
    EXPECT_EQ(QVNodeUI::create()->name(), "New UI 2");
    // A new start node is numbered against the QVNodeUI names too. "New UI 1" is taken there, so
    // it gets 2, although a stored start node already has that name.
    EXPECT_EQ(QVNodeUIStart::create()->name(), "New UI 2");
    // Redirect nodes have no default name and stay empty.
    EXPECT_EQ(QVNodeRedirect::create()->name(), "");
    EXPECT_EQ(QVNodeScene::createNamed("Forest")->name(), "Forest");
}

// The position of each port matters as well as its kind, since other tests here take the first
// four attributes of a world as the fixed ones. "Load" is an output on worlds and menus but an
// input on the start node, so nothing can lead to a start node.
TEST_F(QVNodeTest, EachNodeHasItsFixedPorts) {
    const struct {
        QVModel::Pointer node;
        std::vector<std::string> attributes;
        std::vector<int32_t> connections;
    } cases[] = {
        {QVNodeUI::create(),
         {"QVAttributeString Name", "QVAttributePoint Position", "QVAttribute Load"},
         {0, 0, QVBaseAttribute::kConnectionOutput}},
        {QVNodeScene::create(),
         {"QVAttributeString Name", "QVAttributePoint Position", "QVAttribute Load", "QVAttribute UI"},
         {0, 0, QVBaseAttribute::kConnectionOutput, QVBaseAttribute::kConnectionInput}},
        {QVNodeUIStart::create(),
         {"QVAttributeString Name", "QVAttributePoint Position", "QVAttribute ---", "QVAttribute Load"},
         {0, 0, QVBaseAttribute::kConnectionNone, QVBaseAttribute::kConnectionInput}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attributeLine(*c.node), c.attributes);
        std::vector<int32_t> connections;
        for (const QVBaseAttribute* attribute : c.node->attributes()) {
            connections.push_back(attribute->connectionType());
        }
        EXPECT_EQ(connections, c.connections) << c.node->className();
    }
    // A clone must not end up with its fixed ports twice, once from its own construction and once
    // from the copy.
    const auto copy = QVNodeUIStart::create()->clone(false, false);
    EXPECT_EQ(attributeLine(*copy), cases[2].attributes);
}

// An input counts as free unless it is the "UI" of a world. The same name on a QVNodeUI is free,
// so the rule depends on the class as well as the name. The world's "Load" is fixed because it is
// an output.
TEST_F(QVNodeTest, OnlyInputPortsAreFreeAndAWorldsUIIsFixed) {
    const auto world = QVNodeScene::create();
    const auto ui = QVNodeUI::create();
    auto* extra = new QVAttribute("End", world.get());
    extra->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    EXPECT_TRUE(world->isFixedAttribute(world->attribute("UI")));
    EXPECT_TRUE(world->isFixedAttribute(world->attribute("Load")));
    EXPECT_FALSE(world->isFixedAttribute(extra));
    auto* uiPort = new QVAttribute("UI", ui.get());
    uiPort->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    EXPECT_FALSE(ui->isFixedAttribute(uiPort));
}

// The health component comes first but is no screen, so it is passed over. The redirect then wins
// over the plain screen because it was added earlier.
TEST_F(QVNodeTest, TheScreenIsTheFirstChildOfAnyScreenKind) {
    const auto node = QVNodeRedirect::create();
    EXPECT_EQ(node->getScreen(), nullptr);
    const auto redirect = QVModelRedirect::create();
    node->addChild(QVModelComponentHealth::create());
    node->addChild(redirect);
    node->addChild(QVModelScreen::create());
    EXPECT_EQ(node->getScreen(), redirect);
    EXPECT_EQ(node->linkedScreen(), redirect);
}

// A new world has four attributes, and ports are made only when the record's attributesCount
// differs from that. A count of 6 with two targets makes two ports, a count of 4 makes none, and a
// missing count reads as 0 and so does make them. An entry also needs a target id other than 0,
// and a name the node already has is not added again.
TEST_F(QVNodeTest, ReadingTheConnectionsMakesThePortsTheRecordNames) {
    const auto target = stored(QVNodeUI::create());
    const std::string emptyMap = mpMap({});
    const std::string zeroTarget = mpMap({{kConnectedModelId, mpUInt(0)}});
    const struct {
        const char* what;
        std::string record;
        std::vector<std::string> ports;
    } cases[] = {
        {"a port per target", mpMap({{kAttributesCount, mpUInt(6)}, port(kEnd, target->id()), port(kPlay, target->id())}),
         {"End", "Play"}},
        {"an equal count makes none", mpMap({{kAttributesCount, mpUInt(4)}, port(kEnd, target->id())}), {}},
        {"no count is 0", mpMap({port(kEnd, target->id())}), {"End"}},
        {"target 0 makes none", mpMap({{kAttributesCount, mpUInt(5)}, {kEnd, zeroTarget}}), {}},
        {"an empty map makes none", mpMap({{kAttributesCount, mpUInt(5)}, {kEnd, emptyMap}}), {}},
        {"an unknown target makes a port without link", mpMap({{kAttributesCount, mpUInt(5)}, port(kGhost, 4242)}),
         {"Ghost"}},
        {"named attributes stay",
         mpMap({{kAttributesCount, mpUInt(5)}, port(kUI, target->id()), port(kLoad, target->id())}),
         {}},
    };
    for (const auto& c : cases) {
        // Each row needs a new world, as ports made by one record would change the count the next
        // is compared with.
        const auto world = QVNodeScene::create();
        unpackConnectionBytes(*world, c.record);
        std::vector<std::string> ports;
        // Starts behind the four fixed attributes, so only ports made from the record are
        // collected.
        for (size_t i = 4; i < world->attributes().size(); ++i) {
            ports.push_back(world->attributes()[i]->name());
            EXPECT_EQ(world->attributes()[i]->connectionType(), QVBaseAttribute::kConnectionInput);
        }
        EXPECT_EQ(ports, c.ports) << c.what;
        for (const std::string& name : c.ports) {
            // Id 4242 belongs to no stored model, so "Ghost" exists as an input but leads nowhere.
            EXPECT_EQ(follow(*world, name), name == "Ghost" ? nullptr : target.get()) << c.what << " " << name;
        }
    }
}

// The count of 9 differs from the world's four, so the port entries are actually looked at. A key
// id missing from the dictionary throws out_of_range, and a number in place of the entry's map
// throws a msgpack type error.
TEST_F(QVNodeTest, AKeyWithoutNameOrAPortEntryThatIsNoMapIsAnError) {
    const auto world = QVNodeScene::create();
    EXPECT_THROW(unpackConnectionBytes(*world, mpMap({{kAttributesCount, mpUInt(9)}, {kUnnamed, mpMap({})}})),
                 std::out_of_range);
    EXPECT_THROW(unpackConnectionBytes(*world, mpMap({{kAttributesCount, mpUInt(9)}, {kEnd, mpUInt(3)}})),
                 msgpack::type_error);
}

// "End" has to be created again from the record, while "UI" already exists on a new world and only
// needs its link back. Both the packed and the dictionary form are tried.
TEST_F(QVNodeTest, APortWrittenAndReadAgainLeadsToTheSameNode) {
    const auto target = stored(QVNodeUI::create());
    const auto world = stored(QVNodeScene::create());
    auto* end = new QVAttribute("End", world.get());
    end->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    end->connect(target->attribute("Load"), true);
    world->attribute("UI")->connect(target->attribute("Load"), true);

    const std::string bytes = packedConnectionBytes(*world);
    const PackRecord record(bytes);
    uint32_t count = 0;
    EXPECT_TRUE(record.map.getUInt("attributesCount", count));
    // Four fixed attributes plus "End" make 5, which differs from a new world's four and so lets
    // the reader create the port.
    EXPECT_EQ(count, 5u);
    const auto reread = QVNodeScene::create();
    unpackConnectionBytes(*reread, bytes);
    EXPECT_EQ(follow(*reread, "End"), target.get());
    EXPECT_EQ(follow(*reread, "UI"), target.get());

    cocos2d::CCDictionary* dictionary = world->saveConnectionsToDictionary();
    // The dictionary form holds its numbers as text.
    EXPECT_STREQ(dictionary->valueForKey("attributesCount")->getCString(), "5");
    const auto fromDictionary = QVNodeScene::create();
    fromDictionary->loadConnectionsFromDictionary(dictionary);
    EXPECT_THAT(attributeLine(*fromDictionary).back(), "QVAttribute End");
    EXPECT_EQ(follow(*fromDictionary, "End"), target.get());
}

// One entry is a dictionary without connectedModelId, the other a plain string where a dictionary
// belongs. Neither may throw or add to the four attributes.
TEST_F(QVNodeTest, DictionaryEntriesWithoutATargetIdMakeNoPort) {
    const auto world = QVNodeScene::create();
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    cocos2d::CCDictionary* noId = cocos2d::CCDictionary::create();
    noId->setObject(cocos2d::CCString::create("Load"), "attributeName");
    dictionary->setObject(noId, "End");
    dictionary->setObject(cocos2d::CCString::create("7"), "Play");
    world->loadConnectionsFromDictionary(dictionary);
    EXPECT_EQ(world->attributes().size(), 4u);
}

// The "End" entry is complete and its target is stored, so the equal count alone keeps the port
// from being made.
TEST_F(QVNodeTest, ADictionaryCountEqualToTheNodesMakesNoPort) {
    const auto target = stored(QVNodeUI::create());
    cocos2d::CCDictionary* dictionary = cocos2d::CCDictionary::create();
    cocos2d::CCDictionary* end = cocos2d::CCDictionary::create();
    end->setObject(cocos2d::CCString::createWithFormat("%u", target->id()), "connectedModelId");
    end->setObject(cocos2d::CCString::create("Load"), "attributeName");
    dictionary->setObject(end, "End");
    dictionary->setObject(cocos2d::CCString::create("4"), "attributesCount");
    const auto world = QVNodeScene::create();
    world->loadConnectionsFromDictionary(dictionary);
    EXPECT_EQ(world->attribute("End"), nullptr);
}

// A start node, a menu, a redirect to a world and the world, joined the way
// an editor writes them, read through their connections records.
class QVNodeGraphTest : public QVNodeTest {
protected:
    // The members declared at the end of the class are already built and stored when this body
    // runs, so every id used in the records can be resolved.
    QVNodeGraphTest() {
        redirectScreen->attribute<QVAttributeStringList>("Type")->setValue("kWorld", true);
        redirectScreen->attribute<QVAttributeStringList>("Target")->setValue(std::to_string(world->id()), true);
        startScreen->setKey("Start", true);
        menuScreen->setKey("Menu", true);
        scene->setKey("Level 1", true);
        // The start node's count equals its own four attributes, so nothing is added and only its
        // existing "Load" is linked. The menu has three attributes against a count of 4, so "Play"
        // is made, while "Options" has target 0 and is not. The world's count of 5 lets "End" be
        // made beside its existing "UI".
        read(*start, startScreen, 4, {port(kLoad, menu->id())});
        read(*menu, menuScreen, 4, {port(kPlay, redirect->id()), {kOptions, mpMap({{kConnectedModelId, mpUInt(0)}})}});
        read(*redirect, redirectScreen, 3, {});
        read(*world, scene, 5, {port(kUI, menu->id()), port(kEnd, start->id())});
    }

    void read(QVModel& node, const QVModel::Pointer& screen, uint32_t count,
              std::initializer_list<std::pair<uint32_t, std::string>> ports) {
        std::vector<std::pair<uint32_t, std::string>> entries = {
            {kId, mpUInt(node.id())}, {kChildren, mpArray({mpUInt(screen->id())})}, {kAttributesCount, mpUInt(count)}};
        entries.insert(entries.end(), ports.begin(), ports.end());
        std::string body;
        for (const auto& [key, value] : entries) {
            body += mpUInt(key) + value;
        }
        // A msgpack map of up to 15 entries starts with one byte, 0x80 plus the number of entries.
        // The world's record has three common entries and two ports, which gives 0x85. More than
        // 15 entries would need another header.
        unpackConnectionBytes(node, packBytes({static_cast<uint8_t>(0x80 | entries.size())}) + body);
    }

    // The node a redirect names, or the node itself when it is no redirect.
    QVModel* resolve(QVModel* node) {
        std::set<QVModel*> seen;
        // The set ends the walk when a redirect comes up a second time; that redirect is then the
        // result. A null node ends it too.
        while (node != nullptr && node->typeId() == QVNodeRedirect::staticTypeId() && seen.insert(node).second) {
            const auto target = castModel<QVModelRedirect>(static_cast<QVBaseNode*>(node)->getScreen());
            // The target is a node id written as text, so std::stoul throws if it is empty or not
            // a number.
            node = controller.getModel(static_cast<uint32_t>(std::stoul(target->getTarget()))).get();
        }
        return node;
    }

    std::shared_ptr<QVModelScreen> startScreen = stored(QVModelScreen::create());
    std::shared_ptr<QVModelScreen> menuScreen = stored(QVModelScreen::create());
    std::shared_ptr<QVModelRedirect> redirectScreen = stored(QVModelRedirect::create());
    std::shared_ptr<QVModelScreenScene> scene = stored(QVModelScreenScene::create());
    std::shared_ptr<QVNodeUIStart> start = stored(QVNodeUIStart::create());
    std::shared_ptr<QVNodeUI> menu = stored(QVNodeUI::create());
    std::shared_ptr<QVNodeRedirect> redirect = stored(QVNodeRedirect::create());
    std::shared_ptr<QVNodeScene> world = stored(QVNodeScene::create());
};

TEST_F(QVNodeGraphTest, PortsLeadFromNodeToNodeThroughRedirects) {
    QVModel* current = follow(*start, "Load");
    EXPECT_EQ(keyOf(current), "Menu");
    EXPECT_EQ(follow(*current, "Options"), nullptr);
    current = follow(*current, "Play");
    // A port stops at the redirect node itself; only resolve goes on to the world that its screen
    // names.
    EXPECT_EQ(current, redirect.get());
    EXPECT_EQ(redirectScreen->getType(), "kWorld");
    current = resolve(current);
    EXPECT_EQ(keyOf(current), "Level 1");
    EXPECT_EQ(keyOf(follow(*current, "UI")), "Menu");
    // Nothing leads to the start node: it has no output "Load".
    EXPECT_EQ(follow(*current, "End"), nullptr);
    // "Play" was added behind the fixed attributes, and "Options" left no trace.
    EXPECT_THAT(attributeLine(*menu), ElementsAre("QVAttributeString Name", "QVAttributePoint Position",
                                                  "QVAttribute Load", "QVAttribute Play"));
}

TEST_F(QVNodeGraphTest, ARedirectThatNamesItselfLeadsNowhereElse) {
    // Replaces the world's id set by the fixture with the redirect's own. The first pass of
    // resolve finds the same node again, the second cannot insert it into the set, and the
    // redirect is returned instead of looping without end.
    redirectScreen->attribute<QVAttributeStringList>("Target")->setValue(std::to_string(redirect->id()), true);
    EXPECT_EQ(resolve(follow(*menu, "Play")), redirect.get());
}

} // namespace
