/*
 * Unlocks and chooses characters through their buttons, and checks which picture a button shows in
 * each state. A button finds its character by the id in its model's text; a press then chooses an
 * unlocked character or starts the unlock that the character's purchase method names. The result
 * is kept in the settings controller under the character's index, and the button's update reads it
 * back to pick between locked, unlocked and chosen. Since that controller is shared, loops that
 * unlock something destroy it first to begin with a locked character.
 */
#include "ButtonKindFixture.h"
#include "CCSprite.h"
#include "model/game/QVModelAssetCharacter.h"
#include "model/QVAttributeAnimation.h"
#include "model/game/QVModelAnimation.h"
#include "model/objects/QVModelComponentCharacterIcon.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectImage.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"
#include "player/world/QVPAnimationObject.h"

namespace {

// Character 0 is free; character 1 is sold as its method says.
class QVPObjectButtonUnlockCharacterTest : public ButtonKindFixture {
protected:
    void SetUp() override {
        ButtonKindFixture::SetUp();
        free->attribute<QVAttributeStringList>("Purchase Method")->setValue("kFree");
    }

    QVPObjectButtonUnlockCharacter* placeFor(const std::string& character) {
        const auto model = kindModel<QVModelObjectButtonCharacterUnlock>();
        // The attribute holds the character's id as text; the button turns it into an index, which
        // is what the settings use.
        model->attribute<QVAttributeStringList>("Character")->setValue(character);
        return place<QVPObjectButtonUnlockCharacter>(model);
    }

    QVPObjectButtonUnlockCharacter* placeForSold(const std::string& method, float price = 0) {
        // Method and price belong to the character, not to the button's model, and are set before
        // the button is made.
        sold->attribute<QVAttributeStringList>("Purchase Method")->setValue(method);
        sold->attribute<QVAttributeFloat>("Price")->setValue(price);
        return placeFor(std::to_string(sold->id()));
    }

    // The controller is looked up at each call, because some tests destroy it; a reference kept
    // across that would dangle.
    static QVPSettingsController& settings() { return *QVPSettingsController::shared(); }

    // An animation of one image frame.
    std::shared_ptr<QVModelAnimation> icon() const {
        const auto image = QVModelObjectImage::create();
        image->setImage(container(1));
        image->setStickToEdge(false);
        const auto made = QVModelAnimation::create();
        made->addChild(image);
        return made;
    }

    // The sold character gets an icon component with the named icons.
    void giveIcons(std::initializer_list<const char*> names) {
        const auto icons = QVModelComponentCharacterIcon::create();
        // Each name must be an attribute of the icon component. An icon that is left out stays
        // unset, which the fallback tests rely on.
        for (const char* name : names) icons->attribute<QVAttributeAnimation>(name)->setValue(icon());
        sold->addChild(icons);
    }

    // Members are initialized in the order they are declared, so this character gets index 0 and
    // the next one index 1. Swapping the two lines would break the tests that use these numbers.
    std::shared_ptr<QVModelAssetCharacter> free = controller.createModel<QVModelAssetCharacter>();
    std::shared_ptr<QVModelAssetCharacter> sold = controller.createModel<QVModelAssetCharacter>();
};

TEST_F(QVPObjectButtonUnlockCharacterTest, ACharacterPricedFiftyUnlocksForFiftyCoinsAndNotForFortyNine) {
    for (int32_t coins : {49, 50}) {
        SCOPED_TRACE(coins);
        // Without this the second pass would start with the settings the first one left behind.
        QVPSettingsController::destroyInstance();
        setGlobalCoins(coins);
        QVPObjectButtonUnlockCharacter* button = placeForSold("kInGameCurrency", 50);
        EXPECT_EQ(button->getCharacterIndex(), 1);
        EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kLocked);
        EXPECT_TRUE(button->getNormalImage()->isVisible());
        const std::string log = logOf([button] { button->activate(); });
        EXPECT_EQ(log.find("not enough coins to unlock") != std::string::npos, coins < 50);
        // At 49 the press takes nothing; at 50 it takes the full price, 50 - 50 = 0, and also
        // selects the character.
        EXPECT_EQ(globalCoins().total, coins == 50 ? 0 : 49);
        EXPECT_EQ(settings().isCharacterUnlocked(1), coins == 50);
        EXPECT_EQ(settings().getSelectedCharacter(), coins == 50 ? 1 : 0);
        // The button catches up with the settings in its update; a step of zero seconds is enough.
        button->update(0);
        EXPECT_EQ(button->getDisplayState(),
                  coins == 50 ? QVPObjectButtonUnlockCharacter::kChosen : QVPObjectButtonUnlockCharacter::kLocked);
        EXPECT_EQ(button->getNormalImage()->isVisible(), coins < 50);
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, AnUnlockedCharacterIsChosenByAPress) {
    // Character 0 is selected by default, so the other one is selected first; otherwise the button
    // would start as chosen and the press would change nothing.
    settings().setSelectedCharacter(1);
    QVPObjectButtonUnlockCharacter* button = placeFor(std::to_string(free->id()));
    EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kUnlocked);
    button->activate();
    EXPECT_EQ(settings().getSelectedCharacter(), 0);
    EXPECT_EQ(button->getDisplayState(), QVPObjectButtonUnlockCharacter::kChosen);
}

TEST_F(QVPObjectButtonUnlockCharacterTest, AWebLinkUnlockFollowsTenUpdatesLaterAlsoWithoutALink) {
    // The outcome is the same for an empty link and for a file link: the unlock does not depend on
    // the link's text.
    for (const char* link : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        QVPSettingsController::destroyInstance();
        sold->attribute<QVAttributeString>("Web Link")->setValue(link);
        QVPObjectButtonUnlockCharacter* button = placeForSold("kWebLink");
        button->activate();
        // The wait counts updates. This loop makes nine, and the tenth, below, unlocks and selects
        // the character.
        for (int update = 1; update < 10; ++update) button->update(1.0f / 60);
        EXPECT_FALSE(settings().isCharacterUnlocked(1)) << "after nine updates";
        button->update(1.0f / 60);
        EXPECT_TRUE(settings().isCharacterUnlocked(1));
        EXPECT_EQ(settings().getSelectedCharacter(), 1);
        button->removeFromParent();
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, StoreAndRewardedUnlocksChangeNothingOnTheDesktop) {
    sold->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    // The last name is no known method and has to change as little as the two that need a store or
    // a video.
    for (const char* method : {"kInAppPurchase", "kRewardedVideos", "kSomethingElse"}) {
        SCOPED_TRACE(method);
        QVPObjectButtonUnlockCharacter* button = placeForSold(method);
        button->activate();
        button->update(0);
        EXPECT_FALSE(settings().isCharacterUnlocked(1));
        button->removeFromParent();
        frame();
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, ACharacterTextNamingNoCharacterGivesAButtonThatShowsAndUnlocksNothing) {
    // These are a text that is no number, a negative number, an id that no model has, and the id
    // of a model that is a sound and not a character.
    for (const std::string& text : {std::string("abc"), std::string("-1"), std::string("999"),
                                    std::to_string(QVModelController::shared().createModel<QVModelSound>()->id())}) {
        SCOPED_TRACE(text);
        QVPObjectButtonUnlockCharacter* button = nullptr;
        EXPECT_NE(logOf([&] { button = placeFor(text); }).find("no character"), std::string::npos);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->hasCharacter());
        EXPECT_EQ(button->getNormalImage(), nullptr);
        // Without a character both calls must do nothing, and the selection stays at its default
        // of 0.
        button->update(0);
        button->activate();
        EXPECT_FALSE(settings().isCharacterUnlocked(1));
        EXPECT_EQ(settings().getSelectedCharacter(), 0);
    }
}

// 1 shown, 0 hidden, -1 not made.
int shown(const cocos2d::CCNode* node) { return node ? int(node->isVisible()) : -1; }

TEST_F(QVPObjectButtonUnlockCharacterTest, TheButtonShowsItsImageWhileLockedAndTheCharactersIconsOnceUnlocked) {
    giveIcons({"Regular Icon", "Selected Icon", "Locked Icon"});
    QVPObjectButtonUnlockCharacter* button = placeForSold("kInGameCurrency", 10);
    EXPECT_EQ(button->getLockedObject(), nullptr) << "the image stands for the locked icon";
    const struct {
        bool unlocked;
        int selected;
        int32_t state;
        int image, icon, selectedIcon;
    } cases[] = {{false, 0, QVPObjectButtonUnlockCharacter::kLocked, 1, 0, 0},
                 {true, 0, QVPObjectButtonUnlockCharacter::kUnlocked, 0, 1, 0},
                 {true, 1, QVPObjectButtonUnlockCharacter::kChosen, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        if (c.unlocked) settings().unlockCharacter(1);
        settings().setSelectedCharacter(c.selected);
        button->update(1.0f / 60);
        EXPECT_EQ(button->getDisplayState(), c.state);
        EXPECT_EQ(shown(button->getNormalImage()), c.image);
        EXPECT_EQ(shown(button->getIconObject()), c.icon);
        EXPECT_EQ(shown(button->getSelectedObject()), c.selectedIcon);
    }
}

TEST_F(QVPObjectButtonUnlockCharacterTest, WithoutAnImageTheLockedIconShowsAndWithoutASelectedIconTheRegularOne) {
    giveIcons({"Regular Icon", "Locked Icon"});
    // The null stands for the button's image, which leaves the locked state to the character's own
    // icon.
    const auto model = kindModel<QVModelObjectButtonCharacterUnlock>(nullptr);
    sold->attribute<QVAttributeStringList>("Purchase Method")->setValue("kInGameCurrency");
    model->attribute<QVAttributeStringList>("Character")->setValue(std::to_string(sold->id()));
    QVPObjectButtonUnlockCharacter* button = place<QVPObjectButtonUnlockCharacter>(model);
    button->update(1.0f / 60);
    EXPECT_EQ(shown(button->getLockedObject()), 1);
    EXPECT_EQ(shown(button->getIconObject()), 0);
    EXPECT_EQ(button->getSelectedObject(), nullptr);
    // There is still a normal image to give the button its area, and the locked icon sits at the
    // centre of it.
    const cocos2d::CCSize& area = button->getNormalImage()->getContentSize();
    EXPECT_EQ(button->getLockedObject()->getPosition(), cocos2d::CCPoint(area.width / 2, area.height / 2));
    settings().unlockCharacter(1);
    settings().setSelectedCharacter(1);
    button->update(1.0f / 60);
    EXPECT_EQ(shown(button->getLockedObject()), 0);
    EXPECT_EQ(shown(button->getIconObject()), 1) << "chosen, without a selected icon";
}

TEST_F(QVPObjectButtonUnlockCharacterTest, ASecondModelReplacesTheIconsOfTheFirst) {
    giveIcons({"Regular Icon", "Selected Icon"});
    QVPObjectButtonUnlockCharacter* button = placeForSold("kInGameCurrency", 10);
    const unsigned children = button->getChildrenCount();
    // Setting a model builds the icons again, even when it is the same one. An unchanged child
    // count shows that the old icons were removed and not covered by new ones.
    button->setModel(button->getModel());
    EXPECT_EQ(button->getChildrenCount(), children);
    EXPECT_EQ(button->getIconObject()->getParent(), button);
}

TEST_F(QVPObjectButtonUnlockCharacterTest, ACharacterWithoutIconsShowsItsDefaultAnimation) {
    // The character has no icon component here, so its default animation takes the place of the
    // regular icon.
    sold->attribute<QVAttributeAnimation>("Default Animation")->setValue(icon());
    settings().unlockCharacter(1);
    QVPObjectButtonUnlockCharacter* button = placeForSold("kInGameCurrency", 10);
    button->update(1.0f / 60);
    ASSERT_NE(button->getIconObject(), nullptr);
    EXPECT_EQ(button->getIconObject()->getModel(), sold->getDefaultAnimation());
    EXPECT_TRUE(button->getIconObject()->isVisible());
}

}  // namespace
