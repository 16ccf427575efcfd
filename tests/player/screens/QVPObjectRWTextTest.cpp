/*
 * Types texts into boxes of known size and checks what the label shows and which state the text is
 * in. A text goes from kTyping to kPageFull or kEnded, and advance either hurries the page being
 * typed, turns a full one or restarts an ended text that loops. The characters appear in update,
 * so a call to advance shows its page after the next update. Most tests step a text that stands
 * alone and is kept by the fixture. The last one lets the screen own it and runs whole frames with
 * the advance button beside it.
 */
#include "player/screens/QVPObjectRWText.h"

#include "CCArray.h"
#include "CCLabelBMFont.h"
#include "QVPScreenUiFixture.h"
#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/game/QVModelFont.h"
#include "model/objects/QVModelObjectButtonRWText.h"
#include "model/objects/QVModelObjectRWLabel.h"
#include "player/QVPScoreStore.h"
#include "player/screens/QVPObjectButtonRWText.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The fixture font: every glyph 5 wide, lines 10 high; characters it lacks
// take no room.
class QVPObjectRWTextTest : public QVPScreenUiFixture {
protected:
    void SetUp() override {
        QVPScreenUiFixture::SetUp();
        // The font file has to exist before a test creates a text that uses it. The font model
        // itself is already there, as a member set up during construction.
        folder.writeFont(font->fontPath());
        QVPScoreStore::clear();
    }
    void TearDown() override {
        // Gives back the references taken in make before the base fixture takes down what the
        // texts were built on.
        for (QVPObjectRWText* text : made) text->release();
        made.clear();
        QVPScoreStore::clear();
        QVPScreenUiFixture::TearDown();
    }

    // A typewriter of the text in a box, typing one character per frame.
    std::shared_ptr<QVModelObjectRWLabel> typewriter(const std::string& text, int width = 30, int height = 10,
                                                     bool wrapAnywhere = false, bool loop = false) const {
        // The default box of 30 by 10 holds one line of six glyphs.
        const auto model = QVModelObjectRWLabel::create();
        model->attribute<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()));
        model->attribute<QVAttributeString>("Text")->setValue(text);
        model->attribute<QVAttributeInt>("Width")->setValue(width);
        model->attribute<QVAttributeInt>("Height")->setValue(height);
        model->attribute<QVAttributeBool>("Wrap Anywhere")->setValue(wrapAnywhere);
        model->attribute<QVAttributeBool>("Typewriter")->setValue(true);
        model->attribute<QVAttributeBool>("Loop on end")->setValue(loop);
        return model;
    }
    static void setSpeed(QVModelObjectRWLabel& model, float speed) {
        model.attribute<QVAttributeFloat>("Typewriter Speed")->setValue(speed);
    }

    static QVPObjectRWText* make(const std::shared_ptr<QVModelObjectRWLabel>& model) {
        QVPObjectRWText* text = QVPObjectRWText::create(model);
        // create returns an autoreleased node and these texts have no parent, so without this
        // reference they could vanish when the pool is drained.
        text->retain();
        made.push_back(text);
        return text;
    }
    static std::string shown(const QVPObjectRWText* text) { return text->getLabel()->getString(); }

    // Frames until the text waits or ends, at most the limit.
    static void typeUntilStopped(QVPObjectRWText* text, int limit = 1000) {
        // The limit keeps a text that never leaves kTyping from hanging the test. The state checks
        // after the call then report it.
        for (int i = 0; i < limit && text->getTypeState() == QVPObjectRWText::kTyping; ++i)
            text->update(1.0f / 60);
    }

    // Every page the text shows, turning each as soon as it is full; stops
    // after a few updates per character.
    static std::vector<std::string> pages(const std::shared_ptr<QVModelObjectRWLabel>& model) {
        QVPObjectRWText* text = make(model);
        std::vector<std::string> shownPages;
        // Three updates per byte leave room for typing and page turns, and the extra three let an
        // empty text reach its end.
        const int limit = 3 * static_cast<int>(model->getText().size()) + 3;
        for (int update = 0; update < limit && text->getTypeState() != QVPObjectRWText::kEnded; ++update) {
            text->update(1.0f / 60);
            if (text->getTypeState() == QVPObjectRWText::kPageFull) {
                // The page has to be stored before advance, which starts the next one.
                shownPages.push_back(shown(text));
                text->advance();
            }
        }
        EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kEnded) << model->getText();
        // The last page ends in kEnded and not in kPageFull, so the loop has not stored it.
        shownPages.push_back(shown(text));
        return shownPages;
    }

    // Static because make is static. TearDown empties it, so no text passes into the next test.
    static std::vector<QVPObjectRWText*> made;
    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
};

std::vector<QVPObjectRWText*> QVPObjectRWTextTest::made;

TEST_F(QVPObjectRWTextTest, TypesAtTheSpeedOneCharacterPerFrameAtMostAndNoneAtTheFirstStep) {
    // The speed is the time per character: 0.1 gives ten steps in a second, of which the first
    // types nothing, so 9. Zero and not a number type at each of the 60 frames, less the first, so
    // 59. The tolerance of one covers the rounding of the summed frame times.
    const struct {
        float speed;
        int afterOneSecond;
    } cases[] = {{0.1f, 9}, {0, 59}, {std::nanf(""), 59}};
    for (const auto& sample : cases) {
        // At 5 per glyph the 100 characters take 500 of the 1000 width, so neither a full page nor
        // the end of the text stops the typing.
        const auto model = typewriter(std::string(100, 'a'), 1000, 1000);
        setSpeed(*model, sample.speed);
        QVPObjectRWText* text = make(model);
        EXPECT_EQ(shown(text), "");
        for (int frame = 0; frame < 60; ++frame)
            text->update(1.0f / 60);
        EXPECT_NEAR(static_cast<int>(shown(text).size()), sample.afterOneSecond, 1) << sample.speed;
        EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kTyping);
    }
}

TEST_F(QVPObjectRWTextTest, AWordThatWouldNotFitIsNotBegunAndTheNextPageStartsWithTheBlank) {
    QVPObjectRWText* text = make(typewriter("hello world"));
    typeUntilStopped(text);
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kPageFull);
    // The word hello and the blank fill the line of six glyphs, so world would need a second line
    // that the box lacks. Typing stops before the blank, which then opens the next page.
    EXPECT_EQ(shown(text), "hello");
    text->advance();
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kTyping);
    typeUntilStopped(text);
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kEnded);
    EXPECT_EQ(shown(text), " world") << "a page that begins with a blank does not look full";
}

// Pages of texts and boxes: every page shows at least one character, ends
// between characters, and the pages together are the text.
TEST_F(QVPObjectRWTextTest, PagesKeepWordsWholeUnlessTheyCannotAndNeverCutACharacter) {
    // Width 20 holds four glyphs, so wrapping anywhere cuts hello after hell. A word wider than
    // its box stays whole if wrapping anywhere is off. A box lower than one line still shows one
    // character per page, while a width of zero or less does not split the text. Characters of
    // several bytes stay together, but bytes that form no complete character get a page each. An
    // empty text has one empty page.
    const struct {
        const char* text;
        int width, height;
        bool wrapAnywhere;
        std::vector<std::string> pages;
    } cases[] = {
        {"hello world", 30, 10, false, {"hello", " world"}},
        {"hello world", 20, 10, true, {"hell", "o wo", "rld"}},
        {"hello world", 30, 20, false, {"hello world"}},
        {"two\nlines", 100, 20, false, {"two\nlines"}},
        {"two\nlines", 100, 10, false, {"two", "\n", "lines"}},
        {"h\xc3\xa9llo w\xc3\xb6rld", 30, 10, false, {"h\xc3\xa9llo", " w\xc3\xb6rld"}},
        {"abcdefgh", 10, 10, false, {"abcdefgh"}},
        {"hello world", 30, 5, false, {"h", "e", "l", "l", "o", " ", "w", "o", "r", "l", "d"}},
        {"abc", 30, 0, false, {"a", "b", "c"}},
        {"abc", 30, -1, true, {"a", "b", "c"}},
        {"ab cd", 0, 10, false, {"ab cd"}},
        {"ab cd", -1, 10, false, {"ab cd"}},
        {"ab cd", INT_MAX, INT_MAX, false, {"ab cd"}},
        {"\xe3\x81\x93\xe3\x82\x93\xe4\xb8\x96", 30, 0, false, {"\xe3\x81\x93", "\xe3\x82\x93", "\xe4\xb8\x96"}},
        {"a\xff\xe3\x81", 30, 0, false, {"a", "\xff", "\xe3", "\x81"}},
        {"", 30, 10, false, {""}},
    };
    for (const auto& sample : cases) {
        const auto model = typewriter(sample.text, sample.width, sample.height, sample.wrapAnywhere);
        EXPECT_EQ(pages(model), sample.pages) << sample.text << " in " << sample.width << " x " << sample.height;
    }
}

TEST_F(QVPObjectRWTextTest, AdvanceWhileTypingFinishesThePageAndAgainTurnsIt) {
    QVPObjectRWText* text = make(typewriter("hello world"));
    // The first update types nothing and the second types one character, even though no time
    // passes.
    text->update(0);
    text->update(0);
    EXPECT_EQ(shown(text), "h");
    text->advance();
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kFastForward);
    text->update(0);
    EXPECT_EQ(shown(text), "hello");
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kPageFull);
    // The first call turns the full page and the second hurries the new one, so a single update
    // completes it.
    text->advance();
    text->advance();
    text->update(0);
    EXPECT_EQ(shown(text), " world");
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kEnded);

    // The eleven glyphs take 55 of the 100 width, so hurrying this text leads straight to its end
    // without a full page.
    QVPObjectRWText* fits = make(typewriter("hello world", 100, 10));
    fits->advance();
    fits->update(0);
    EXPECT_EQ(shown(fits), "hello world");
    EXPECT_EQ(fits->getTypeState(), QVPObjectRWText::kEnded);

    QVPObjectRWText* tight = make(typewriter("hello world", 30, 0));
    tight->advance();
    tight->update(0);
    EXPECT_EQ(shown(tight), "h") << "a page shows at least one character";
    EXPECT_EQ(tight->getTypeState(), QVPObjectRWText::kPageFull);
}

TEST_F(QVPObjectRWTextTest, AnEndedTextRestartsOnlyWithLoopOnEnd) {
    for (const bool loop : {false, true}) {
        QVPObjectRWText* text = make(typewriter("hi", 30, 10, false, loop));
        typeUntilStopped(text);
        ASSERT_EQ(text->getTypeState(), QVPObjectRWText::kEnded);
        text->advance();
        EXPECT_EQ(text->getTypeState(), loop ? QVPObjectRWText::kTyping : QVPObjectRWText::kEnded);
        EXPECT_EQ(shown(text), loop ? "" : "hi");
        // Without the loop the text is still ended, so this returns at once and the text stays.
        // With it the text is typed a second time from the start.
        typeUntilStopped(text);
        EXPECT_EQ(shown(text), "hi");
    }
}

TEST_F(QVPObjectRWTextTest, WithoutTypewriterItKeepsItsActionsTextInTheBoxAlignedToItsEdge) {
    QVPScoreStore::getWorldScores("").coins.best = 7;
    const auto model = typewriter("ignored", 40, 10);
    model->attribute<QVAttributeBool>("Typewriter")->setValue(false);
    model->attribute<QVAttributeStringList>("Action")->setValue("kScoreVector");
    model->attribute<QVAttributeStringList>("World")->setValue("kGlobal");
    model->attribute<QVAttributeStringList>("Amount")->setValue("kScoreBest");
    model->setPosition(cocos2d::CCPoint(100, 50));
    QVPObjectRWText* text = make(model);
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kOff);
    // The measuring child serves the typewriter, so a text without one must not carry it.
    EXPECT_EQ(text->getChildByTag(QVPObjectRWText::kMeasureTag), nullptr);
    text->update(0);
    text->advance();
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kOff);
    EXPECT_EQ(shown(text), "7");
    // The box is 40 wide around x = 100, so its left edge lies at 100 - 20 = 80.
    EXPECT_EQ(text->getLabel()->getPosition(), cocos2d::CCPoint(80, 50)) << "left edge on the box's";
    EXPECT_EQ(text->getTypeFlags(), 64u);
    EXPECT_EQ(QVPObjectRWText::create(nullptr), nullptr);
}

TEST_F(QVPObjectRWTextTest, WithoutAFontNothingIsTypedAndUpdatesStillRun) {
    const auto model = typewriter("hello");
    model->attribute<QVAttributeStringList>("Font")->setValue("");
    QVPObjectRWText* text = make(model);
    // There is no label to read here, so the shown helper must not be called on this text.
    EXPECT_EQ(text->getLabel(), nullptr);
    for (int i = 0; i < 10; ++i)
        text->update(1.0f / 60);
    // With nothing typed the text can neither fill a page nor end, so it stays in its first state.
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kTyping);
}

// On an interface screen, the advance button shows the text's state, its
// press turns the page, and the end without loop hides it.
TEST_F(QVPObjectRWTextTest, TheScreensAdvanceButtonShowsTheStateTurnsThePagesAndHidesAtTheEnd) {
    startScreen->addChild(typewriter("hello world"), true);
    const auto advanceModel = QVModelObjectButtonRWText::create();
    advanceModel->setStickToEdge(false);
    startScreen->addChild(advanceModel, true);
    QVPScreenUi* ui = showCurrent();
    ASSERT_NE(ui, nullptr);
    QVPObjectRWText* text = nullptr;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(ui->getUiRoot()->getChildren(), child) {
        // The text is found by its type among the root's children, while the button is looked up
        // by its model. Neither is retained here, as the screen owns both.
        if (auto* found = dynamic_cast<QVPObjectRWText*>(child)) text = found;
    }
    auto* button = dynamic_cast<QVPObjectButtonRWText*>(ui->getObjectNode(advanceModel));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(button, nullptr);

    // Five letters and the empty first step fit well within 20 frames, and the bound ends the loop
    // if the page never fills.
    for (int i = 0; i < 20 && text->getTypeState() == QVPObjectRWText::kTyping; ++i) frame();
    EXPECT_EQ(shown(text), "hello");
    EXPECT_TRUE(button->isSelected()) << "page full";
    // The press has to reach the text through the screen, since the test never calls advance
    // itself.
    button->activate();
    EXPECT_EQ(text->getTypeState(), QVPObjectRWText::kTyping);
    EXPECT_FALSE(button->isSelected());
    for (int i = 0; i < 20 && text->getTypeState() == QVPObjectRWText::kTyping; ++i) frame();
    EXPECT_EQ(shown(text), " world");
    EXPECT_FALSE(button->isVisible()) << "ended without loop";
}

} // namespace
