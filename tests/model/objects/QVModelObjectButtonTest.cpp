/*
 * Checks image objects, the navigation button and the button classes derived from it. Much of it
 * concerns whether a button is due to appear: an interval is set, the counter is reset, each
 * creation is counted, and then the button is asked. The other tests cover touch emulation, the
 * titles and defaults of the derived buttons, and how the stored nodes decide where a back button
 * leads. Copies are tested alongside the originals, because a copy keeps the attributes but not
 * the state of the counter or of a press.
 */
#include "model/QVAnimationCurve.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelScreenScene.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectButton.h"
#include "model/objects/QVModelObjectButtonCharacterUnlock.h"
#include "model/objects/QVModelObjectButtonControl.h"
#include "model/objects/QVModelObjectButtonRWText.h"
#include "model/objects/QVModelObjectButtonRestorePurchases.h"
#include "model/objects/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/QVModelObjectButtonSoundControl.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "model/objects/QVModelObjectImage.h"

#include "support/model/AttributeLine.h"
#include "support/model/ModelTest.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;

namespace {

class QVModelObjectButtonTest : public ModelTest {
protected:
    // Each test gets a new button, so counters and presses do not carry over from one test to the
    // next.
    std::shared_ptr<QVModelObjectButton> button = QVModelObjectButton::create();

    // The static cast relies on clone returning the same class as its source, which holds for the
    // buttons passed in here.
    static std::shared_ptr<QVModelObjectButton> copy(const std::shared_ptr<QVModelObjectButton>& source) {
        return std::static_pointer_cast<QVModelObjectButton>(source->clone(false, false));
    }
    // The creations, counted from 1, that the interval shows.
    std::vector<int> shownCreations(int creations) {
        std::vector<int> shown;
        for (int k = 1; k <= creations; ++k) {
            // Counting comes before asking, as for a button that is being created. Asking first
            // would shift every expected position by one.
            button->countAppearance();
            if (button->isIntervalDue()) {
                shown.push_back(k);
            }
        }
        return shown;
    }
};

TEST_F(QVModelObjectButtonTest, AnImageSticksToTheNearestEdgeAndFollowsRenamesWithItsContainer) {
    const auto image = QVModelObjectImage::create();
    EXPECT_EQ(image->name(), "Image");
    EXPECT_THAT(attributeLine(*image),
                ElementsAre("QVAttributeString Name", "QVAttributePoint Position", "QVAttributeFloat Rotation",
                            "QVAttributePoint Scale", "QVAttributeFloat Opacity", "QVAttributeInt Z Depth",
                            "QVAttributeBool Hidden", "QVAttributeSprite Image", "QVAttributeFloat Autohide",
                            "QVAttributeBool Stick To Edge", "QVAttributeStringList Edge(s) To Stick"));
    EXPECT_TRUE(image->isStickToEdge());
    EXPECT_EQ(image->getEdgesToStick(), "kStickToAutoEdge");

    image->setName("Before");
    const auto container = QVModelSpriteContainer::create();
    // Assigning the container does not need to rename it at once; the test looks at its name after
    // the next rename of the image.
    image->setImage(container);
    EXPECT_EQ(image->getSpriteContainer(), container);
    image->setName("Hero");
    EXPECT_EQ(container->name(), "Hero");
    // A change to an attribute other than the name must leave the container's name alone.
    image->attribute<QVAttributeFloat>("Autohide")->setValue(2);
    EXPECT_EQ(container->name(), "Hero");
    EXPECT_EQ(image->getAutohide(), 2);
}

TEST_F(QVModelObjectButtonTest, ANewButtonBlocksTouchesWithItsCounterAtZeroAndACopyStartsAgain) {
    EXPECT_EQ(button->name(), "Navigation Button");
    const std::vector<std::string> lines = attributeLine(*button);
    // Skips the first 11 attributes, as many as the image object in the test above has, and checks
    // those the button adds after them.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 11, lines.end()),
                ElementsAre("QVAttributeSprite Image Selected", "QVAttributeStringList Action",
                            "QVAttributeFloat Interval", "QVAttributeStringList Back To",
                            "QVAttributeStringList Back To World", "QVAttributeSound Click Sound",
                            "QVAttributeSound Release Sound", "QVAttributeBool Block Touch",
                            "QVAttributeKey Keyboard Key", "QVAttributeFloat Touch Emulation",
                            "QVAttributeBool Active Effects", "QVAttributeFloat Health Change",
                            "QVAttributeFloat Coin Change"));
    EXPECT_TRUE(button->isBlockTouch());
    EXPECT_FALSE(button->isActiveEffects());
    EXPECT_EQ(button->getKeyboardKey(), 0);
    const auto* emulation = button->attribute<QVAttributeFloat>("Touch Emulation");
    EXPECT_EQ(emulation->minimum(), -1);
    EXPECT_EQ(emulation->maximum(), 1);
    EXPECT_EQ(emulation->value(), 0);

    // "Interval" 2: after a reset the counter is 2, one count makes it 1: due.
    button->attribute<QVAttributeFloat>("Interval")->setValue(2);
    button->resetInterval();
    button->countAppearance();
    EXPECT_TRUE(button->isIntervalDue());
    // The copy's counter is 0 and tests -1, one count later -2.
    const auto counted = copy(button);
    // Being due means that the counter minus one is a multiple of the interval. With an interval
    // of 2, the tested -1 is not a multiple and the -2 after one more count is, so negative
    // counters have to work too.
    EXPECT_FALSE(counted->isIntervalDue());
    counted->countAppearance();
    EXPECT_TRUE(counted->isIntervalDue());

    // With an interval of 0 the counter plays no part, so the press alone explains why the button
    // is not due. Its copy is due, which shows that the press is not copied.
    button->attribute<QVAttributeFloat>("Interval")->setValue(0);
    button->markPressed();
    EXPECT_FALSE(button->isIntervalDue());
    EXPECT_TRUE(copy(button)->isIntervalDue());
}

// A reset sets the counter to the interval and each creation lowers it by one. For 3, the six
// creations leave 2, 1, 0, -1, -2, -3, and less one these are 1, 0, -1, -2, -3, -4. The multiples
// of 3 among them belong to creations 2 and 5. Intervals of 1 or less, negative ones included,
// show the button each time, while the huge 1e10 shows it in none of the six.
TEST_F(QVModelObjectButtonTest, TheIntervalShowsEveryNthCreationAfterAReset) {
    const struct {
        float interval;
        std::vector<int> shown;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6}},    {-3, {1, 2, 3, 4, 5, 6}}, {0.5f, {1, 2, 3, 4, 5, 6}},
        {1, {1, 2, 3, 4, 5, 6}},    {2, {1, 3, 5}},           {3, {2, 5}},
        {1e10f, {}},
    };
    for (const auto& c : cases) {
        button->attribute<QVAttributeFloat>("Interval")->setValue(c.interval);
        // The cases share one button, so each has to start from a counter reset to its own
        // interval. The reset reads the interval and therefore comes after setValue.
        button->resetInterval();
        EXPECT_EQ(shownCreations(6), c.shown) << "interval " << c.interval;
    }
}

TEST_F(QVModelObjectButtonTest, APressHidesTheButtonUntilTheNextCount) {
    button->markPressed();
    EXPECT_FALSE(button->isIntervalDue());
    // The next count ends the effect of the press, so a pressed button is hidden for the rest of
    // its current appearance and no longer.
    button->countAppearance();
    EXPECT_TRUE(button->isIntervalDue());
}

TEST_F(QVModelObjectButtonTest, TouchEmulationCountsFromOneHalfWithTheStatesCurve) {
    auto* emulation = button->attribute<QVAttributeFloat>("Touch Emulation");
    emulation->setValue(0.5f);
    EXPECT_TRUE(button->isTouchEmulated(0, 0));
    // Together with the value above this pins the threshold: 0.5 counts as a touch and 0.49 does
    // not.
    emulation->setValue(0.49f);
    EXPECT_FALSE(button->isTouchEmulated(0, 0));
    auto* curve = new QVAnimationCurve;
    curve->addPoint(0.25f, 0.0f);
    // The curve is registered for state 2. Asked for that state, it lifts the 0.49 over the
    // threshold; asked for state 1 at the same time, the plain 0.49 applies and no touch is
    // emulated.
    emulation->setAnimations({curve}, 2);
    EXPECT_TRUE(button->isTouchEmulated(1, 2));
    EXPECT_FALSE(button->isTouchEmulated(1, 1));
}

TEST_F(QVModelObjectButtonTest, ButtonLeavesNameThemselvesAndAddOrRetitleTheirAttributes) {
    // The last column lists what a class adds behind the attributes of the plain button. An empty
    // list means that it adds none, though it may still retitle inherited ones.
    const struct {
        std::function<QVModel::Pointer()> create;
        const char* className;
        const char* defaultName;
        std::vector<std::string> added;
    } cases[] = {
        {QVModelObjectButtonControl::create, "QVModelObjectButtonControl", "", {}},
        {QVModelObjectButtonUrl::create, "QVModelObjectButtonUrl", "Url Button", {"QVAttributeString URL"}},
        {QVModelObjectButtonFacebook::create,
         "QVModelObjectButtonFacebook",
         "Facebook Button",
         {"QVAttributeString Facebook URL", "QVAttributeString Facebook ID"}},
        {QVModelObjectButtonRestorePurchases::create, "QVModelObjectButtonRestorePurchases",
         "Restore Purchases Button", {}},
        {QVModelObjectButtonRevokeConsent::create, "QVModelObjectButtonRevokeConsent", "Revoke Consent Button", {}},
        {QVModelObjectButtonSoundControl::create, "QVModelObjectButtonSoundControl", "Audio Button", {}},
        {QVModelObjectButtonSwitch::create, "QVModelObjectButtonSwitch", "Switch Button", {}},
        {QVModelObjectButtonRWText::create, "QVModelObjectButtonRWText", "Text Button", {}},
        {QVModelObjectButtonCharacterUnlock::create,
         "QVModelObjectButtonCharacterUnlock",
         "Single Unlock",
         {"QVAttributeStringList Character", "QVAttributeBool Show When Selected"}},
    };
    // The plain button's attribute count marks where the additions of a derived button begin.
    const size_t buttonAttributes = attributeLine(*button).size();
    for (const auto& c : cases) {
        const QVModel::Pointer leaf = c.create();
        EXPECT_EQ(leaf->className(), c.className);
        EXPECT_EQ(leaf->name(), c.defaultName);
        EXPECT_TRUE(leaf->isKindOf(QVModelObjectButton::staticTypeId())) << c.className;
        const std::vector<std::string> lines = attributeLine(*leaf);
        // This comparison looks past the inherited part and would not notice a retitled attribute
        // there. The tests for the Facebook and sound buttons check those titles.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + buttonAttributes, lines.end()), c.added) << c.className;
        // A copy must end up with the same titles as the original, so the retitling has to happen
        // on the way through clone as well.
        const std::vector<std::string> copied = attributeLine(*leaf->clone(false, false));
        EXPECT_EQ(copied, lines) << c.className;
    }
}

TEST_F(QVModelObjectButtonTest, TheFacebookButtonRetitlesItsLinkAndItsCopyReadsIt) {
    const auto facebook = QVModelObjectButtonFacebook::create();
    // The inherited link can no longer be found under its old title, so code that looks it up has
    // to use the new one.
    EXPECT_EQ(facebook->attribute("URL"), nullptr);
    facebook->attribute<QVAttributeString>("Facebook URL")->setValue("https://example.org/page");
    facebook->attribute<QVAttributeString>("Facebook ID")->setValue("42");
    const auto copied = std::static_pointer_cast<QVModelObjectButtonFacebook>(facebook->clone(false, false));
    // getUrl has to find the link in the copy too, although it is stored there under the new
    // title.
    EXPECT_EQ(copied->getUrl(), "https://example.org/page");
    EXPECT_EQ(copied->getFacebookId(), "42");
}

TEST_F(QVModelObjectButtonTest, TheSoundControlShowsItsImagesUnderTheSoundStatesInCopiesToo) {
    const auto sound = QVModelObjectButtonSoundControl::create();
    // Both inherited image attributes are retitled, so looking them up by the old titles gives
    // null.
    EXPECT_EQ(sound->attribute("Image"), nullptr);
    EXPECT_EQ(sound->attribute("Image Selected"), nullptr);
    const auto on = QVModelSpriteContainer::create();
    const auto off = QVModelSpriteContainer::create();
    sound->attribute<QVAttributeSprite>("Sound is ON")->setModel(on);
    sound->attribute<QVAttributeSprite>("Sound is OFF")->setModel(off);
    const auto copied = std::static_pointer_cast<QVModelObjectButtonSoundControl>(sound->clone(false, false));
    // The inherited getters keep working after the retitling: the normal image is the one for
    // sound on, and the selected image is the one for sound off.
    EXPECT_EQ(copied->getSpriteContainer(), on);
    EXPECT_EQ(copied->getImageSelected(), off);
}

TEST_F(QVModelObjectButtonTest, SwitchAndTextButtonsSendTheirPressesToTheInputControllerFromTheStart) {
    EXPECT_EQ(QVModelObjectButtonSwitch::create()->getAction(), "kInputControllerActionButton");
    EXPECT_EQ(QVModelObjectButtonRWText::create()->getAction(), "kInputControllerActionButton");
    // Checks that a clone has the action as well, and not just a button fresh from create.
    EXPECT_EQ(QVModelObjectButtonSwitch::create()->clone(false, false)->attribute<QVAttributeStringList>("Action")->value(),
              "kInputControllerActionButton");
    // The plain button starts without an action, so the default above belongs to the two derived
    // classes.
    EXPECT_EQ(button->getAction(), "");
}

// Stored nodes: the start screen "Start", the interface "Menu", an interface
// node without a screen and the world "Level 1".
TEST_F(QVModelObjectButtonTest, BackTargetsNameOnlyScreensThatAStoredNodeOfTheRightKindShows) {
    // Hangs the screen under its node before the node goes into the controller, where the button's
    // lookup later searches. A null screen leaves the node without children.
    const auto store = [this](const QVModel::Pointer& node, const QVModel::Pointer& screen) {
        if (screen) {
            node->addChild(screen, true);
        }
        controller.addModel(node, QVModelController::kAppend);
    };
    // The parameter is auto so that the same helper serves both screen classes and hands back the
    // pointer it was given.
    const auto keyed = [](auto screen, const char* key) {
        screen->setKey(key, true);
        return screen;
    };
    store(QVNodeUIStart::create(), keyed(QVModelScreen::create(), "Start"));
    // The lookup meets this node before the one that holds "Menu" and has to pass over it without
    // a screen to read.
    store(QVNodeUI::create(), nullptr);
    store(QVNodeUI::create(), keyed(QVModelScreen::create(), "Menu"));
    store(QVNodeScene::create(), keyed(QVModelScreenScene::create(), "Level 1"));

    // With an empty "Back To World", the "Back To" text is looked up: "Menu" is found as an
    // interface and "Level 1" as a world, while "Start" matches neither kind. The match is exact,
    // so "menu" and "Menu " with a trailing space find nothing. Once "Back To World" is filled in,
    // both texts are returned as they stand, even "Nowhere" and "Elsewhere", which no stored
    // screen has as its key.
    const struct {
        const char* backTo;
        const char* backToWorld;
        const char* ui;
        const char* world;
    } cases[] = {
        {"Menu", "", "Menu", ""},          {"Level 1", "", "", "Level 1"},          {"Start", "", "", ""},
        {"Nowhere", "", "", ""},           {"menu", "", "", ""},                    {"Menu ", "", "", ""},
        {"Nowhere", "Level 1", "Nowhere", "Level 1"}, {"Menu", "Elsewhere", "Menu", "Elsewhere"},
    };
    for (const auto& c : cases) {
        // Both attributes are written for every case, because the button is shared and a leftover
        // "Back To World" would switch off the lookup for the next one.
        button->attribute<QVAttributeStringList>("Back To")->setValue(c.backTo);
        button->attribute<QVAttributeStringList>("Back To World")->setValue(c.backToWorld);
        EXPECT_EQ(button->resolveBackTo(), c.ui) << c.backTo << " / " << c.backToWorld;
        EXPECT_EQ(button->resolveBackToWorld(), c.world) << c.backTo << " / " << c.backToWorld;
    }
}

} // namespace
