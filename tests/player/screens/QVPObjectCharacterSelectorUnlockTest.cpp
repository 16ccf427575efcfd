/*
 * Checks how a locked character becomes unlocked from the selector: by coins, by a web link,
 * through the suggestion or from a separate unlock button. A test makes its characters, places the
 * selector on one of them and activates the menu item, then compares the coins, the unlock and the
 * selection in the settings. Visibility is read after a further update, since that is when the
 * buttons catch up with the settings. The later tests cover the unlock sounds and how the button
 * is built from its animation.
 */
#include "CCMenuItemSprite.h"
#include "CCNotificationCenter.h"
#include "CCRandom.h"
#include "CCString.h"
#include "CharacterSelectorFixture.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "audio/AudioEngine.h"
#include "audio/SimpleAudioEngine.h"
#include "model/QVAttributeSound.h"
#include "model/game/QVModelSound.h"
#include "player/QVSound.h"
#include "player/screens/QVPObjectButtonUnlockCharacter.h"
#include "player/world/QVPAnimationObject.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <string>

namespace {

class QVPObjectCharacterSelectorUnlockTest : public CharacterSelectorFixture {
protected:
    // The selector showing the character at the index.
    QVPObjectCharacterSelector* placeOn(int32_t index) {
        // The characters and coins have to be set up before this call. The update after the change
        // of index brings the unlock button in line with the character now shown.
        QVPObjectCharacterSelector* selector = place();
        selector->setCurrentIndex(index);
        selector->update(kFrameTime);
        return selector;
    }

    // The menu item is activated directly, so these tests do not depend on touches or on where the
    // button lies.
    static void pressUnlock(QVPObjectCharacterSelector* selector) { selector->getUnlockItem()->activate(); }
};

// The price itself is enough: 50 coins buy the character and leave 0. With 49 the press is
// refused, the coins stay at 49 and the selection stays at 0.
TEST_F(QVPObjectCharacterSelectorUnlockTest, ACharacterPricedFiftyIsBoughtWithFiftyCoinsAndNotWithFortyNine) {
    character("kFree");
    character("kInGameCurrency", 50);
    for (int32_t coins : {49, 50}) {
        SCOPED_TRACE(coins);
        setGlobalCoins(coins);
        QVPObjectCharacterSelector* selector = placeOn(1);
        // The press runs inside the log capture, because the message is written during the press
        // itself.
        const std::string log = logOf([selector] { pressUnlock(selector); });
        EXPECT_EQ(log.find("not enought coins to unlock") != std::string::npos, coins < 50);
        EXPECT_EQ(globalCoins().total, coins - (coins == 50 ? 50 : 0));
        // The settings are loaded again here, so an unlock held only in memory would not pass.
        EXPECT_EQ(reloaded().isCharacterUnlocked(1), coins == 50) << "saved at once";
        EXPECT_EQ(settings().getSelectedCharacter(), coins == 50 ? 1 : 0);
        selector->update(kFrameTime);
        EXPECT_EQ(selector->getUnlockItem()->isVisible(), coins < 50);
        remove(selector);
        QVPSettingsController::destroyInstance();
    }
}

// The selector remembers which character the link was opened for and counts ten updates before it
// unlocks that one. The row may move on in the meantime without changing the outcome.
TEST_F(QVPObjectCharacterSelectorUnlockTest, AWebLinkUnlocksTheCharacterAskedForTenUpdatesLater) {
    character("kFree");
    const auto linked = character("kWebLink");
    character("kInGameCurrency", 100);
    for (const char* link : {"", "file:///etc/passwd"}) {
        SCOPED_TRACE(link);
        linked->attribute<QVAttributeString>("Web Link")->setValue(link);
        QVPObjectCharacterSelector* selector = placeOn(1);
        pressUnlock(selector);
        // Moving to character 2 while the unlock is pending tells the remembered index apart from
        // the current one.
        selector->setCurrentIndex(2);
        updates(selector, 9);
        EXPECT_FALSE(settings().isCharacterUnlocked(1)) << "after nine updates";
        selector->update(kFrameTime);
        EXPECT_TRUE(reloaded().isCharacterUnlocked(1));
        EXPECT_FALSE(settings().isCharacterUnlocked(2)) << "the character shown meanwhile";
        // The selection goes to the unlocked character 1, although the row had moved to 2.
        EXPECT_EQ(settings().getSelectedCharacter(), 1);
        remove(selector);
        // The unlock lives in the settings instance. It is dropped so that the next link finds the
        // character locked again.
        QVPSettingsController::destroyInstance();
    }
}

// An unknown method behaves like the two store methods: the press is accepted but the character
// stays locked.
TEST_F(QVPObjectCharacterSelectorUnlockTest, StoreAndRewardedUnlocksChangeNothingOnTheDesktop) {
    character("kFree");
    for (const char* method : {"kInAppPurchase", "kRewardedVideos", "kSomethingElse"})
        character(method)->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    for (int32_t index = 1; index <= 3; ++index) {
        SCOPED_TRACE(index);
        QVPObjectCharacterSelector* selector = placeOn(index);
        pressUnlock(selector);
        // Twelve updates go past the ten after which a web link unlocks, so a delayed unlock would
        // show up here too.
        updates(selector, 12);
        EXPECT_FALSE(settings().isCharacterUnlocked(index));
        remove(selector);
        frame();
    }
}

// The purchase is announced through the notification centre, with the product's identifier as its
// object. The log line proves that the selector heard it, so the character does not stay locked
// merely for want of a listener.
TEST_F(QVPObjectCharacterSelectorUnlockTest, AStorePurchaseOfItsProductKeepsTheCharacterLocked) {
    character("kFree");
    character("kInAppPurchase")->attribute<QVAttributeString>("Store Identifier")->setValue("hero.two");
    QVPObjectCharacterSelector* selector = placeOn(1);
    // The notification centre calls its observers before postNotification returns, so their output
    // falls within the capture.
    const std::string log = logOf([] {
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "inAppPurchase_complete", cocos2d::CCString::create("hero.two"));
    });
    EXPECT_NE(log.find("[QVPObjectCharacterSelector] purchase did complete: hero.two"), std::string::npos);
    EXPECT_FALSE(settings().isCharacterUnlocked(1));
    remove(selector);
}

// With 30 coins, character 2 at 20 is the one candidate: 0 is already free, 1 costs 40, and 3 is
// not sold for coins. An index of -1 means that nothing fits, and -2 that this selector's
// suggestion has been used.
TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSuggestionIsAnAffordableLockedCharacterAndEndsOnceUsed) {
    character("kFree");
    character("kInGameCurrency", 40);
    character("kInGameCurrency", 20);
    character("kWebLink", 0);
    // The suggestion is drawn at random, so several seeds are tried; with a single candidate each
    // of them must give the same index.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        cocos2d::seedRandom15(seed);
        setGlobalCoins(30);
        // Character 2 was bought in the previous round and has to be locked again to be suggested.
        QVPSettingsController::destroyInstance();
        QVPObjectCharacterSelector* selector = placeOn(0);
        EXPECT_EQ(selector->getSuggestionIndex(), 2);
        EXPECT_TRUE(selector->getSuggestionItem()->isVisible());
        // The suggestion moves the row and buys in one step: 30 coins less the price of 20 leave
        // 10.
        selector->getSuggestionItem()->activate();
        EXPECT_EQ(selector->getCurrentIndex(), 2);
        EXPECT_TRUE(settings().isCharacterUnlocked(2));
        EXPECT_EQ(globalCoins().total, 10);
        // Character 1 at 40 is now affordable, so the lack of a new suggestion can only come from
        // the first having been used.
        setGlobalCoins(1000);
        updates(selector, 3);
        EXPECT_EQ(selector->getSuggestionIndex(), -2) << "used: no other";
        EXPECT_FALSE(selector->getSuggestionItem()->isVisible());
        remove(selector);
    }
    // The settings are kept this time, so character 2 is still unlocked. Character 1 costs one
    // coin more than the 39 there are.
    setGlobalCoins(39);
    QVPObjectCharacterSelector* selector = placeOn(0);
    EXPECT_EQ(selector->getSuggestionIndex(), -1) << "nothing affordable is left";
    EXPECT_FALSE(selector->getSuggestionItem()->isVisible());
}

TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSuggestionPulsesAroundItsScale) {
    // A price of 0 makes the character affordable without any coins, so there is a suggestion to
    // watch.
    character("kInGameCurrency", 0);
    QVPObjectCharacterSelector* selector = placeOn(0);
    cocos2d::CCMenuItemSprite* item = selector->getSuggestionItem();
    // Both starting values lie beyond the expected range, so the first update replaces them. The
    // updates have to cover a whole pulse for both extremes to be met.
    float least = 2, most = 0;
    for (int i = 0; i < 240; ++i) {
        selector->update(kFrameTime);
        least = std::min(least, item->getScaleX());
        most = std::max(most, item->getScaleX());
    }
    EXPECT_NEAR(least, 0.95f, 1e-3);
    EXPECT_NEAR(most, 1.05f, 1e-3);
}

// The button and the selector do not know each other. The button changes the saved selection, and
// the selector picks that up in its next update.
TEST_F(QVPObjectCharacterSelectorUnlockTest, TheSelectorMovesToTheCharacterAnUnlockButtonChose) {
    character("kFree");
    character("kFree");
    const auto chosen = character("kFree");
    QVPObjectCharacterSelector* selector = placeOn(0);
    const auto model = QVModelObjectButtonCharacterUnlock::create();
    // The button's model names the character by its model id, which is not its index in the row;
    // the index expected below is 2 because it was made third.
    model->attribute<QVAttributeStringList>("Character")->setValue(std::to_string(chosen->id()));
    QVPObjectButton* button = QVPObjectButton::create(model, nullptr);
    scene->addChild(button);
    button->activate();
    selector->update(kFrameTime);
    EXPECT_EQ(selector->getCurrentIndex(), 2);
}

// The model's sounds on the dummy output: "Unlock Yes" for a purchase, "Unlock No" when the coins are short.
TEST_F(QVPObjectCharacterSelectorUnlockTest, AnUnlockPlaysItsYesOrNoSound) {
    // The variable has to be set before the audio device is opened, and it stays set until the end
    // of the test, past the shutdown of both engines.
    const ScopedEnvironment dummyOutput("SDL_AUDIODRIVER", "dummy");
    const char* root = std::getenv("QV_TEST_DATA");
    std::ifstream in(std::string(root ? root : "tests/data") + "/audio/beep.mp3", std::ios::binary);
    const std::string beep{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto yes = controller.createModel<QVModelSound>();
    const auto no = controller.createModel<QVModelSound>();
    // Both models need a real file at their path, or there would be nothing to play; the same beep
    // serves for both.
    for (const auto& sound : {yes, no}) folder.write(sound->soundPath(), beep);
    character("kFree");
    character("kInGameCurrency", 10);
    const auto model = selectorModel();
    model->attribute<QVAttributeSound>("Unlock Yes")->setValue(yes);
    model->attribute<QVAttributeSound>("Unlock No")->setValue(no);
    const auto playing = [](const std::shared_ptr<QVModelSound>& sound) {
        // Live sounds are matched by their model, so the Yes and No sounds are told apart although
        // their files are identical.
        for (const QVSound* live : QVSound::liveSounds())
            if (live->getModel() == sound) return live->getState() == QVSound::kPlaying;
        return false;
    };
    {
        QVPObjectCharacterSelector* selector = place(model);
        selector->setCurrentIndex(1);
        pressUnlock(selector);
        EXPECT_TRUE(playing(no));
        EXPECT_FALSE(playing(yes));
        // Exactly the price of 10 is enough for the second press. The No sound is not checked
        // again, as it may still be playing from the first.
        setGlobalCoins(10);
        pressUnlock(selector);
        EXPECT_TRUE(playing(yes));
        remove(selector);
    }
    // A removed node can live on until cocos2d-x empties its autorelease pool at the end of a
    // frame, so the sounds are counted after one.
    frame();
    EXPECT_TRUE(QVSound::liveSounds().empty()) << "the sounds go with the selector";
    cocos2d::experimental::AudioEngine::end();
    CocosDenshion::SimpleAudioEngine::end();
}

// The animation is played by an object of its own, while a menu item the size of one frame takes
// the press. That frame is the one with the greatest depth, and the first of them on a tie: of the
// depths 1, 3 and 3, frame 1 wins with its size of 31 x 41.
TEST_F(QVPObjectCharacterSelectorUnlockTest, AnUnlockButtonOfSeveralFramesPlaysUnderAnItemOfItsDeepestFrame) {
    character("kFree");
    character("kInGameCurrency", 10);
    // Frame k shows fixture frame k, whose source size is (30 + k) x (40 + k).
    const auto frameAt = [this](int k, const cocos2d::CCPoint& position, int depth) {
        const auto image = QVModelSpriteContainer::create();
        image->addChild(frames[size_t(k)]);
        const auto made = QVModelObjectImage::create();
        made->setImage(image);
        // Sticking to an edge could move the frames and upset the positions compared below.
        made->setStickToEdge(false);
        made->setPosition(position);
        made->setZDepth(depth);
        return made;
    };
    const auto button = QVModelAnimation::create();
    button->addChild(frameAt(0, cocos2d::CCPoint(0, 0), 1));
    button->addChild(frameAt(1, cocos2d::CCPoint(40, 10), 3));
    button->addChild(frameAt(2, cocos2d::CCPoint(80, 0), 3));
    const auto model = selectorModel();
    model->attribute<QVAttributeAnimation>("Unlock Button")->setValue(button);
    QVPObjectCharacterSelector* selector = place(model);
    ASSERT_NE(selector->getUnlockObject(), nullptr);
    cocos2d::CCMenuItem* item = selector->getUnlockItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), cocos2d::CCSize(31, 41)) << "the first of the deepest";
    const cocos2d::CCPoint origin = selector->getUnlockObject()->getBoundingRect().origin;
    // The item's parent sits at the origin of the object's bounding box, so the item's own
    // position is the frame's less that origin. Added together they give (40, 10) again.
    EXPECT_EQ(item->getPosition(), cocos2d::CCPoint(40, 10) - origin);
    EXPECT_EQ(item->getParent()->getPosition(), origin);
    selector->setCurrentIndex(1);
    selector->update(kFrameTime);
    EXPECT_TRUE(selector->getUnlockObject()->isVisible());
    setGlobalCoins(10);
    item->activate();
    EXPECT_TRUE(settings().isCharacterUnlocked(1));
    // One update hides both the animation and the item; hiding just one would leave a dead picture
    // or an unseen button.
    selector->update(kFrameTime);
    EXPECT_FALSE(selector->getUnlockObject()->isVisible());
    EXPECT_FALSE(item->isVisible());
}

// One animation has no frames at all, the other a frame without an image. Either way the getters
// return null, and updates must run without the buttons.
TEST_F(QVPObjectCharacterSelectorUnlockTest, ButtonAnimationsWithoutFramesOrImagesMakeNoButton) {
    character("kInGameCurrency", 10);
    const auto imageless = QVModelAnimation::create();
    imageless->addChild(QVModelObjectImage::create());
    for (const auto& animation : {QVModelAnimation::create(), imageless}) {
        const auto model = selectorModel();
        model->attribute<QVAttributeAnimation>("Unlock Button")->setValue(animation);
        model->attribute<QVAttributeAnimation>("Unlock Suggestion")->setValue(animation);
        QVPObjectCharacterSelector* selector = place(model);
        EXPECT_EQ(selector->getUnlockItem(), nullptr);
        EXPECT_EQ(selector->getUnlockObject(), nullptr);
        EXPECT_EQ(selector->getSuggestionItem(), nullptr);
        updates(selector, 2);
        remove(selector);
    }
}

}  // namespace
