/*
 * Checks the attributes, sizes and class relations of on-screen controls, a meter and a loading
 * bar. One table-driven test covers four controls alike, splitting each attribute list into the
 * seven lines shared by placed objects and those the class adds. The other tests look at what sets
 * single classes apart: inheritance, number parsing and sprites shared between a meter and its
 * clone. Names and sizes are read from newly made models, so they are defaults.
 */
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectCharacterSelector.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "model/objects/QVModelObjectManipulator.h"
#include "model/objects/QVModelObjectMeter.h"
#include "model/objects/QVModelObjectSwipeControl.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <functional>

using cocos2d::CCSize;
using ::testing::ElementsAre;

namespace {

using QVModelObjectControlTest = ModelTest;

// The order is part of the check. A line added here also needs the two offsets of 7 in addedLines
// changed, since they cut the list at this length.
const std::vector<std::string> kObjectLines = {
    "QVAttributeString Name",   "QVAttributePoint Position", "QVAttributeFloat Rotation", "QVAttributePoint Scale",
    "QVAttributeFloat Opacity", "QVAttributeInt Z Depth",    "QVAttributeBool Hidden"};

// The attributes a class adds to those of every placed object.
std::vector<std::string> addedLines(const QVModel& model) {
    // A model must have at least seven lines, or the iterators would run past the end. The check
    // on the shared part is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    const std::vector<std::string> lines = attributeLine(model);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), kObjectLines);
    return std::vector<std::string>(lines.begin() + 7, lines.end());
}

TEST_F(QVModelObjectControlTest, ControlsAreUnnamedObjectsWithTheirOwnSettingsAndSizes) {
    const struct {
        // The create functions return pointers to different classes; std::function converts each
        // result to the common base, so one table can hold them all.
        std::function<std::shared_ptr<QVBaseModelObject>()> create;
        const char* className;
        std::vector<std::string> added;
        CCSize size;
    } cases[] = {
        {QVModelObjectManipulator::create,
         "QVModelObjectManipulator",
         {"QVAttributeFloat Sensitivity", "QVAttributeStringList Control Style"},
         CCSize(100, 100)},
        {QVModelObjectAccelerometer::create,
         "QVModelObjectAccelerometer",
         {"QVAttributeFloat Sensitivity", "QVAttributeStringList Control Style", "QVAttributeStringList Control Type",
          "QVAttributeStringList Active Axes"},
         CCSize(60, 60)},
        {QVModelObjectSwipeControl::create, "QVModelObjectSwipeControl", {}, CCSize(100, 100)},
        {QVModelObjectCharacterSelector::create,
         "QVModelObjectCharacterSelector",
         {"QVAttributeBool Label Visibility", "QVAttributeFloat Label Vertical Spacing",
          "QVAttributeStringList Label Name", "QVAttributeAnimation Unlock Button", "QVAttributeSound Unlock Yes",
          "QVAttributeSound Unlock No", "QVAttributeAnimation Unlock Suggestion", "QVAttributeFloat Spread"},
         CCSize(100, 100)},
    };
    for (const auto& c : cases) {
        const auto control = c.create();
        EXPECT_EQ(control->className(), c.className);
        EXPECT_EQ(control->name(), "");
        EXPECT_EQ(addedLines(*control), c.added) << c.className;
        // Only types and names are compared, so this shows that a clone is built with the same
        // attributes in the same order, not that values are carried over.
        EXPECT_EQ(attributeLine(*control->clone(false, false)), attributeLine(*control)) << c.className;
        EXPECT_TRUE(control->getSize(0).equals(c.size)) << c.className;
    }
}

TEST_F(QVModelObjectControlTest, AnAccelerometerIsAManipulatorButNotTheOtherWayRound) {
    // The kind test follows inheritance upwards: the accelerometer answers to the manipulator's
    // type id, while a plain manipulator does not answer to the accelerometer's.
    EXPECT_TRUE(QVModelObjectAccelerometer::create()->isKindOf(QVModelObjectManipulator::staticTypeId()));
    EXPECT_FALSE(QVModelObjectManipulator::create()->isKindOf(QVModelObjectAccelerometer::staticTypeId()));
    EXPECT_TRUE(QVModelObjectCharacterSelector::create()->isKindOf(QVModelObject::staticTypeId()));
}

TEST_F(QVModelObjectControlTest, TheCharacterSelectorSpreadsLabelsOfTheFontItsLabelNameNumbers) {
    const auto selector = QVModelObjectCharacterSelector::create();
    EXPECT_TRUE(selector->isLabelVisibility());
    EXPECT_EQ(selector->getLabelVerticalSpacing(), 100);
    EXPECT_EQ(selector->getSpread(), 100);
    // The last case, 3000000000, lies above the signed 32-bit limit of 2147483647 but fits an
    // unsigned one. Reading it through a signed int would lose the id. The other cases show the
    // leading number being taken, with 0 where there is none.
    const std::pair<const char*, unsigned> cases[] = {
        {"", 0}, {"12px", 12}, {" 7", 7}, {"font", 0}, {"3000000000", 3000000000u}};
    for (const auto& [text, id] : cases) {
        selector->attribute<QVAttributeStringList>("Label Name")->setValue(text);
        EXPECT_EQ(selector->getLabelName(), id) << '"' << text << '"';
    }
}

TEST_F(QVModelObjectControlTest, AMeterShowsTwoSpritesThatItsCloneSharesAndALoadingBarOnlyPlacesItself) {
    const auto meter = QVModelObjectMeter::create();
    EXPECT_EQ(meter->name(), "Meter");
    EXPECT_THAT(addedLines(*meter),
                ElementsAre("QVAttributeSprite Background Sprite", "QVAttributeSprite Progress Sprite",
                            "QVAttributeFloat Autohide", "QVAttributeBool Stick To Edge",
                            "QVAttributeStringList Edge(s) To Stick", "QVAttributeBool Animated",
                            "QVAttributeFloat Animation Speed"));
    EXPECT_FALSE(meter->getBackgroundSprite());
    EXPECT_FALSE(meter->isStickToEdge());
    EXPECT_EQ(meter->getEdgesToStick(), "");
    EXPECT_TRUE(meter->getSize(0).equals(CCSize(100, 100)));

    const auto background = QVModelSpriteContainer::create();
    const auto progress = QVModelSpriteContainer::create();
    meter->attribute<QVAttributeSprite>("Background Sprite")->setModel(background);
    meter->attribute<QVAttributeSprite>("Progress Sprite")->setModel(progress);
    // The clone is shallow with regard to sprites: both meters must point to the same two
    // containers, so a change to a container is seen through either meter.
    const auto copied = std::static_pointer_cast<QVModelObjectMeter>(meter->clone(false, false));
    EXPECT_EQ(copied->getBackgroundSprite(), background);
    EXPECT_EQ(copied->getProgressSprite(), progress);

    const auto bar = QVModelObjectLoadingBar::create();
    EXPECT_EQ(bar->name(), "Loading Bar");
    // Equality with the whole shared list, not just its beginning, shows that the loading bar adds
    // no attribute of its own.
    EXPECT_EQ(attributeLine(*bar), kObjectLines);
}

} // namespace
