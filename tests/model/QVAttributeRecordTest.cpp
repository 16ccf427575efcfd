/*
 * Loads, writes and reloads a whole model record that covers the attribute value types.
 * goldenRecord() is put together by hand from small byte helpers; the round-trip tests load it
 * into one model, carry the result over to a second model with the same attributes and compare the
 * packed bytes of both. The numbers in the names A0 to A14 tie three places together: the order of
 * creation, the keys made by key() and the look-ups through at(). The remaining tests load wrongly
 * typed data, and pack without a zone or without keys.
 */
#include "model/QVAttributeBool.h"
#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeFrameEdgeState.h"
#include "model/QVAttributeGradient.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeStringMap.h"
#include "model/QVAttributeUInt.h"

#include "support/AttributeTest.h"

namespace {

using cocos2d::CCPoint;

// One attribute of every value type, named "A0" to "A14" in this order.
void addEveryValueType(QVModel& model) {
    // These numbers must stay in step with goldenRecord() and at(). A6 is allowed to be empty, so
    // its flags count once the record is loaded, while the flag given for A1 has no effect.
    new QVAttributeBool("A0", &model);
    new QVAttributeInt("A1", &model);
    new QVAttributeUInt("A2", &model);
    new QVAttributeFloat("A3", &model);
    new QVAttributeKey("A4", &model);
    new QVAttributeFrameEdgeState("A5", &model);
    (new QVAttributePoint("A6", &model))->setMayBeEmpty(true);
    new QVAttributeString("A7", &model);
    new QVAttributeStringList("A8", &model);
    new QVAttributeStringMap("A9", &model);
    new QVAttributeKeyValueList("A10", &model);
    new QVAttributeRect("A11", &model);
    new QVAttributeSize("A12", &model);
    new QVAttributeColor("A13", &model);
    new QVAttributeGradient("A14", &model);
}

// The address of a constructor cannot be taken, so this wrapper gives the different classes one
// function type that a table can hold.
template <class T> QVBaseAttribute* makeAttribute(QVModel* owner) {
    return new T("B", owner);
}

// "A3" has the key kFirstAttributeName + 3, and so on. The number 19 used in the record lies past
// A14.
uint32_t key(int attribute) {
    return kFirstAttributeName + static_cast<uint32_t>(attribute);
}

std::string floats(std::initializer_list<float> values) {
    // A short MessagePack array starts with one byte, 0x90 combined with the count, so two floats
    // give 0x92. The count has four bits: with 16 values its bit would fall on one already set and
    // the header would read as an empty array.
    std::string bytes = packBytes({static_cast<uint8_t>(0x90 | values.size())});
    for (float value : values) {
        bytes += mpFloat(value);
    }
    return bytes;
}

// Keyframes (0, 0) and (2, 4) with flat handles, for state 3.
std::string curves() {
    // Four pairs describe two keyframes, each followed by its handle. At 1.0 this curve gives 2,
    // the number behind the animated values expected below.
    const std::string curve =
        mpMap({{kPoints, mpArray({floats({0, 0}), floats({0, 0}), floats({2, 4}), floats({4, 4})})},
               {kPreset, mpInt(4)}});
    return mpArray({mpMap({{kState, mpInt(3)}, {kAnimation, curve}})});
}

std::string goldenRecord() {
    // Some entries use encodings other than the plain one: whole numbers stand for floats in A3,
    // A6 and A11, and the text of A8 is a binary block, 0xc4 followed by the length 15. The loader
    // must take them, and the tests do not compare written output with this record byte for byte.
    return mpMap({
        {kId, mpUInt(7)},
        {kClassName, mpString("TestModelPlain")},
        {key(0), mpMap({{kValue, mpBool(true)},
                        {kVariableValue, mpBool(false)},
                        {kIsEmpty, mpBool(false)},
                        {kAnimations, curves()}})},
        {key(1), mpMap({{kValue, mpInt(-5)}, {kVariableValue, mpInt(2)}, {kIsEmpty, mpBool(true)}})},
        {key(2), mpMap({{kValue, mpUInt(4000000000u)}})},
        {key(3), mpMap({{kValue, mpFloat(2.5f)}, {kVariableValue, mpInt(1)}, {kAnimations, curves()}})},
        {key(4), mpMap({{kValue, mpInt(0x01000012)}})},
        {key(5), mpMap({{kEnum, mpInt(2)}})},
        {key(6), mpMap({{kValue, mpArray({mpFloat(1.5f), mpInt(-2)})},
                        {kVariableValue, floats({1, 0.5f})},
                        {kIsXEmpty, mpBool(false)},
                        {kIsYEmpty, mpBool(true)},
                        {kAnimationsY, curves()}})},
        {key(7), mpMap({{kValue, mpString("Hello")}})},
        {key(8), mpMap({{kValue, packBytes({0xc4, 15}) + "kMovementLinear"}})},
        {key(9), mpMap({{kValue, mpTextMap({{"en", mpString("Hi")}})}})},
        {key(10), mpMap({{kValue, mpArray({mpArray({mpString("k1"), mpString("v1")}),
                                           mpArray({mpString("k2"), mpString("v2")})})}})},
        {key(11), mpMap({{kValue, mpArray({mpFloat(1), mpFloat(2), mpInt(3), mpFloat(4.5f)})}})},
        {key(12), mpMap({{kValue, floats({640, 1136})}})},
        {key(13), mpMap({{kValue, floats({0.25f, 0.5f, 0.75f, 1})}})},
        {key(14),
         mpMap({{kGradients, mpArray({mpMap({{kPos, mpFloat(0.5f)}, {kColor, floats({1, 0, 0, 1})}})})}})},
        {key(19), mpInt(1)}, // names no attribute of the model
    });
}

class QVAttributeRecordTest : public AttributeTest {
protected:
    // Both models exist by now: model comes from the base class, and copy is initialised as a
    // member before this body runs.
    QVAttributeRecordTest() {
        addEveryValueType(*model);
        addEveryValueType(*copy);
    }

    template <class T> T& at(const std::shared_ptr<TestModelPlain>& owner, int index) {
        return *owner->attribute<T>("A" + std::to_string(index));
    }

    std::shared_ptr<TestModelPlain> copy = TestModelPlain::create();
};

TEST_F(QVAttributeRecordTest, AGoldenRecordLoadsIntoEveryValueType) {
    unpackBytes(*model, goldenRecord());

    EXPECT_EQ(model->id(), 7u);
    EXPECT_TRUE(at<QVAttributeBool>(model, 0).value());
    EXPECT_EQ(at<QVAttributeBool>(model, 0).animations(3).size(), 1u);
    EXPECT_EQ(at<QVAttributeInt>(model, 1).value(), -5);
    EXPECT_EQ(at<QVAttributeInt>(model, 1).variableValue(), 2);
    EXPECT_FALSE(at<QVAttributeInt>(model, 1).isEmpty()); // emptiness is not allowed
    EXPECT_EQ(at<QVAttributeUInt>(model, 2).value(), 4000000000u);
    EXPECT_EQ(at<QVAttributeFloat>(model, 3).value(), 2.5f);
    EXPECT_EQ(at<QVAttributeFloat>(model, 3).variableValue(), 1.0f);
    // For a float the curve is added to the value: 2.5 + 2 = 4.5. State 2 has no curve and gives
    // the plain 2.5.
    EXPECT_FLOAT_EQ(at<QVAttributeFloat>(model, 3).animatedValue(1.0f, 3), 4.5f);
    EXPECT_EQ(at<QVAttributeFloat>(model, 3).animatedValue(1.0f, 2), 2.5f);
    EXPECT_EQ(at<QVAttributeKey>(model, 4).value(), 0x01000012);
    EXPECT_EQ(at<QVAttributeFrameEdgeState>(model, 5).value(), QVObjectFrameEdgeStateDeadly);
    const QVAttributePoint& point = at<QVAttributePoint>(model, 6);
    EXPECT_EQ(point.value(), CCPoint(1.5f, -2.0f));
    EXPECT_EQ(point.variableValue(), CCPoint(1.0f, 0.5f));
    EXPECT_FALSE(point.isXEmpty());
    EXPECT_TRUE(point.isYEmpty());
    // For a point the curve replaces the value: y is 2, not -2 + 2, and x, which has no curve,
    // reads 0 instead of its value 1.5.
    EXPECT_EQ(point.animatedValue(1.0f, 3), CCPoint(0.0f, 2.0f));
    EXPECT_EQ(at<QVAttributeString>(model, 7).value(), "Hello");
    EXPECT_EQ(at<QVAttributeStringList>(model, 8).value(), "kMovementLinear");
    EXPECT_EQ(at<QVAttributeStringMap>(model, 9).value(), (QVPackMap::StringMap{{"en", "Hi"}}));
    EXPECT_EQ(at<QVAttributeKeyValueList>(model, 10).value(),
              (QVPackMap::KeyValueList{{"k1", "v1"}, {"k2", "v2"}}));
    EXPECT_EQ(at<QVAttributeRect>(model, 11).value(), cocos2d::CCRect(1, 2, 3, 4.5f));
    EXPECT_EQ(at<QVAttributeSize>(model, 12).value(), cocos2d::CCSize(640, 1136));
    EXPECT_EQ(at<QVAttributeColor>(model, 13).value(), cocos2d::ccc4f(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(at<QVAttributeGradient>(model, 14).colorAt(0.5f), cocos2d::ccc4f(1, 0, 0, 1));
}

TEST_F(QVAttributeRecordTest, EveryValueTypeRoundTripsThroughItsPackForm) {
    unpackBytes(*model, goldenRecord());
    // The second write is compared with the first one, since the golden bytes may encode the same
    // values differently.
    const std::string written = packedBytes(*model);
    unpackBytes(*copy, written);
    EXPECT_EQ(packedBytes(*copy), written);
    // The float written for "variableValue" of A3 is read back from any number.
    EXPECT_EQ(at<QVAttributeFloat>(copy, 3).variableValue(), 1.0f);
}

TEST_F(QVAttributeRecordTest, EveryValueTypeRoundTripsThroughItsDictionaryForm) {
    unpackBytes(*model, goldenRecord());
    // The id is not an attribute, so the loop does not carry it over, and the packed bytes would
    // differ without this line.
    copy->setId(model->id());
    for (size_t i = 0; i < model->attributes().size(); ++i) {
        // Both models list the same attributes in the same order, so the index pairs them. The
        // texts hold few decimals, three for a point, so the comparison works because values such
        // as 1.5 survive; 0.1234 would come back as 0.123.
        copy->attributes()[i]->loadFromDictionary(model->attributes()[i]->saveToDictionary());
    }
    // Maps and pair lists have no dictionary form: they stay empty.
    EXPECT_EQ(at<QVAttributeStringMap>(model, 9).saveToDictionary()->count(), 0u);
    EXPECT_TRUE(at<QVAttributeStringMap>(copy, 9).value().empty());
    EXPECT_TRUE(at<QVAttributeKeyValueList>(copy, 10).value().empty());
    // These two types go through the pack form instead, so that the final comparison can cover the
    // whole record.
    for (const int index : {9, 10}) {
        const std::string name = "A" + std::to_string(index);
        unpackBytes(*copy->attribute(name), packedBytes(*model->attribute(name)));
    }
    EXPECT_EQ(packedBytes(*copy), packedBytes(*model));
}

TEST_F(QVAttributeRecordTest, WrongTypesAndRangesRaiseTheTypeError) {
    // The nested bytes are the attribute's own map, not a model record. Types are strict: the
    // float 1 is no int, and the integer 0 is no flag. 2147483648 is one more than a signed 32-bit
    // int can hold.
    const struct {
        const char* label;
        QVBaseAttribute* (*attribute)(QVModel*);
        std::string nested;
    } cases[] = {
        {"bool from an integer", &makeAttribute<QVAttributeBool>, mpMap({{kValue, mpInt(1)}})},
        {"int from a float", &makeAttribute<QVAttributeInt>, mpMap({{kValue, mpFloat(1)}})},
        {"int above its range", &makeAttribute<QVAttributeInt>,
         mpMap({{kVariableValue, mpUInt(2147483648u)}})},
        {"uint from a negative", &makeAttribute<QVAttributeUInt>, mpMap({{kValue, mpInt(-1)}})},
        {"float from a text", &makeAttribute<QVAttributeFloat>, mpMap({{kValue, mpString("1")}})},
        {"empty flag from an integer", &makeAttribute<QVAttributeFloat>, mpMap({{kIsEmpty, mpInt(0)}})},
        {"curves not an array", &makeAttribute<QVAttributeFloat>, mpMap({{kAnimations, mpMap({})}})},
        {"enum from a float", &makeAttribute<QVAttributeFrameEdgeState>, mpMap({{kEnum, mpFloat(1)}})},
        {"point of three numbers", &makeAttribute<QVAttributePoint>, mpMap({{kValue, floats({1, 2, 3})}})},
        {"point of texts", &makeAttribute<QVAttributePoint>,
         mpMap({{kVariableValue, mpArray({mpString("1"), mpString("2")})}})},
        {"point flag from an integer", &makeAttribute<QVAttributePoint>, mpMap({{kIsYEmpty, mpInt(1)}})},
        {"text from a number", &makeAttribute<QVAttributeString>, mpMap({{kValue, mpInt(3)}})},
        {"text map with a number", &makeAttribute<QVAttributeStringMap>,
         mpMap({{kValue, mpTextMap({{"a", mpInt(1)}})}})},
        {"pair of three texts", &makeAttribute<QVAttributeKeyValueList>,
         mpMap({{kValue, mpArray({mpArray({mpString("a"), mpString("b"), mpString("c")})})}})},
        {"pair of one text", &makeAttribute<QVAttributeKeyValueList>,
         mpMap({{kValue, mpArray({mpArray({mpString("a")})})}})},
        {"rect of three numbers", &makeAttribute<QVAttributeRect>, mpMap({{kValue, floats({1, 2, 3})}})},
        {"size of one number", &makeAttribute<QVAttributeSize>, mpMap({{kValue, floats({1})}})},
        {"colour of three numbers", &makeAttribute<QVAttributeColor>, mpMap({{kValue, floats({1, 2, 3})}})},
        {"stops not an array", &makeAttribute<QVAttributeGradient>, mpMap({{kGradients, mpInt(1)}})},
        {"stop not a map", &makeAttribute<QVAttributeGradient>, mpMap({{kGradients, mpArray({mpInt(1)})}})},
        {"stop colour of three numbers", &makeAttribute<QVAttributeGradient>,
         mpMap({{kGradients, mpArray({mpMap({{kColor, floats({1, 2, 3})}})})}})},
    };
    for (const auto& test : cases) {
        // A new attribute per case keeps a load that broke off halfway from affecting the next
        // one.
        QVBaseAttribute* attribute = test.attribute(model.get());
        EXPECT_THROW(unpackBytes(*attribute, test.nested), msgpack::type_error) << test.label;
    }
}

TEST_F(QVAttributeRecordTest, PackingNeedsAZoneAndAKeyForEveryName) {
    QVPackMap unzoned;
    // The map has no zone to allocate from, so an attribute that has something to write raises the
    // error.
    for (const QVBaseAttribute* attribute : model->attributes()) {
        if (attribute->className() != "QVAttributeGradient") { // an empty gradient writes nothing
            EXPECT_THROW(attribute->pack(unzoned), std::logic_error) << attribute->className();
        }
    }
    // The new table knows just "Name", so packing the model fails for want of keys for names such
    // as "A0".
    QVKeyDictionary::setKeys({{"Name", 1}});
    EXPECT_THROW(packedBytes(*model), std::runtime_error);
}

} // namespace
