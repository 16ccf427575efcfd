/*
 * Checks that models write and read their two records, one for attributes and one for connections,
 * as msgpack maps and as cocos2d dictionaries. Reading tests pack a record by hand and pass it to
 * unpack or unpackConnections; round trips write a source model and read the result into a second
 * one. Key names turn into numbers through the static table of QVKeyDictionary, which the fixture
 * fills before each test and clears after it. Children and connected models are found by id in the
 * controller, so they must be stored before a connections record is read.
 */
#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "support/model/ModelTest.h"

#include "CCArray.h"
#include "CCDictionary.h"
#include "CCString.h"

#include <gmock/gmock.h>

#include <memory>
#include <set>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The key ids of the test's key table.
constexpr uint32_t kId = 1;
constexpr uint32_t kClassName = 2;
constexpr uint32_t kName = 3;
constexpr uint32_t kValue = 4;
constexpr uint32_t kWidth = 5;
constexpr uint32_t kDepth = 6;
constexpr uint32_t kLabel = 7;
constexpr uint32_t kChildren = 8;
constexpr uint32_t kConnectedModelId = 9;
constexpr uint32_t kAttributeName = 10;
constexpr uint32_t kIn = 11;
constexpr uint32_t kOut = 12;
// Left out of the table below on purpose of the tests: a record can hold a key that no name maps
// to.
constexpr uint32_t kUnknown = 99;

using Packer = msgpack::packer<msgpack::sbuffer>;

// Records are written here key by key with msgpack's own packer, so what the
// readers get does not come from the writers under test.
class QVModelPackTest : public ModelTest {
protected:
    QVModelPackTest() {
        QVKeyDictionary::setKeys({{"id", kId}, {"Class Name", kClassName}, {"Name", kName}, {"value", kValue},
                                  {"Width", kWidth}, {"Depth", kDepth}, {"Label", kLabel}, {"children", kChildren},
                                  {"connectedModelId", kConnectedModelId}, {"attributeName", kAttributeName},
                                  {"In", kIn}, {"Out", kOut}});
    }
    // The table is static and would otherwise carry over into the next test.
    ~QVModelPackTest() override { QVKeyDictionary::clear(); }

    template <class Write>
    QVPackMap record(Write write) {
        msgpack::sbuffer buffer;
        Packer out(buffer);
        write(out);
        // The handle owns the zone in which the unpacked objects live. Keeping it in the fixture
        // lets the returned map refer to them for the rest of the test, while the local buffer may
        // go.
        handles.push_back(msgpack::unpack(buffer.data(), buffer.size()));
        QVPackMap map;
        map.insertMap(handles.back().get());
        return map;
    }

    // The map written by a model, through bytes and back.
    QVPackMap reread(const QVPackMap& written) {
        return record([&](Packer& out) { out.pack(written.values()); });
    }

    // Adds an attribute that the model's class does not declare. Constructing it with the model
    // attaches it, so attribute(name) finds it afterwards and callers do not delete the returned
    // pointer.
    static QVAttribute* port(const QVModel::Pointer& model, const char* name, int32_t type) {
        auto* attribute = new QVAttribute(name, model.get());
        attribute->setConnectionType(type);
        return attribute;
    }

    std::vector<msgpack::object_handle> handles;
    // Memory for the values that written maps hold. A map built without a zone can be read into
    // but not packed into.
    msgpack::zone zone;
};

TEST_F(QVModelPackTest, AnAttributesRecordSetsTheIdAndTheNamedAttributes) {
    const auto shape = TestModelShape::create();
    shape->unpack(record([](Packer& out) {
        out.pack_map(4);
        out.pack(kId), out.pack(7u);
        out.pack(kClassName), out.pack("TestModelShape");
        out.pack(kWidth), out.pack_map(1), out.pack(kValue), out.pack(250);
        out.pack(kUnknown), out.pack(true);
    }));
    EXPECT_EQ(shape->id(), 7u);
    EXPECT_EQ(shape->getWidth(), 250);
    // The record has no Depth, so the attribute keeps its initial -3. The unknown key 99 is passed
    // over without an error.
    EXPECT_EQ(shape->getDepth(), -3);
}

// A model whose attributes were renamed or removed reads records by the
// names it has now, and another model of its class by the names it kept.
TEST_F(QVModelPackTest, RecordsAreReadByTheAttributesAModelHasNow) {
    const auto changed = TestModelShape::create();
    const auto kept = TestModelShape::create();
    // Each record gives all three keys a different value, so a result shows which key it was read
    // from.
    const auto sizes = [&](int width, int in, int depth) {
        return record([&](Packer& out) {
            out.pack_map(3);
            out.pack(kWidth), out.pack_map(1), out.pack(kValue), out.pack(width);
            out.pack(kIn), out.pack_map(1), out.pack(kValue), out.pack(in);
            out.pack(kDepth), out.pack_map(1), out.pack(kValue), out.pack(depth);
        });
    };
    // This first read happens before the rename and the removal. Any mapping from keys to
    // attributes that it leaves behind must not be used for the reads that follow.
    changed->unpack(sizes(1, 2, 3));
    changed->attribute("Width")->setName("In", true);
    QVBaseAttribute* depth = changed->attribute("Depth");
    changed->removeAttribute(depth);
    // Removal hands the attribute to the caller. It has to live to the end of the test, because
    // getDepth is still called below and gives the 3 it last read.
    const std::unique_ptr<QVBaseAttribute> removed(depth);

    changed->unpack(sizes(10, 20, 30));
    // The unchanged model reads between two reads of the changed one, so the names of one model
    // must not affect another of the same class.
    kept->unpack(sizes(10, 20, 30));
    changed->unpack(sizes(40, 50, 60));
    // The attribute behind getWidth is now named In, so it takes 50 from the third record and not
    // the 40 stored under Width.
    EXPECT_EQ(changed->getWidth(), 50);
    EXPECT_EQ(changed->getDepth(), 3);
    EXPECT_EQ(kept->getWidth(), 10);
    EXPECT_EQ(kept->getDepth(), 30);
}

TEST_F(QVModelPackTest, TheIdIsAllOnesWithoutAnIdKeyAndZeroWhenStoredSo) {
    const auto model = TestModelPlain::create();
    model->unpack(record([](Packer& out) { out.pack_map(0); }));
    // Reading overwrites the id even when the record has none: the id given at creation is
    // replaced by 0xFFFFFFFF. A stored zero stays distinct from a missing key.
    EXPECT_EQ(model->id(), 0xFFFFFFFFu);
    model->unpack(record([](Packer& out) { out.pack_map(1), out.pack(kId), out.pack(0u); }));
    EXPECT_EQ(model->id(), 0u);
}

TEST_F(QVModelPackTest, TheBuiltInIdKeyServesWithoutATable) {
    QVKeyDictionary::clear();
    const auto model = TestModelPlain::create();
    // With the table empty, key 42 still serves as the id key, so an id can be read before any
    // table is set.
    model->unpack(record([](Packer& out) { out.pack_map(1), out.pack(42u), out.pack(9u); }));
    EXPECT_EQ(model->id(), 9u);
}

TEST_F(QVModelPackTest, ValuesOfTheWrongTypeThrow) {
    const auto target = TestModelPlain::create();
    port(target, "Out", QVBaseAttribute::kConnectionOutput);
    controller.addModel(target, QVModelController::kAppend);
    // The values are bits, so kBothPasses is 1 | 2 = 3 and the masks below test each pass on its
    // own.
    enum Pass { kAttributesPass = 1, kConnectionsPass = 2, kBothPasses = 3 };
    const struct {
        Pass pass;
        std::function<void(Packer&)> write;
    } wrong[] = {
        {kAttributesPass, [](Packer& out) { out.pack(kId), out.pack("7"); }},
        {kAttributesPass, [](Packer& out) { out.pack(kId), out.pack(-7); }},
        {kBothPasses, [](Packer& out) { out.pack(kIn), out.pack_array(0); }},
        {kBothPasses, [](Packer& out) { out.pack(kIn), out.pack_map(1), out.pack(-1), out.pack(1); }},
        {kConnectionsPass, [](Packer& out) { out.pack(kChildren), out.pack("1"); }},
        {kConnectionsPass, [](Packer& out) { out.pack(kChildren), out.pack_array(1), out.pack(-1); }},
        {kConnectionsPass,
         [](Packer& out) { out.pack(kIn), out.pack_map(1), out.pack(kConnectedModelId), out.pack(1.5); }},
        {kConnectionsPass,
         [&](Packer& out) {
             // The model id is valid and names the stored target, so the reader gets as far as the
             // attribute name, where the number 12 must throw.
             out.pack(kIn), out.pack_map(2), out.pack(kConnectedModelId), out.pack(target->id());
             out.pack(kAttributeName), out.pack(12);
         }},
    };
    for (const auto& value : wrong) {
        const auto model = TestModelPlain::create();
        port(model, "In", QVBaseAttribute::kConnectionInput);
        const QVPackMap map = record([&](Packer& out) { out.pack_map(1), value.write(out); });
        // Every record goes through both readers, since each must ignore what belongs to the
        // other. A text as the id throws only in unpack, and a text as the children only in
        // unpackConnections.
        if (value.pass & kAttributesPass) {
            EXPECT_THROW(model->unpack(map), msgpack::type_error);
        } else {
            EXPECT_NO_THROW(model->unpack(map));
        }
        if (value.pass & kConnectionsPass) {
            EXPECT_THROW(model->unpackConnections(map), msgpack::type_error);
        } else {
            EXPECT_NO_THROW(model->unpackConnections(map));
        }
    }
}

TEST_F(QVModelPackTest, AConnectionsRecordLinksStoredChildrenAndOutputs) {
    const auto source = TestModelPlain::create();
    QVAttribute* output = port(source, "Out", QVBaseAttribute::kConnectionOutput);
    port(source, "In", QVBaseAttribute::kConnectionInput);
    const auto child = TestModelPlain::create();
    controller.addModel(source, QVModelController::kAppend);
    controller.addModel(child, QVModelController::kAppend);

    const auto model = TestModelPlain::create();
    QVAttribute* input = port(model, "In", QVBaseAttribute::kConnectionInput);
    // Despite its name this port is an input. The record points it at the source's In, which is an
    // input as well, and two inputs do not connect.
    QVAttribute* follower = port(model, "Out", QVBaseAttribute::kConnectionInput);
    model->unpackConnections(record([&](Packer& out) {
        out.pack_map(4);
        out.pack(kId), out.pack(999u);
        out.pack(kIn), out.pack_map(2), out.pack(kConnectedModelId), out.pack(source->id());
        out.pack(kAttributeName), out.pack("Out");
        out.pack(kOut), out.pack_map(2), out.pack(kConnectedModelId), out.pack(source->id());
        out.pack(kAttributeName), out.pack("In");
        // The child is listed twice and 999 names no stored model, so the result is a single
        // child. Repeated and unknown ids are skipped without an error.
        out.pack(kChildren), out.pack_array(3), out.pack(child->id()), out.pack(child->id()), out.pack(999u);
    }));
    EXPECT_EQ(input->getConnectedAttribute(), output);
    EXPECT_EQ(follower->getConnectedAttribute(), nullptr);
    EXPECT_THAT(model->children(), ElementsAre(child));
    // The model was created third. The id 999 in the record does not replace its own, as only the
    // attributes record sets the id.
    EXPECT_EQ(model->id(), 3u);
}

TEST_F(QVModelPackTest, ConnectedModelIdZeroIsNoConnection) {
    const auto model = TestModelPlain::create();
    controller.addModel(model, QVModelController::kAppend);
    // The model itself now has id 0 and an output called Out, so the record would describe a
    // possible link if zero did not mean no connection.
    model->setId(0);
    port(model, "Out", QVBaseAttribute::kConnectionOutput);
    QVAttribute* input = port(model, "In", QVBaseAttribute::kConnectionInput);
    model->unpackConnections(record([](Packer& out) {
        out.pack_map(1), out.pack(kIn), out.pack_map(2), out.pack(kConnectedModelId), out.pack(0u);
        out.pack(kAttributeName), out.pack("Out");
    }));
    EXPECT_EQ(input->getConnectedAttribute(), nullptr);
}

TEST_F(QVModelPackTest, ModelsRoundTripThroughBothRecords) {
    const auto source = TestModelShape::create();
    const auto child = TestModelPlain::create();
    QVAttribute* output = port(child, "Out", QVBaseAttribute::kConnectionOutput);
    port(source, "In", QVBaseAttribute::kConnectionInput)->connect(output, true);
    source->addChild(child);
    source->setWidth(42);
    // Storing the source stores its child too, which lets the copy find the child and its output
    // by id below.
    controller.addModel(source, QVModelController::kAppend);

    QVPackMap attributes(zone), connections(zone);
    source->pack(attributes);
    source->packConnections(connections);
    const auto copy = TestModelShape::create();
    // The port is not declared by the class, so the copy needs its own before the record can
    // connect it.
    port(copy, "In", QVBaseAttribute::kConnectionInput);
    // The copy takes the id of the source. It is not stored, so the two do not compete for that id
    // in the controller.
    copy->unpack(reread(attributes));
    copy->unpackConnections(reread(connections));

    EXPECT_EQ(copy->id(), source->id());
    EXPECT_EQ(copy->getWidth(), 42);
    EXPECT_THAT(copy->children(), ElementsAre(child));
    EXPECT_EQ(copy->attribute("In")->getConnectedAttribute(), output);
    std::string className;
    EXPECT_TRUE(attributes.getString("Class Name", className));
    EXPECT_EQ(className, "TestModelShape");
}

TEST_F(QVModelPackTest, UnlinkedModelsWriteOnlyTheirIdInTheConnectionsRecord) {
    const auto model = TestModelShape::create();
    port(model, "In", QVBaseAttribute::kConnectionInput);
    QVPackMap connections(zone);
    model->packConnections(connections);
    // The unconnected port and the empty list of children leave no entries, so the id is the only
    // key.
    EXPECT_EQ(connections.values().size(), 1u);
    EXPECT_EQ(connections.values().count(kId), 1u);
}

TEST_F(QVModelPackTest, WritingNeedsAZoneAndAKeyIdForEveryName) {
    const auto model = TestModelPlain::create();
    QVPackMap noZone;
    EXPECT_THROW(model->pack(noZone), std::logic_error);
    // Constructing the attribute attaches it to the model. Its name has no id in the key table, so
    // it cannot be written even though this map has a zone.
    new TestNumberAttribute("Unlisted", model.get());
    QVPackMap map(zone);
    EXPECT_THROW(model->pack(map), std::runtime_error);
}

TEST_F(QVModelPackTest, RegisterKeysRecordsEveryNameTheRecordsUse) {
    QVKeyDictionary::clear();
    const auto target = TestModelPlain::create();
    QVAttribute* output = port(target, "Out", QVBaseAttribute::kConnectionOutput);
    const auto model = TestModelShape::create();
    port(model, "In", QVBaseAttribute::kConnectionInput)->connect(output, true);
    model->registerKeys();
    // The port name Out is missing because the record holds it as a value and not as a key. The
    // key for children is missing until the model has a child, as the second call shows.
    EXPECT_EQ(QVKeyDictionary::registeredKeys(),
              (std::set<std::string>{"id", "Class Name", "Name", "Width", "Depth", "Label", "In",
                                     "connectedModelId", "attributeName", "value"}));
    model->addChild(target);
    model->registerKeys();
    EXPECT_EQ(QVKeyDictionary::registeredKeys().count("children"), 1u);
}

TEST_F(QVModelPackTest, ModelsRoundTripThroughTheDictionaryForm) {
    const auto source = TestModelPlain::create();
    const auto child = TestModelPlain::create();
    QVAttribute* output = port(child, "Out", QVBaseAttribute::kConnectionOutput);
    port(source, "In", QVBaseAttribute::kConnectionInput)->connect(output, true);
    source->addChild(child);
    controller.addModel(source, QVModelController::kAppend);
    // This id is above 2147483647, the largest signed 32-bit number, so it shows how each entry
    // writes large ids. It is set after storing, and the controller moves the child to the new id.
    child->setId(3000000000u);

    const cocos2d::CCDictionary* attributes = source->saveToDictionary();
    const cocos2d::CCDictionary* connections = source->saveConnectionsToDictionary();
    EXPECT_STREQ(attributes->valueForKey("className")->getCString(), "TestModelPlain");
    const auto* link = dynamic_cast<const cocos2d::CCDictionary*>(connections->objectForKey("In"));
    ASSERT_NE(link, nullptr);
    // The connected id is written as a signed number: 3000000000 - 4294967296 = -1294967296. The
    // children list below writes the same id unsigned, so the loader must turn both forms back
    // into one id.
    EXPECT_STREQ(link->valueForKey("connectedModelId")->getCString(), "-1294967296");
    const auto* children = dynamic_cast<const cocos2d::CCArray*>(connections->objectForKey("children"));
    ASSERT_NE(children, nullptr);
    EXPECT_STREQ(static_cast<cocos2d::CCString*>(children->objectAtIndex(0))->getCString(), "3000000000");

    const auto copy = TestModelPlain::create();
    QVAttribute* input = port(copy, "In", QVBaseAttribute::kConnectionInput);
    copy->loadFromDictionary(attributes);
    copy->loadConnectionsFromDictionary(connections);
    EXPECT_EQ(copy->id(), source->id());
    // The link is found only if the negative text is read back as 3000000000, the id under which
    // the child is stored.
    EXPECT_EQ(input->getConnectedAttribute(), output);
    EXPECT_THAT(copy->children(), ElementsAre(child));
}

}  // namespace
