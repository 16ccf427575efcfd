/*
 * Checks how text-like attributes (strings, string lists, maps, key-value lists, rectangles and
 * sizes) take a value from three sources: the setter, packed bytes and a dictionary of texts. Each
 * test creates attributes on the fixture's model, feeds them through one or more of these paths
 * and compares the value, the packed bytes or the notices caught by the listener. The paths follow
 * different rules: the setter cuts and notifies, unpacking does not cut, and loading from a
 * dictionary cuts but stays silent.
 */
#include "model/QVAttributeKeyValueList.h"
#include "model/QVAttributeRect.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeString.h"
#include "model/QVAttributeStringMap.h"

#include "support/AttributeTest.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class QVAttributeTextTest : public AttributeTest {
protected:
};

TEST_F(QVAttributeTextTest, TheSetterCutsTextsToTheirMaximumLength) {
    auto* title = new QVAttributeString("Title", model.get());
    title->setMaxLength(4);
    // "abcdef" is cut to "abcd" before it is stored, so setting "abcd" next changes nothing and
    // the listener holds a single notice for the two calls.
    title->setValue("abcdef");
    title->setValue("abcd");
    EXPECT_EQ(title->value(), "abcd");
    EXPECT_THAT(listener.notices, ElementsAre("attributeChanged 1.Title 0"));

    // Unpacking ignores the maximum of 4 and keeps all six characters, while cloning applies it:
    // the copy has "abcd" although its source still has "abcdef".
    unpackBytes(*title, mpMap({{kValue, mpString("abcdef")}}));
    EXPECT_EQ(title->value(), "abcdef");
    std::unique_ptr<QVBaseAttribute> copy(title->cloneWithName("Copy"));
    EXPECT_EQ(static_cast<QVAttributeString&>(*copy).value(), "abcd");
}

TEST_F(QVAttributeTextTest, AnEmptyDictionaryTextLeavesTheText) {
    auto* title = new QVAttributeString("Title", model.get());
    title->setValue("Hello", true);
    // An empty text counts as no value here, so "Hello" stays. A text with characters replaces it
    // and is cut to the maximum, so "World" becomes "Wo".
    title->loadFromDictionary(texts({{"value", ""}}));
    EXPECT_EQ(title->value(), "Hello");
    title->setMaxLength(2);
    title->loadFromDictionary(texts({{"value", "World"}}));
    EXPECT_EQ(title->value(), "Wo");
    EXPECT_THAT(listener.notices, IsEmpty());
}

TEST_F(QVAttributeTextTest, AStringListIsAStringOfItsOwnClass) {
    auto* movement = new QVAttributeStringList("Movement Type", model.get());
    auto* text = new QVAttributeString("Text", model.get());
    movement->setValue("kMovementLinear");
    text->setValue("kMovementLinear");
    EXPECT_EQ(movement->className(), "QVAttributeStringList");
    EXPECT_NE(movement->typeId(), text->typeId());
    // The packed form holds just the value and says nothing of the class, so equal texts give
    // equal bytes even though the type ids differ.
    EXPECT_EQ(packedBytes(*movement), packedBytes(*text));
    std::unique_ptr<QVBaseAttribute> clone(movement->cloneWithName("Copy"));
    EXPECT_EQ(clone->typeId(), QVAttributeStringList::staticTypeId());
}

TEST_F(QVAttributeTextTest, MapsAndListsReplaceTheirValueWhenLoaded) {
    auto* fields = new QVAttributeStringMap("FieldMap", model.get());
    fields->setValue({{"old", "x"}}, true);
    // The key "a" comes twice and the later "2" wins. "old" is gone afterwards because loading
    // replaces the map instead of merging into it.
    unpackBytes(
        *fields,
        mpMap({{kValue, mpTextMap({{"a", mpString("1")}, {"a", mpString("2")}, {"b", mpString("3")}})}}));
    EXPECT_EQ(fields->value(), (QVPackMap::StringMap{{"a", "2"}, {"b", "3"}}));

    auto* purchases = new QVAttributeKeyValueList("In App Purchase Info", model.get());
    purchases->setValue({{"x", "y"}, {"z", "w"}, {"u", "v"}}, true);
    // Three pairs shrink to two, and "b" stays ahead of "a": the list keeps the order of the
    // input, unlike the map above, and packs it again in that order.
    unpackBytes(*purchases, mpMap({{kValue, mpArray({mpArray({mpString("b"), mpString("2")}),
                                                     mpArray({mpString("a"), mpString("1")})})}}));
    EXPECT_EQ(purchases->value(), (QVPackMap::KeyValueList{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(packedBytes(*purchases), mpMap({{kValue, mpArray({mpArray({mpString("b"), mpString("2")}),
                                                                mpArray({mpString("a"), mpString("1")})})}}));
}

TEST_F(QVAttributeTextTest, RectanglesAndSizesAsTexts) {
    auto* frame = new QVAttributeRect("Object Frame", model.get());
    auto* design = new QVAttributeSize("Design Size", model.get());
    frame->setValue(cocos2d::CCRect(1, 2, 3, 4));
    design->setValue(cocos2d::CCSize(1136, 640.5f));
    // The texts carry two decimals for each number, so 640.5 is written as 640.50.
    EXPECT_EQ(frame->saveToDictionary()->valueForKey("value")->m_sString, "{{1.00,2.00},{3.00,4.00}}");
    EXPECT_EQ(design->saveToDictionary()->valueForKey("value")->m_sString, "{1136.00,640.50}");
    frame->setValue(cocos2d::CCRect(1.5f, 2.5f, 3.5f, 4.5f));
    // 0x94 is the MessagePack header of an array with four elements; x, y, width and height follow
    // as floats.
    EXPECT_EQ(packedBytes(*frame), mpMap({{kValue, packBytes({0x94}) + mpFloat(1.5f) + mpFloat(2.5f) +
                                                       mpFloat(3.5f) + mpFloat(4.5f)}}));
    listener.notices.clear();

    frame->loadFromDictionary(texts({{"value", "{{-1,0.5},{10,20}}"}}));
    // A text that cannot be read as a size gives a zero size; the former 1136 by 640.5 is not
    // kept.
    design->loadFromDictionary(texts({{"value", "not a size"}}));
    EXPECT_EQ(frame->value(), cocos2d::CCRect(-1, 0.5f, 10, 20));
    EXPECT_EQ(design->value(), cocos2d::CCSize(0, 0));
    EXPECT_THAT(listener.notices, IsEmpty());
}

} // namespace
