#include "ButtonKindFixture.h"
#include "model/objects/QVModelObjectButtonRWText.h"
#include "model/objects/QVModelObjectButtonRestorePurchases.h"
#include "model/objects/QVModelObjectButtonRevokeConsent.h"
#include "model/objects/QVModelObjectButtonSwitch.h"
#include "model/objects/QVModelObjectButtonUrl.h"
#include "player/screens/QVPObjectButtonFacebook.h"
#include "player/screens/QVPObjectButtonRWText.h"
#include "player/screens/QVPObjectButtonRestorePurchases.h"
#include "player/screens/QVPObjectButtonRevokeConsent.h"
#include "player/screens/QVPObjectButtonSwitch.h"
#include "player/screens/QVPObjectButtonUrl.h"

#include "desktop/WebLinkOpener.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

// Every code the input controller's subscribers hear from switches.
class SwitchListener : public cocos2d::CCObject {
public:
    // A callback receives only a node and not the code it was called for, so each code has a
    // method of its own: 11 for on, 12 for off.
    void turnedOn(cocos2d::CCNode*) { codes.push_back(11); }
    void turnedOff(cocos2d::CCNode*) { codes.push_back(12); }
    std::vector<int> codes;
};

class QVPObjectButtonKindsTest : public ButtonKindFixture {
protected:
    // Returns the codes in the order they were heard. The listener lives on this stack frame, so
    // it has to be unsubscribed before the method returns.
    std::vector<int> switchCodes(const std::function<void()>& presses) {
        SwitchListener listener;
        QVPInputController* input = QVPInputController::shared();
        input->subscribe(11, &listener, callfuncN_selector(SwitchListener::turnedOn), 0);
        input->subscribe(12, &listener, callfuncN_selector(SwitchListener::turnedOff), 0);
        presses();
        input->unsubscribe(&listener);
        return listener.codes;
    }

    // A whole touch in the order of a cocos2d menu: down, up, then the action.
    static void press(QVPObjectButton* button) {
        button->selected();
        button->unselected();
        button->activate();
    }
};

TEST_F(QVPObjectButtonKindsTest, EachModelClassGetsTheKindOfItsNameAndAnyOtherAPlainButton) {
    EXPECT_NE(place<QVPObjectButtonUrl>(kindModel<QVModelObjectButtonUrl>()), nullptr);
    EXPECT_NE(place<QVPObjectButtonFacebook>(kindModel<QVModelObjectButtonFacebook>()), nullptr);
    EXPECT_NE(place<QVPObjectButtonSwitch>(kindModel<QVModelObjectButtonSwitch>()), nullptr);
    EXPECT_NE(place<QVPObjectButtonRWText>(kindModel<QVModelObjectButtonRWText>()), nullptr);
    EXPECT_NE(place<QVPObjectButtonRevokeConsent>(kindModel<QVModelObjectButtonRevokeConsent>()), nullptr);
    EXPECT_NE(place<QVPObjectButtonRestorePurchases>(kindModel<QVModelObjectButtonRestorePurchases>()), nullptr);
    QVPObjectButton* plain = place<QVPObjectButton>(buttonModel());
    ASSERT_NE(plain, nullptr);
    // A cast to the base class would also accept each special kind, so the exact type is compared.
    EXPECT_EQ(typeid(*plain), typeid(QVPObjectButton));
}

TEST_F(QVPObjectButtonKindsTest, ASwitchFlipsWhenPressedDownAndAButtonMadeLaterStartsInTheStoredState) {
    const auto model = kindModel<QVModelObjectButtonSwitch>();
    auto* first = place<QVPObjectButtonSwitch>(model);
    EXPECT_TRUE(first->isOn());
    EXPECT_EQ(switchCodes([first] {
                  // From on, three presses give off, on, off, which is 12, 11, 12, and leave the
                  // stored state off.
                  press(first);
                  press(first);
                  press(first);
              }),
              (std::vector<int>{12, 11, 12}));
    EXPECT_FALSE(first->isOn());
    EXPECT_FALSE(place<QVPObjectButtonSwitch>(model)->isOn()) << "made later";

    QVPSwitchStateTable::invertAll();
    EXPECT_FALSE(first->isOn()) << "until it reads the table again";
    // The table was inverted from off to on while the button still says off. The press reads the
    // table first and flips on to off, so 12 is heard; flipping the button's own state would have
    // given 11.
    EXPECT_EQ(switchCodes([first] { press(first); }), std::vector<int>{12});

    // Without an entry in the table a switch counts as on, so the first press turns it off.
    QVPSwitchStateTable::clear();
    auto* fresh = place<QVPObjectButtonSwitch>(model);
    EXPECT_TRUE(fresh->isOn());
    EXPECT_EQ(switchCodes([fresh] { press(fresh); }), std::vector<int>{12});
}

// One live sound after the press and two after the release show that each phase plays its own
// sound. The target is set only to prove that activate() does not call it.
TEST_F(QVPObjectButtonKindsTest, ASwitchPlaysItsClickOnPressAndItsReleaseOnReleaseAndRunsNoAction) {
    const auto model = kindModel<QVModelObjectButtonSwitch>();
    model->attribute<QVAttributeSound>("Click Sound")->setValue(sound(1));
    model->attribute<QVAttributeSound>("Release Sound")->setValue(sound(2));
    auto* button = place<QVPObjectButtonSwitch>(model);
    button->setTarget(&target, menu_selector(ButtonTarget::pressed));
    button->selected();
    EXPECT_EQ(QVSound::liveSounds().size(), 1u);
    button->unselected();
    button->activate();
    EXPECT_EQ(QVSound::liveSounds().size(), 2u);
    EXPECT_TRUE(target.senders.empty());
}

TEST_F(QVPObjectButtonKindsTest, ATextAdvanceButtonShowsItselfPressedForAFullPageOrAnEndedLoopOnly) {
    auto* button = place<QVPObjectButtonRWText>(kindModel<QVModelObjectButtonRWText>());
    // States 1 and 3 select the button, 0 deselects it, and 2 and 4 leave it as it was, which is
    // why 1 and 0 are tried from both sides.
    const struct {
        int state;
        bool before, after;
    } cases[] = {{1, false, true}, {3, false, true}, {0, true, false}, {0, false, false},
                 {2, true, true},  {4, false, false}, {1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // One button serves all rows, so each row sets its own starting state.
        if (c.before) {
            button->selected();
        } else {
            button->unselected();
        }
        button->showTypewriterState(c.state);
        EXPECT_EQ(button->isSelected(), c.after);
    }
}

// A fake xdg-open on PATH that writes its arguments, one a line.
class QVPObjectButtonUrlTest : public QVPObjectButtonKindsTest {
protected:
    void SetUp() override {
        QVPObjectButtonKindsTest::SetUp();
        // The quoted "$@" keeps an argument with spaces on one line, and appending collects
        // several starts in one file.
        const auto script = saves.write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> \"" +
                                                            arguments().string() + "\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }

    std::filesystem::path arguments() const { return saves.path() / "arguments"; }

    // The arguments of every xdg-open started, once all have ended.
    std::string opened() const {
        // Waits at most 500 times 10 ms, about five seconds. Ended processes leave the running
        // count through reap(), so it is called on each round.
        for (int i = 0; i < 500 && cocos2d::WebLinkOpener::shared().runningCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            cocos2d::WebLinkOpener::shared().reap();
        }
        // If nothing was started the file does not exist and the result is an empty string.
        std::ifstream in(arguments());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Returns what was logged during the press; what was opened is asked for separately through
    // opened().
    std::string pressUrl(const std::string& url) {
        const auto model = kindModel<QVModelObjectButtonUrl>();
        model->attribute<QVAttributeString>("URL")->setValue(url);
        auto* button = place<QVPObjectButtonUrl>(model);
        button->setTarget(&target, menu_selector(ButtonTarget::pressed));
        return logOf([button] { button->activate(); });
    }

    // PATH holds this one directory alone, so the script names its shell by full path and gets by
    // with the builtin echo.
    ScopedEnvironment path{"PATH", (saves.path() / "bin").string()};
};

TEST_F(QVPObjectButtonUrlTest, OpensAnHttpsLinkAsXdgOpensOneArgumentAndNothingElse) {
    EXPECT_NE(pressUrl("").find("Button URL is empty"), std::string::npos);
    pressUrl("file:///etc/passwd");
    pressUrl("-h");
    pressUrl("https://example.org/a b");
    pressUrl("https://example.org/page?x=1;touch$IFS/tmp/x");
    // Only the last link arrives; the empty one, the file link, the option and the link with a
    // space leave no line. The semicolon and $IFS come through literally, as part of one argument.
    EXPECT_EQ(opened(), "https://example.org/page?x=1;touch$IFS/tmp/x\n");
    EXPECT_TRUE(target.senders.empty()) << "the link is the whole press";
}

TEST_F(QVPObjectButtonKindsTest, ASocialButtonWithoutItsPageOrIdSaysSo) {
    for (bool complete : {false, true}) {
        const auto model = kindModel<QVModelObjectButtonFacebook>();
        model->attribute<QVAttributeString>("Facebook URL")->setValue("https://example.org/page");
        model->attribute<QVAttributeString>("Facebook ID")->setValue(complete ? "123" : "");
        auto* button = place<QVPObjectButtonFacebook>(model);
        // The message must appear exactly when the ID is empty, so the search result is compared
        // with !complete.
        EXPECT_EQ(logOf([button] { button->activate(); }).find("Facebook button URL and ID is empty") !=
                      std::string::npos,
                  !complete);
    }
}

}  // namespace
