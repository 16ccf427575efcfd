/*
 * Drives a character selector the way a player would and reads back its scroll position, velocity,
 * labels and icons along with the saved selection. Characters are made and the saved selection is
 * set first, then the selector is placed, because it starts on the saved character. Touch helpers
 * then move the row, and updates carry it through friction and snapping. The selection is shared
 * with the settings in both directions: a choice in the row is written there, and a change made
 * there moves the row.
 */
#include "CharacterSelectorFixture.h"
#include "CCLabelBMFont.h"
#include "CCMenuItem.h"
#include "model/game/QVModelSound.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "player/world/QVPAnimationObject.h"

#include <cmath>
#include <limits>

namespace {

// Three free characters unless a test makes others.
class QVPObjectCharacterSelectorTest : public CharacterSelectorFixture {
protected:
    // Characters take their index in the order they are made, so the three made here are 0, 1 and
    // 2.
    void makeFreeCharacters(int count = 3) {
        for (int i = 0; i < count; ++i) character("kFree");
    }

    // Whether a touch beginning there drags the row.
    bool drags(QVPObjectCharacterSelector* selector, float x, float y) {
        // A claimed drag shows up as a change of the target, since a move of -10 shifts it by -12.
        // The finger is lifted again so that the next call starts a new touch.
        const float before = selector->getTargetX();
        begin(x, y);
        move(x - 10, y);
        end(x - 10, y);
        return selector->getTargetX() != before;
    }

    // A selector at rest on the saved character: the row has snapped.
    QVPObjectCharacterSelector* placeAtRest(int selected, float spread = 200) {
        // The selection has to be saved before the selector is placed, as that is where it starts.
        // The 300 updates are ample for the row to settle, so later checks see only the motion
        // they cause themselves.
        settings().setSelectedCharacter(selected);
        QVPObjectCharacterSelector* selector = place(spread);
        updates(selector, 300);
        return selector;
    }
};

// The loop runs its own copy of the friction beside the selector's and compares the two after
// every update. The flick to the left starts at index 1 and coasts into the last character, where
// the stronger friction applies.
TEST_F(QVPObjectCharacterSelectorTest, AFlickCoastsWithFrictionSlowsFurtherAtAnEndAndSnapsToTheCharacter) {
    makeFreeCharacters();
    QVPObjectCharacterSelector* selector = placeAtRest(1);
    // The row scrolls by minus the index times the spread: index 1 at a spread of 200 rests at
    // -200, and index 2 at -400.
    EXPECT_NEAR(selector->getScrollX(), -200, 0.01);
    begin(kCentreX, kCentreY);
    move(kCentreX - 30, kCentreY);
    end(kCentreX - 30, kCentreY);
    // The velocity at release is 1.2 times the last move: -30 gives -36.
    EXPECT_FLOAT_EQ(selector->getVelocity(), -36);
    float expected = -36;
    bool slowedAtTheEnd = false;
    // The comparison stops once the speed is down to 2, before the snap to the character takes
    // over the motion.
    while (std::abs(expected) > 2) {
        // The index is read before the update because the friction of that update depends on where
        // the row was, and the update itself may change the index.
        const int32_t index = selector->getCurrentIndex();
        const bool atAnEnd = index == 0 || index == 2;
        slowedAtTheEnd |= atAnEnd;
        // In the middle the speed keeps 0.94 of itself, so -36 becomes -33.84. At either end it
        // keeps 0.94 times 0.7, or 0.658, so the row loses speed much sooner there.
        expected *= atAnEnd ? 0.94f * 0.7f : 0.94f;
        selector->update(kFrameTime);
        ASSERT_NEAR(selector->getVelocity(), expected, 1e-3) << "at index " << index;
    }
    // Without this check the test would also pass on a flick that never reached an end and so
    // never met the second factor.
    EXPECT_TRUE(slowedAtTheEnd);
    EXPECT_EQ(selector->getCurrentIndex(), 2);
    updates(selector, 300);
    EXPECT_NEAR(selector->getScrollX(), -400, 0.01);
    EXPECT_EQ(settings().getSelectedCharacter(), 2);
}

TEST_F(QVPObjectCharacterSelectorTest, TheFirstUpdateOfAFlickInTheMiddleKeepsNinetyFourHundredths) {
    makeFreeCharacters();
    QVPObjectCharacterSelector* selector = placeAtRest(1);
    begin(kCentreX, kCentreY);
    move(kCentreX + 30, kCentreY);
    end(kCentreX + 30, kCentreY);
    EXPECT_FLOAT_EQ(selector->getVelocity(), 36);
    selector->update(kFrameTime);
    EXPECT_NEAR(selector->getVelocity(), 33.84, 1e-4);
}

// The clamp at 50 applies to the velocity and not to the target: a move of 100 still shifts the
// target by the full 120. The two smaller moves stay under the clamp, so their velocity equals the
// shift.
TEST_F(QVPObjectCharacterSelectorTest, ADragMovesTheTargetBySixFifthsOfTheMoveWithTheVelocityClamped) {
    makeFreeCharacters();
    QVPObjectCharacterSelector* selector = placeAtRest(1);
    const struct {
        float move, target, velocity;
    } cases[] = {{100, 120, 50}, {-100, -120, -50}, {30, 36, 36}, {-10, -12, -12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        // The target is read anew for each case, since the row stays where the previous drag left
        // it.
        const float before = selector->getTargetX();
        begin(kCentreX, kCentreY);
        move(kCentreX + c.move, kCentreY);
        EXPECT_NEAR(selector->getTargetX() - before, c.target, 1e-3);
        EXPECT_FLOAT_EQ(selector->getVelocity(), c.velocity);
        end(kCentreX + c.move, kCentreY);
    }
}

// The distance tapped is divided by the spread and rounded to a number of slots. With a spread of
// 200, 250 is 1.25 slots and moves by one, while 350 is 1.75 and moves by two. From index 1 the
// same 350 would lead to slot 3, which does not exist, so the selection stays.
TEST_F(QVPObjectCharacterSelectorTest, ATapSelectsTheSlotUnderTheFingerAsTheSpreadDivides) {
    makeFreeCharacters();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float spread;
        int32_t from;
        float tap;
        int32_t selected;
    } cases[] = {
        {200, 0, 250, 1}, {200, 0, 350, 2},  {200, 1, 350, 1},   {200, 1, -250, 0},    {200, 2, 50, 2},
        {0, 0, 250, 0},   {nan, 0, 250, 0},  {-100, 2, 250, 0},  {1e-30f, 0, 250, 0},  {1e30f, 1, 350, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spread << " from " << c.from << " tap " << c.tap);
        settings().setSelectedCharacter(c.from);
        QVPObjectCharacterSelector* selector = place(c.spread);
        tap(c.tap);
        EXPECT_EQ(selector->getCurrentIndex(), c.selected);
        EXPECT_EQ(settings().getSelectedCharacter(), c.selected);
        // A selector left in the scene would receive the next case's tap as well and could change
        // the saved selection.
        remove(selector);
    }
}

TEST_F(QVPObjectCharacterSelectorTest, TheCentredCharacterShowsItsNameAndItsPriceOnlyWhenSoldForCoins) {
    const struct {
        const char* method;
        float price;
        bool shown;
        const char* text;
    } cases[] = {{"kInGameCurrency", 0, false, ""},
                 {"kInGameCurrency", 40, true, "40"},
                 {"kInGameCurrency", 40.9f, true, "40"},
                 {"kInGameCurrency", std::numeric_limits<float>::quiet_NaN(), true, "0"},
                 {"kWebLink", 40, false, ""}};
    for (const auto& c : cases) character(c.method, c.price, std::string("Hero ") + c.text);
    character("kFree", 0, std::string(300, 'n'));
    // The free character at index 5 is the saved one, so a locked character that wrongly became
    // the selection would be noticed below.
    settings().setSelectedCharacter(5);
    QVPObjectCharacterSelector* selector = place();
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Setting the index leaves the saved selection at 5, yet the update does not pull the row
        // back there: the selector follows a change of the saved value, not a mere difference from
        // it.
        selector->setCurrentIndex(i);
        selector->update(kFrameTime);
        ASSERT_NE(selector->getPriceLabel(), nullptr);
        EXPECT_EQ(selector->getPriceLabel()->isVisible(), cases[i].shown);
        if (cases[i].shown) {
            EXPECT_STREQ(selector->getPriceLabel()->getString(), cases[i].text);
        }
        EXPECT_EQ(selector->getNameLabel()->getString(), std::string("Hero ") + cases[i].text);
        EXPECT_TRUE(selector->getUnlockItem()->isVisible()) << "locked";
        EXPECT_EQ(settings().getSelectedCharacter(), 5) << "a locked character is not selected";
    }
    selector->setCurrentIndex(5);
    selector->update(kFrameTime);
    EXPECT_EQ(selector->getNameLabel()->getString(), std::string(300, 'n')) << "a long name is shown whole";
    EXPECT_FALSE(selector->getPriceLabel()->isVisible());
    EXPECT_FALSE(selector->getUnlockItem()->isVisible()) << "unlocked";
}

// A label name that does not lead to a font leaves both labels null, and updates must cope with
// that. Turning off the visibility removes the name label alone.
TEST_F(QVPObjectCharacterSelectorTest, LabelsNeedAFontAndTheNameItsVisibility) {
    makeFreeCharacters(1);
    const auto sound = controller.createModel<QVModelSound>();
    // The last name is the id of a model that does exist but is a sound, so finding a model by id
    // is not enough: its type has to fit too.
    for (const std::string& name : {std::string("abc"), std::string(""), std::string("-1"), std::string("99999"),
                                    std::to_string(sound->id())}) {
        SCOPED_TRACE(name);
        const auto model = selectorModel();
        model->attribute<QVAttributeStringList>("Label Name")->setValue(name);
        QVPObjectCharacterSelector* selector = place(model);
        EXPECT_EQ(selector->getPriceLabel(), nullptr);
        EXPECT_EQ(selector->getNameLabel(), nullptr);
        updates(selector, 2);
        remove(selector);
    }
    const auto model = selectorModel();
    model->attribute<QVAttributeBool>("Label Visibility")->setValue(false);
    QVPObjectCharacterSelector* selector = place(model);
    EXPECT_NE(selector->getPriceLabel(), nullptr);
    EXPECT_EQ(selector->getNameLabel(), nullptr);
}

// Being locked outranks being current: entry 2 shows its locked icon even when it is the current
// one. Entry 3 is locked without a locked icon and falls back to its regular one.
TEST_F(QVPObjectCharacterSelectorTest, EachCharacterShowsItsSelectedRegularOrLockedIcon) {
    const auto withIcons = [this](const std::shared_ptr<QVModelAssetCharacter>& made, bool lockedIcon) {
        const auto icons = QVModelComponentCharacterIcon::create();
        icons->attribute<QVAttributeAnimation>("Regular Icon")->setValue(animation());
        icons->attribute<QVAttributeAnimation>("Selected Icon")->setValue(animation());
        if (lockedIcon) icons->attribute<QVAttributeAnimation>("Locked Icon")->setValue(animation());
        made->addChild(icons);
    };
    // The first character gets no icon component, and its entry still has a regular icon but
    // neither of the others.
    character("kFree");
    withIcons(character("kFree"), false);
    withIcons(character("kInGameCurrency", 10), true);
    withIcons(character("kInGameCurrency", 10), false);
    settings().setSelectedCharacter(1);
    QVPObjectCharacterSelector* selector = place();
    const auto shown = [](const QVPAnimationObject* icon) { return icon ? int(icon->isVisible()) : -1; };
    // regular, selected, locked: 1 shown, 0 hidden, -1 none.
    const struct {
        int32_t current;
        size_t entry;
        int regular, selected, locked;
    } cases[] = {{1, 0, 1, -1, -1}, {1, 1, 0, 1, -1}, {1, 2, 0, 0, 1}, {1, 3, 1, 0, -1},
                 {0, 1, 1, 0, -1},  {2, 2, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "current " << c.current << " entry " << c.entry);
        selector->setCurrentIndex(c.current);
        // The icons are refreshed by hand, so the table checks the choice of icon without an
        // update in between.
        selector->refreshIcons();
        const QVPObjectCharacterSelector::Entry& entry = selector->getEntry(c.entry);
        EXPECT_EQ(shown(entry.regular), c.regular);
        EXPECT_EQ(shown(entry.selected), c.selected);
        EXPECT_EQ(shown(entry.locked), c.locked);
    }
}

// The labels and the unlock item exist even with an empty row, but stay hidden, and a drag leaves
// the target alone.
TEST_F(QVPObjectCharacterSelectorTest, WithoutCharactersItShowsNothingAndClaimsNoTouch) {
    QVPObjectCharacterSelector* selector = place();
    EXPECT_EQ(selector->getEntryCount(), 0u);
    updates(selector, 3);
    EXPECT_FALSE(selector->getUnlockItem()->isVisible());
    EXPECT_FALSE(selector->getPriceLabel()->isVisible());
    EXPECT_FALSE(drags(selector, kCentreX, kCentreY));
}

TEST_F(QVPObjectCharacterSelectorTest, ASavedSelectionOfNoCharacterStartsAtTheFirstAndIsKeptUntilAChoice) {
    makeFreeCharacters();
    // 3 is one past the last character, -1 lies before the first, and 1000000 is far out of range.
    for (int saved : {3, -1, 1000000}) {
        SCOPED_TRACE(saved);
        settings().setSelectedCharacter(saved);
        QVPObjectCharacterSelector* selector = place();
        updates(selector, 30);
        EXPECT_EQ(selector->getCurrentIndex(), 0);
        // Starting at the first character must not write 0 over the saved value; the tap below is
        // the first thing that does write.
        EXPECT_EQ(settings().getSelectedCharacter(), saved);
        tap(250);
        EXPECT_EQ(settings().getSelectedCharacter(), 1);
        remove(selector);
    }
}

// Touches pass on to the delegates behind; a claimed one drags the row.
TEST_F(QVPObjectCharacterSelectorTest, TouchesAreTakenInItsAreaWhileItIsShownInTheRunningScene) {
    makeFreeCharacters();
    QVPObjectCharacterSelector* selector = place();
    // The area reaches 400 to either side of the centre and 100 up and down, so 399 and 99 lie
    // inside while 401 and 101 lie outside.
    EXPECT_TRUE(drags(selector, kCentreX + 399, kCentreY + 99));
    EXPECT_FALSE(drags(selector, kCentreX + 401, kCentreY));
    EXPECT_FALSE(drags(selector, kCentreX, kCentreY + 101));
    EXPECT_FALSE(claims(kCentreX, kCentreY)) << "the touch passes on";
    selector->setVisible(false);
    EXPECT_FALSE(drags(selector, kCentreX, kCentreY));
    selector->setVisible(true);
    // The extra reference keeps the selector alive between its two parents. It is given back once
    // the other scene holds it.
    selector->retain();
    selector->removeFromParent();
    EXPECT_FALSE(drags(selector, kCentreX, kCentreY)) << "out of the running scene";
    cocos2d::CCScene* other = cocos2d::CCScene::create();
    // The selector now has a scene again, but not the running one, so having a parent is not
    // enough to take touches.
    other->addChild(selector);
    selector->release();
    EXPECT_FALSE(drags(selector, kCentreX, kCentreY)) << "in a scene not shown";
}

TEST_F(QVPObjectCharacterSelectorTest, TheSelectorFollowsTheSelectionMadeElsewhereInTheNextUpdate) {
    makeFreeCharacters();
    QVPObjectCharacterSelector* selector = placeAtRest(0);
    settings().setSelectedCharacter(2);
    selector->update(kFrameTime);
    EXPECT_EQ(selector->getCurrentIndex(), 2);
    updates(selector, 300);
    EXPECT_NEAR(selector->getScrollX(), -400, 0.01);
    // With three characters, 7 names none of them, so the row stays at 2.
    settings().setSelectedCharacter(7);
    selector->update(kFrameTime);
    EXPECT_EQ(selector->getCurrentIndex(), 2) << "a selection of no character moves nothing";
}

}  // namespace
