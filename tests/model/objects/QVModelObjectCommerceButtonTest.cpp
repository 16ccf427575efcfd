/*
 * Checks three button models, for powerups, purchases and locks, through their attributes. Each
 * test makes a fresh model, compares its attribute list with a fixed order of type and name,
 * writes attributes by name and reads them back through the typed getters. The tests follow values
 * through a shallow copy as well, so a copy has to answer its getters just as its source does.
 * Several attributes hold text that a getter turns into a number on reading, and the tables of
 * cases pin down that conversion.
 */
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelObjectButtonPowerup.h"
#include "model/objects/QVModelObjectButtonPurchase.h"
#include "model/objects/QVModelObjectLockButton.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

class QVModelObjectCommerceButtonTest : public ModelTest {
protected:
    // The cast is static, so it is right only while clone() returns an object of the source's own
    // class. T is deduced from the argument, which keeps the copy's getters within reach without a
    // cast in each test.
    template <class T>
    static std::shared_ptr<T> copyOf(const std::shared_ptr<T>& source) {
        return std::static_pointer_cast<T>(source->clone(false, false));
    }
    // The name has to belong to a QVAttributeStringList of this model, because the looked-up
    // attribute is dereferenced at once.
    template <class T>
    static void setText(const std::shared_ptr<T>& model, const char* name, const std::string& text) {
        model->template attribute<QVAttributeStringList>(name)->setValue(text);
    }
};

TEST_F(QVModelObjectCommerceButtonTest, APowerupButtonHoldsItsPowerupWhereTheActionWasAndRefillsThreeTimes) {
    const auto powerup = QVModelObjectButtonPowerup::create();
    EXPECT_EQ(powerup->className(), "QVModelObjectButtonPowerup");
    EXPECT_EQ(powerup->name(), "Action Button");
    const std::vector<std::string> lines = attributeLine(*powerup);
    // The index matters as much as the name: the selection has to stand at position 12, and the
    // next check makes sure that no Action line is left anywhere in the list.
    EXPECT_EQ(lines[12], "QVAttributeStringList Powerup Selection");
    EXPECT_THAT(lines, Not(Contains("QVAttributeStringList Action")));
    // Comparing the last ten lines in order catches an attribute that is appended, dropped or
    // moved at the end of the list.
    EXPECT_THAT(std::vector<std::string>(lines.end() - 10, lines.end()),
                ElementsAre("QVAttributeBool Force Action on Press", "QVAttributeStringList Layering",
                            "QVAttributeFloat Visibility Threshold", "QVAttributePoint Label Offset",
                            "QVAttributeFloat Label Scale", "QVAttributeFloat Label Vertical Spacing",
                            "QVAttributeBool Unlimited Use", "QVAttributeFloat Max Refill",
                            "QVAttributeFloat Refill Timeout", "QVAttributeBool Refill At Start"));
    EXPECT_EQ(powerup->getLabelScale(), 0.5f);
    EXPECT_EQ(powerup->getLabelVerticalSpacing(), 100);
    EXPECT_EQ(powerup->getMaxRefill(), 3);
    EXPECT_EQ(powerup->getPowerupSelectionId(), 0);
}

TEST_F(QVModelObjectCommerceButtonTest, ThePowerupSelectionIsReadAsTheNumberItBeginsWith) {
    const auto powerup = QVModelObjectButtonPowerup::create();
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 42" and "42a" both give 42. Text that does not begin with a number, such as "a42" or the
    // empty string, gives 0, and a minus sign is kept.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {" 42", 42}, {"42a", 42}, {"a42", 0}, {"-7", -7},
    };
    for (const auto& [text, id] : cases) {
        setText(powerup, "Powerup Selection", text);
        EXPECT_EQ(powerup->getPowerupSelectionId(), id) << '"' << text << '"';
        // The copy is made anew for each text, so its number has to come from the text just set
        // and not from an earlier case.
        EXPECT_EQ(copyOf(powerup)->getPowerupSelectionId(), id) << '"' << text << '"';
    }
}

TEST_F(QVModelObjectCommerceButtonTest, OnlyTheWholeAboveCharacterTextLayersAPowerupAboveTheCharacter) {
    const auto powerup = QVModelObjectButtonPowerup::create();
    // The second text differs from the first only by a trailing blank and must fail, which rules
    // out a comparison by prefix or after trimming.
    const std::pair<const char*, bool> cases[] = {
        {"kAboveCharacter", true}, {"kAboveCharacter ", false}, {"kBelowCharacter", false}, {"", false}};
    for (const auto& [layering, above] : cases) {
        setText(powerup, "Layering", layering);
        EXPECT_EQ(powerup->isLayeringAboveCharacter(), above) << '"' << layering << '"';
    }
}

TEST_F(QVModelObjectCommerceButtonTest, APurchaseButtonBuysOneByDefaultAndItsCopyKnowsItsPriceAndMethod) {
    const auto purchase = QVModelObjectButtonPurchase::create();
    EXPECT_EQ(purchase->name(), "Purchase Button");
    // A lookup by a name the model lacks gives null, which is how the absence of Action is shown
    // here.
    EXPECT_EQ(purchase->attribute("Action"), nullptr);
    EXPECT_EQ(purchase->attribute<QVAttributeFloat>("Quantity")->value(), 1);
    const std::vector<std::string> lines = attributeLine(*purchase);
    EXPECT_EQ(lines[12], "QVAttributeStringList Powerup Selection");
    EXPECT_THAT(std::vector<std::string>(lines.end() - 10, lines.end()),
                ElementsAre("QVAttributeStringList Type", "QVAttributeFloat Visibility Threshold",
                            "QVAttributeBool Buy And Use", "QVAttributeFloat Quantity",
                            "QVAttributeSound Purchase Complete", "QVAttributeStringList Purchase Method",
                            "QVAttributeFloat Price", "QVAttributeStringList One Time Purchase",
                            "QVAttributeString Store Identifier", "QVAttributeStringList Ad Network"));

    // The copy is expected to hold this very sound object, as the check below compares pointers
    // and not contents.
    const auto sound = QVModelSound::create();
    setText(purchase, "Powerup Selection", "17");
    setText(purchase, "Type", "kPurchasePowerup");
    setText(purchase, "Purchase Method", "kInGameCurrency");
    setText(purchase, "One Time Purchase", "kPerGamePurchase");
    // The price of 250 differs from the selection 17 and the default quantity 1, so a getter that
    // read the wrong attribute would show.
    purchase->attribute<QVAttributeFloat>("Price")->setValue(250);
    purchase->attribute<QVAttributeString>("Store Identifier")->setValue("coins.pack");
    purchase->attribute<QVAttributeBool>("Buy And Use")->setValue(true);
    purchase->attribute<QVAttributeSound>("Purchase Complete")->setValue(sound);

    const auto copied = copyOf(purchase);
    EXPECT_EQ(copied->getPowerupSelectionId(), 17);
    EXPECT_EQ(copied->getType(), "kPurchasePowerup");
    EXPECT_EQ(copied->getPurchaseMethod(), "kInGameCurrency");
    EXPECT_EQ(copied->getOneTimePurchase(), "kPerGamePurchase");
    EXPECT_EQ(copied->getPrice(), 250);
    EXPECT_EQ(copied->getStoreIdentifier(), "coins.pack");
    EXPECT_TRUE(copied->isBuyAndUse());
    EXPECT_EQ(copied->getPurchaseCompleteSound(), sound);
    // The lines carry only type and name, so this proves equal structure and order; the values
    // need the separate checks above.
    EXPECT_EQ(attributeLine(*copied), attributeLine(*purchase));
}

TEST_F(QVModelObjectCommerceButtonTest, ALockButtonLeadsToTheSectionItsSceneNumbers) {
    const auto lock = QVModelObjectLockButton::create();
    EXPECT_EQ(lock->name(), "Lock Button");
    EXPECT_EQ(lock->getScene(), 0);
    const std::vector<std::string> lines = attributeLine(*lock);
    EXPECT_THAT(std::vector<std::string>(lines.end() - 10, lines.end()),
                ElementsAre("QVAttributeSprite Locked Image", "QVAttributeSprite Locked Image Selected",
                            "QVAttributeStringList Unlock", "QVAttributeFloat Price",
                            "QVAttributeString Store Identifier", "QVAttributeStringList Destination",
                            "QVAttributeStringList World", "QVAttributeStringList Scene",
                            "QVAttributeBool Auto Follow", "QVAttributeBool Auto Lock"));
    // The scene follows the same number rule as the powerup selection: " 12x" gives 12 and "x12"
    // gives 0.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {"", 0}, {" 12x", 12}, {"x12", 0}};
    for (const auto& [scene, id] : cases) {
        setText(lock, "Scene", scene);
        EXPECT_EQ(lock->getScene(), id) << '"' << scene << '"';
        // The conversion happens on reading and leaves the stored text as it was, blanks and
        // letters included.
        EXPECT_EQ(lock->getSceneText(), scene);
    }
    // Scene is not set again from here on, so it still holds "x12" from the last case. The final
    // check on the copy depends on that, and a change to the order of the cases has to be carried
    // over to it.
    setText(lock, "Destination", "kSceneDestination");
    setText(lock, "Unlock", "kInGameCurrency");
    lock->attribute<QVAttributeFloat>("Price")->setValue(30);
    lock->attribute<QVAttributeBool>("Auto Follow")->setValue(true);
    const auto copied = copyOf(lock);
    EXPECT_EQ(copied->getDestination(), "kSceneDestination");
    EXPECT_EQ(copied->getUnlock(), "kInGameCurrency");
    EXPECT_EQ(copied->getPrice(), 30);
    EXPECT_TRUE(copied->isAutoFollow());
    // Auto Lock was left at its default, so false beside a true Auto Follow shows that the two
    // flags are not mixed up.
    EXPECT_FALSE(copied->isAutoLock());
    EXPECT_EQ(copied->getSceneText(), "x12");
}

} // namespace
