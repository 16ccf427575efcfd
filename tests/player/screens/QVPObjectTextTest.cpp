/*
 * Checks the text a screen label shows and how it turns and fades. A test sets attributes on a
 * label model, place() makes the text from it, puts it in the running scene and updates it once,
 * and run() then steps the text's update and the engine's frame together. The shown string comes
 * from the model's own text or, by its action, from the score store, the loading progress or the
 * character entries. Those sources are shared between tests, so the fixture puts them back after
 * each one.
 */
#include "player/screens/QVPObjectText.h"

#include "CCLabelBMFont.h"
#include "CCScene.h"
#include "DisplayFixture.h"
#include "model/game/QVModelAnimation.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/game/QVModelFont.h"
#include "model/objects/QVModelObjectLabel.h"
#include "player/QVPScoreStore.h"
#include "player/QVPSettingsController.h"
#include "player/screens/QVPLoadingProgress.h"
#include "player/world/QVPAnimationObject.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// What the progress reader returns; at namespace scope, so a lambda without captures can read it.
int gProgress = 0;

// A stored font whose file and page are in the media folder; the score
// store and the saved progress start empty.
class QVPObjectTextTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The label loads its font from this folder, so the file has to be written before place()
        // makes a text.
        folder.writeFont(font->fontPath());
        QVPScoreStore::clear();
    }
    void TearDown() override {
        setLoadingProgressReader(nullptr);
        QVPScoreStore::clear();
        QVPSettingsController::destroyInstance();
        DisplayFixture::TearDown();
    }

    std::shared_ptr<QVModelObjectLabel> labelModel(const std::string& action) const {
        const auto model = QVModelObjectLabel::create();
        set(*model, "Font", std::to_string(font->id()));
        set(*model, "Action", action);
        return model;
    }

    static void set(QVModelObjectLabel& model, const char* name, const std::string& text) {
        model.attribute<QVAttributeStringList>(name)->setValue(text);
    }

    // The text of the model, in the running scene, after one update.
    QVPObjectText* place(const std::shared_ptr<QVModelObjectLabel>& model) const {
        QVPObjectText* text = QVPObjectText::create(model);
        scene->addChild(text);
        // A step of zero fills in the text without using up any of the autohide delay.
        text->update(0);
        return text;
    }

    static std::string shown(QVPObjectText* text) { return text->getLabel()->getString(); }

    // Frames of the screen's update and the engine's actions for that long.
    void run(QVPObjectText* text, float seconds) const {
        // Rounded, since a quotient a hair under a whole number would otherwise lose a frame.
        for (int i = 0; i < std::lround(seconds / kFrameTime); ++i) {
            text->update(kFrameTime);
            frame();
        }
    }

    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
};

TEST_F(QVPObjectTextTest, ShowsTheModelsLabelAsTheChildOfTag123AtItsDepthAndIsAText) {
    const auto model = labelModel("kCustomVector");
    model->attribute<QVAttributeString>("Text")->setValue("Hello");
    model->setZDepth(7);
    model->setPosition(cocos2d::CCPoint(40, 50));
    QVPObjectText* text = place(model);
    frame();

    ASSERT_NE(text->getLabel(), nullptr);
    EXPECT_EQ(text->getChildByTag(QVPObjectText::kLabelTag), text->getLabel());
    EXPECT_EQ(text->getLabel()->getZOrder(), 7);
    EXPECT_EQ(text->getLabel()->retainCount(), 1u) << "only the text holds its label";
    EXPECT_EQ(text->getTypeFlags(), 64u);
    EXPECT_EQ(text->getModel(), model);
    EXPECT_EQ(text->getLabel()->getPosition(), cocos2d::CCPoint(40, 50));
    run(text, 1);
    EXPECT_EQ(shown(text), "Hello") << "an action that keeps no text leaves the model's";
    EXPECT_EQ(QVPObjectText::create(nullptr), nullptr);
}

TEST_F(QVPObjectTextTest, AModelWithoutAFontMakesNoLabelAndUpdatesStillRun) {
    const auto model = QVModelObjectLabel::create();
    set(*model, "Action", "kScoreVector");
    model->attribute<QVAttributeFloat>("Autohide")->setValue(1);
    QVPObjectText* text = place(model);
    EXPECT_EQ(text->getLabel(), nullptr);
    EXPECT_EQ(text->getChildrenCount(), 0u);
    // The delay of 1 second passes and the text counts as faded although there is no label to
    // fade.
    run(text, 2);
    EXPECT_TRUE(text->isFaded());
}

TEST_F(QVPObjectTextTest, ShowsTheScoreItsWorldTypeAndAmountNameWithItsModifierAndNoDecimals) {
    // 12.7 shows as 13, and as -7 with a modifier of -20: rounded to the nearest, not cut off.
    QVPScoreStore::getWorldScores("Forest").distance.current = 12.7f;
    QVPScoreStore::getWorldScores("Forest").points.current = 41;
    // A best of 1 plus the largest int, and a total of -5 plus the smallest, would overflow; both
    // results stop at the int limits.
    QVPScoreStore::getWorldScores("Forest").points.best = 1;
    QVPScoreStore::getWorldScores("Forest").coins.total = -5;
    QVPScoreStore::getWorldScores("Cave").coins.current = 4;
    QVPScoreStore::getWorldScores("Cave").distance.best = std::nanf("");
    QVPScoreStore::getWorldScores("Forest").coins.current = 3;
    // The entry with the empty name is kept out of the global current coins, which are 3 + 4 = 7
    // and not 107, but it supplies the global best of 9. With no world entered, kCurrentWorld
    // reads this entry too and shows 100.
    QVPScoreStore::getWorldScores("").coins.current = 100;
    QVPScoreStore::getWorldScores("").coins.best = 9;
    // An empty type in these rows stands for coins and an empty amount for the current value.
    const struct {
        const char* world;
        const char* type;
        const char* amount;
        int modifier;
        const char* text;
    } cases[] = {
        {"Forest", "kScoreDistance", "", 0, "13"},
        {"Forest", "kScoreDistance", "", -20, "-7"},
        {"Forest", "kScorePoints", "", 1, "42"},
        {"Forest", "kScorePoints", "kScoreBest", std::numeric_limits<int>::max(), "2147483647"},
        {"Forest", "kScoreCoins", "kScoreTotal", std::numeric_limits<int>::min(), "-2147483648"},
        {"Cave", "kScoreDistance", "kScoreBest", 0, "0"},
        {"kGlobal", "", "", 0, "7"},
        {"kGlobal", "", "kScoreBest", 0, "9"},
        {"kCurrentWorld", "", "", 0, "100"},
        {"Nowhere", "kScorePoints", "", 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world << " " << c.type << " " << c.amount << " " << c.modifier);
        const auto model = labelModel("kScoreVector");
        set(*model, "World", c.world);
        set(*model, "Score Type", c.type);
        set(*model, "Amount", c.amount);
        model->attribute<QVAttributeInt>("Score Modifier")->setValue(c.modifier);
        EXPECT_EQ(shown(place(model)), c.text);
    }
    EXPECT_NE(QVPScoreStore::saveScores().find("Nowhere"), std::string::npos)
        << "a world never played gets its zero entry";
}

TEST_F(QVPObjectTextTest, TheLoadingCounterShowsTheClampedProgressAtEachUpdate) {
    // The text asks the reader again on update, so changing gProgress is enough; 150 shows as 100
    // and -5 as 0.
    setLoadingProgressReader([] { return gProgress; });
    QVPObjectText* text = place(labelModel("kLoadingCounter"));
    for (const auto& [progress, counter] : {std::pair{0, "0"}, {37, "37"}, {100, "100"}, {150, "100"}, {-5, "0"}}) {
        gProgress = progress;
        text->update(kFrameTime);
        EXPECT_EQ(shown(text), counter);
    }
}

TEST_F(QVPObjectTextTest, CharacterCountsCountTheStoredEntriesBeyondTheModelsToo) {
    for (const char* method : {"kFree", "kCoins", "kCoins"}) {
        const auto character = controller.createModel<QVModelAssetCharacter>();
        character->attribute<QVAttributeStringList>("Purchase Method")->setValue(method);
    }
    // The entries are reset once the three characters exist; the one with kFree then counts as
    // unlocked.
    QVPSettingsController::shared()->reset(false);
    QVPObjectText* all = place(labelModel("kAllCharactersCount"));
    QVPObjectText* unlocked = place(labelModel("kUnlockedCharactersCount"));
    EXPECT_EQ(shown(all), "3");
    EXPECT_EQ(shown(unlocked), "1");
    // None of the three characters has the id 7, so this adds an entry and both counts go up by
    // one.
    QVPSettingsController::shared()->unlockCharacter(7);
    all->update(0);
    unlocked->update(0);
    EXPECT_EQ(shown(all), "4");
    EXPECT_EQ(shown(unlocked), "2");
}

TEST_F(QVPObjectTextTest, AutohideFadesOverTwoSecondsOnceItsDelayHasPassedSinceCreationOrRestart) {
    const auto model = labelModel("kCustomVector");
    model->attribute<QVAttributeFloat>("Autohide")->setValue(3);
    QVPObjectText* text = place(model);
    // These 2 seconds are dropped by restart(): with them the 2.9 that follow would make 4.9 and
    // pass the delay of 3.
    run(text, 2);
    text->restart();
    run(text, 2.9f);
    EXPECT_FALSE(text->isFaded());
    EXPECT_EQ(text->getLabel()->getOpacity(), 255);
    run(text, 0.2f);
    // Set as soon as the fade begins, here by 3.1 seconds after the restart, not when it ends.
    EXPECT_TRUE(text->isFaded());
    run(text, 1);
    // About 1.1 of the fade's 2 seconds are over, which leaves 255 * 0.45, near 115; the bounds
    // allow for frame steps.
    EXPECT_GT(text->getLabel()->getOpacity(), 100);
    EXPECT_LT(text->getLabel()->getOpacity(), 155);
    // Ends 5.2 seconds after the restart, past the end of the fade at 5.
    run(text, 1.1f);
    EXPECT_EQ(text->getLabel()->getOpacity(), 0);
    text->restart();
    run(text, 1);
    EXPECT_EQ(text->getLabel()->getOpacity(), 0) << "once faded the text stays faded";
}

TEST_F(QVPObjectTextTest, NoPositiveAutohideNeverFades) {
    for (float autohide : {0.0f, -1.0f, std::nanf("")}) {
        SCOPED_TRACE(autohide);
        const auto model = labelModel("kCustomVector");
        model->attribute<QVAttributeFloat>("Autohide")->setValue(autohide);
        QVPObjectText* text = place(model);
        run(text, 4);
        EXPECT_FALSE(text->isFaded());
        EXPECT_EQ(text->getLabel()->getOpacity(), 255);
    }
}

TEST_F(QVPObjectTextTest, FollowsTheCurvesOfItsTransitionStateTimesItsOpacityFactor) {
    const auto model = labelModel("kCustomVector");
    animate(model->attribute<QVAttributeFloat>("Rotation"), 1, 90);
    model->attribute<QVAttributeFloat>("Opacity")->setValue(0.8f);
    QVPObjectText* text = place(model);
    text->setTransitionState(1);
    text->setOpacityFactor(0.5f);
    text->update(1.5f);
    EXPECT_FLOAT_EQ(text->getLabel()->getRotation(), 90);
    // 0.8 from the model times the factor 0.5 times 255 gives 102.
    EXPECT_EQ(text->getLabel()->getOpacity(), 102);
    // 0.8 times 2 is 1.6, which is held at full opacity, 255.
    text->setOpacityFactor(2);
    text->restart();
    text->update(0);
    EXPECT_FLOAT_EQ(text->getLabel()->getRotation(), 0) << "the curves start again";
    EXPECT_EQ(text->getLabel()->getOpacity(), 255);
}

TEST_F(QVPObjectTextTest, AnAnimationMakesATextForItsLabelChildTaggedWithTheLabelsIdOutsideAnyWorld) {
    const auto animation = QVModelAnimation::create();
    const auto model = labelModel("kLoadingCounter");
    model->setId(77);
    animation->addChild(model);
    QVPAnimationObject* node = QVPAnimationObject::create(animation, nullptr, false);
    // Null when the animation made some other kind of node, which the assertion catches before the
    // text is used.
    auto* text = dynamic_cast<QVPObjectText*>(node->getImageAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getTag(), 77);
    EXPECT_EQ(text->getWorldLayer(), nullptr);
    EXPECT_EQ(text->getParent(), node);
}

} // namespace
