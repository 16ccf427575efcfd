/*
 * Tests the base screen model: its attributes and defaults, its link to a sound, the counters that
 * pace advertisements, and the list of objects kept beside its children. The lookup helpers are
 * tested as well. They search the controller by key, create and register a model when none
 * matches, and keep plain screens and world scenes apart even where both use the same key.
 */
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSound.h"

#include "model/objects/QVModelComponentHealth.h"
#include "model/objects/QVModelObject.h"
#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"
#include "support/model/RecordingListener.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using QVModelScreenTest = ModelTest;

// The lookup result is dereferenced at once, so the name must be that of a float attribute the
// model has.
QVAttributeFloat& floatAttribute(const QVModel& model, const char* name) {
    return *model.attribute<QVAttributeFloat>(name);
}

TEST_F(QVModelScreenTest, ANewScreenHasItsAttributesInOrderWithTheirDefaults) {
    const auto screen = QVModelScreen::create();
    // The position matters as well as the name, since classes that extend the screen add their
    // attributes after these.
    EXPECT_THAT(attributeLine(*screen),
                ElementsAre("QVAttributeString Name", "QVAttributeString Key", "QVAttributeStringList Ad Banner",
                            "QVAttributeBool Enable Banner Ad", "QVAttributeStringList Ad Interstitial",
                            "QVAttributeBool Enable Interstitial Ad", "QVAttributeFloat Ad Banner Freq.",
                            "QVAttributeFloat Ad Interstitials Freq.", "QVAttributeSound Music",
                            "QVAttributeBool Loop Music", "QVAttributeBool Stop BGM on Death",
                            "QVAttributeStringList Background Scene", "QVAttributeBool Idle Animation Loop",
                            "QVAttributeInt Open Animation Frames", "QVAttributeInt Idle Animation Frames",
                            "QVAttributeInt Close Animation Frames", "QVAttributeBool Muted"));
    EXPECT_EQ(screen->name(), "");
    EXPECT_EQ(screen->getKey(), "");
    EXPECT_EQ(screen->getAdBannerFreq(), 1);
    EXPECT_EQ(screen->getAdInterstitialsFreq(), 1);
    EXPECT_EQ(screen->getMusic(), nullptr);
    EXPECT_TRUE(screen->isLoopMusic());
    EXPECT_FALSE(screen->isStopBGMOnDeath());
    EXPECT_FALSE(screen->isIdleAnimationLoop());
    EXPECT_EQ(screen->getOpenAnimationFrames(), 40);
    EXPECT_EQ(screen->getIdleAnimationFrames(), 40);
    EXPECT_EQ(screen->getCloseAnimationFrames(), 0);
    EXPECT_FALSE(screen->isMuted());
    EXPECT_FALSE(screen->isEnableBannerAd());
    EXPECT_FALSE(screen->isEnableInterstitialAd());
    EXPECT_EQ(screen->getBannerCounter(), 0);
    EXPECT_EQ(screen->getInterstitialCounter(), 0);
    EXPECT_TRUE(screen->isKindOf(QVModelCompound::staticTypeId()));
}

// The counters are plain members and do not appear in the attribute list, so a copy has to carry
// them over separately.
TEST_F(QVModelScreenTest, ACopyStartsWithTheSourcesCounters) {
    const auto screen = QVModelScreen::create();
    screen->setBannerCounter(3);
    screen->setInterstitialCounter(5);
    const auto copy = std::static_pointer_cast<QVModelScreen>(screen->clone(false, false));
    EXPECT_EQ(copy->getBannerCounter(), 3);
    EXPECT_EQ(copy->getInterstitialCounter(), 5);
}

TEST_F(QVModelScreenTest, MusicLinksASoundAndNotifiesOnlyWhenAnotherIsLinked) {
    const auto screen = QVModelScreen::create();
    const auto first = QVModelSound::create();
    const auto second = QVModelSound::create();
    RecordingListener listener;
    screen->addListener(&listener);
    // The sound keeps a list of the attributes that refer to it. This pointer identifies the
    // screen's attribute in that list.
    QVBaseAttribute* music = screen->attribute("Music");

    screen->setMusic(first);
    screen->setMusic(first);
    EXPECT_EQ(screen->getMusic(), first);
    // Linking the sound that is already linked changes nothing and stays silent, so two calls give
    // one notice.
    EXPECT_EQ(listener.notices.size(), 1u);
    EXPECT_THAT(first->referencingAttributes(), ElementsAre(music));

    screen->setMusic(second);
    EXPECT_EQ(screen->getMusic(), second);
    EXPECT_EQ(listener.notices.size(), 2u);
    // Replacing the music has to remove the back reference from the old sound as well as add one
    // to the new. Otherwise the first sound would still count as used.
    EXPECT_THAT(first->referencingAttributes(), IsEmpty());
    EXPECT_THAT(second->referencingAttributes(), ElementsAre(music));
    // The listener is declared after the screen and so is destroyed before it. It is detached here
    // so that the screen is not left with a pointer to it.
    screen->removeListener(&listener);
}

// The frequency loses its fraction first, and the banner is due once the counter reaches that
// number minus one. For 3 this happens at counter 2, and for 2.9, cut to 2, at counter 1. Zero and
// negative frequencies are due at once.
TEST_F(QVModelScreenTest, TheBannerShowsOnceTheCounterIsOneShortOfTheTruncatedFrequency) {
    const struct {
        float frequency;
        int counter;
        const char* network;
        bool shows;
    } cases[] = {
        {3, 0, "kAdMob", false}, {3, 1, "kAdMob", false}, {3, 2, "kAdMob", true},  {2.9f, 1, "kAdMob", true},
        {2.9f, 0, "kAdMob", false}, {0, 0, "kAdMob", true}, {-4, 0, "kAdMob", true}, {1, 0, "kNoAds", false},
        {1e30f, 2147483647, "kAdMob", true},
    };
    for (const auto& c : cases) {
        const auto screen = QVModelScreen::create();
        floatAttribute(*screen, "Ad Banner Freq.").setValue(c.frequency, true);
        screen->attribute<QVAttributeStringList>("Ad Banner")->setValue(c.network, true);
        screen->setBannerCounter(c.counter);
        EXPECT_EQ(screen->willShowBanner(), c.shows) << c.frequency << " at " << c.counter << " " << c.network;
        // Asking is free of side effects: advancing the counter is left to the caller.
        EXPECT_EQ(screen->getBannerCounter(), c.counter);
    }
}

TEST_F(QVModelScreenTest, TheObjectsListFollowsTheObjectChildrenOnly) {
    const auto screen = QVModelScreen::create();
    const auto first = QVModelObject::create();
    const auto component = QVModelComponentHealth::create();
    const auto second = QVModelObject::create();
    screen->addChild(first);
    // The component sits between the two objects, so the object list cannot simply mirror the
    // positions in the child list.
    screen->addChild(component);
    screen->addChild(second);
    EXPECT_THAT(screen->objects(), ElementsAre(first, second));
    EXPECT_THAT(screen->components(), ElementsAre(component));

    // Removing a child that is no object must leave the object list alone, which would fail if
    // entries were removed by child index.
    screen->removeChild(component);
    EXPECT_THAT(screen->objects(), ElementsAre(first, second));
    screen->removeChild(first);
    EXPECT_THAT(screen->objects(), ElementsAre(second));
    screen->clearChildren();
    EXPECT_THAT(screen->objects(), IsEmpty());
}

TEST_F(QVModelScreenTest, FindOrCreateScreenAddsOneScreenPerNewKey) {
    const auto found = findOrCreateScreen("Menu");
    EXPECT_EQ(found->getKey(), "Menu");
    EXPECT_TRUE(controller.hasModel(found));
    EXPECT_EQ(findOrCreateScreen("Menu"), found);
    // Keys are compared with case, so this call creates a second screen. Three calls in all
    // therefore leave two screens in the controller.
    EXPECT_NE(findOrCreateScreen("menu"), found);
    EXPECT_EQ(controller.getModels<QVModelScreen>().size(), 2u);
}

TEST_F(QVModelScreenTest, ScreenLookUpsPassOverWorldScenes) {
    const auto scene = QVModelScreenScene::create();
    const auto object = QVModelObject::create();
    scene->setKey("Level", true);
    scene->addChild(object);
    controller.addModel(scene, QVModelController::kAppend);
    // A scene is also a kind of screen, so the search has to exclude it deliberately. The object
    // is its child, yet no screen is reported.
    EXPECT_EQ(screenContainingModel(object), nullptr);
    EXPECT_NE(castModel<QVModelScreen>(findOrCreateScreen("Level")), nullptr);

    const auto screen = findOrCreateScreen("Hud");
    // The object is now a child of both the scene and this screen, and the scene was registered
    // first. The answer must still be the screen.
    screen->addChild(object);
    EXPECT_EQ(screenContainingModel(object), screen);
}

TEST_F(QVModelScreenTest, FindSceneByKeyLooksOnlyAtWorldScenes) {
    // A plain screen takes the key first, to show that a scene lookup neither returns it nor is
    // stopped by it.
    findOrCreateScreen("Level");
    const auto scene = findSceneByKey("Level");
    EXPECT_EQ(scene->typeId(), QVModelScreenScene::staticTypeId());
    EXPECT_EQ(findSceneByKey("Level"), scene);
    // The first lookup created and registered the scene, and the second found it again, so there
    // is only one.
    EXPECT_EQ(controller.getModels<QVModelScreenScene>().size(), 1u);
}

} // namespace
