/*
 * Checks how label models choose their alignment, tracking, text and font, and what engine label
 * they build from them. The fixture keeps one stored font, a plain label and a typewriter label;
 * most tests set text attributes and then inspect the CCLabelBMFont that comes out. A label finds
 * its font by the number in its Font attribute, so a test has to set that before it builds. The
 * text shown depends on the action, and one action reads the destination section from the shared
 * screen controller.
 */
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelLevelSection.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectRWLabel.h"

#include "player/screens/QVPScreenController.h"

#include "support/model/AttributeLine.h"

#include "CCLabelBMFont.h"

#include <gmock/gmock.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;
using ::testing::ElementsAre;

namespace {

// A stored font whose file and page are in the media folder.
class QVModelObjectLabelTest : public MediaModelTest {
protected:
    // The base is set up first, as the font file goes into its media folder. Without this file a
    // label finds its font model but still builds nothing.
    void SetUp() override {
        MediaModelTest::SetUp();
        folder.writeFont(font->fontPath());
    }

    template <class Label>
    static void set(Label& label, const char* name, const std::string& text) {
        label.template attribute<QVAttributeStringList>(name)->setValue(text);
    }
    // The label's engine label, released when the test ends.
    cocos2d::CCLabelBMFont* build(const QVBaseModelObjectLabel& label) {
        // The caller owns what createLabel() returns, hence the autorelease. Null is passed on, so
        // that a test can decide whether it is expected.
        cocos2d::CCLabelBMFont* made = label.createLabel();
        if (made != nullptr) {
            made->autorelease();
        }
        return made;
    }

    // The font is made by the controller so that its id can be looked up, whereas the two labels
    // below stand on their own until a test adds them.
    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    std::shared_ptr<QVModelObjectLabel> label = QVModelObjectLabel::create();
    std::shared_ptr<QVModelObjectRWLabel> typewriter = QVModelObjectRWLabel::create();
};

TEST_F(QVModelObjectLabelTest, ALabelMeasuresItsCalculatedSizeAndSticksToNoEdge) {
    EXPECT_EQ(label->name(), "Untitled");
    const std::vector<std::string> lines = attributeLine(*label);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 7, lines.end()),
                ElementsAre("QVAttributeStringList Action", "QVAttributeStringList World",
                            "QVAttributeStringList Score Type", "QVAttributeStringList Amount",
                            "QVAttributeInt Score Modifier", "QVAttributeStringList Alignment",
                            "QVAttributeString Text", "QVAttributeStringList Font", "QVAttributeFloat Tracking",
                            "QVAttributeBool Stick To Edge", "QVAttributeStringList Edge(s) To Stick",
                            "QVAttributeFloat Autohide", "QVAttributeSize Calculated Size"));
    EXPECT_FALSE(label->attribute<QVAttributeBool>("Stick To Edge")->value());
    EXPECT_EQ(label->attribute<QVAttributeStringList>("Edge(s) To Stick")->value(), "");
    // Until a calculated size is set, the label reports 100 by 100. After that the attribute
    // decides, and the copy returns 40 by 12.
    EXPECT_TRUE(label->getSize(3).equals(CCSize(100, 100)));
    label->attribute<QVAttributeSize>("Calculated Size")->setValue(CCSize(40, 12));
    const auto copied = std::static_pointer_cast<QVModelObjectLabel>(label->clone(false, false));
    EXPECT_TRUE(copied->getSize(0).equals(CCSize(40, 12)));
}

TEST_F(QVModelObjectLabelTest, ATypewriterLabelLoopsFromTheLeftInItsTextBox) {
    const std::vector<std::string> lines = attributeLine(*typewriter);
    // The offset of 20 passes over the 7 lines of a placed object and 13 more, the number that the
    // plain label adds.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 20, lines.end()),
                ElementsAre("QVAttributeInt Width", "QVAttributeInt Height", "QVAttributeBool Wrap Anywhere",
                            "QVAttributeBool Typewriter", "QVAttributeFloat Typewriter Speed",
                            "QVAttributeBool Loop on end"));
    EXPECT_TRUE(typewriter->isLoopOnEnd());
    EXPECT_EQ(typewriter->getAlignment(), "kCCTextAlignmentLeft");
    typewriter->attribute<QVAttributeInt>("Width")->setValue(300);
    // A negative height is returned unchanged: the text box size is neither clamped nor replaced
    // by a default.
    typewriter->attribute<QVAttributeInt>("Height")->setValue(-1);
    EXPECT_TRUE(typewriter->getSize(0).equals(CCSize(300, -1)));
    EXPECT_TRUE(std::static_pointer_cast<QVBaseModelObjectRWLabel>(typewriter->clone(false, false))
                    ->getSize(0)
                    .equals(CCSize(300, -1)));
}

TEST_F(QVModelObjectLabelTest, TheAlignmentAnchorsTheLabelAndACustomTextIsCentredExceptInATypewriter) {
    // The last two columns are the expected alignment, 0 for left, 1 for centre and 2 for right.
    // With "kCustomVector" and left, the plain label gives 1 and the typewriter 0. An unknown or
    // empty name gives 1, and so does the left name with a trailing blank.
    const struct {
        const char* action;
        const char* alignment;
        int plain;
        int typewriter;
    } cases[] = {
        {"kCustomVector", "kCCTextAlignmentLeft", 1, 0},   {"kScoreVector", "kCCTextAlignmentLeft", 0, 0},
        {"kScoreVector", "kCCTextAlignmentRight", 2, 2},   {"kCustomVector", "kCCTextAlignmentRight", 1, 2},
        {"kScoreVector", "kCCTextAlignmentCenter", 1, 1},  {"kScoreVector", "", 1, 1},
        {"kScoreVector", "kCCTextAlignmentLeft ", 1, 1},
    };
    // The alignment is the index into this table: 0 anchors the label at its left edge, 1 at its
    // middle and 2 at its right edge.
    const float anchors[] = {0, 0.5f, 1};
    for (const auto& c : cases) {
        for (QVBaseModelObjectLabel* model : {static_cast<QVBaseModelObjectLabel*>(label.get()),
                                              static_cast<QVBaseModelObjectLabel*>(typewriter.get())}) {
            set(*model, "Action", c.action);
            set(*model, "Alignment", c.alignment);
            set(*model, "Font", std::to_string(font->id()));
            // Both labels run through the same case, and the pointer tells which of the two
            // expected columns applies.
            const int expected = model == label.get() ? c.plain : c.typewriter;
            EXPECT_EQ(model->getTextAlignment(), expected) << c.action << " " << c.alignment;
            cocos2d::CCLabelBMFont* built = build(*model);
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(built->getAnchorPoint(), CCPoint(anchors[expected], 0.5f)) << c.action << " " << c.alignment;
        }
    }
    set(*label, "Action", "kCustomVector");
    // The attribute still holds the last case's left name with its trailing blank, yet the custom
    // action makes the getter report the centre.
    EXPECT_EQ(label->getAlignment(), "kCCTextAlignmentCenter");
}

TEST_F(QVModelObjectLabelTest, TheLabelTakesTheTruncatedTrackingAndShowsItsCustomText) {
    set(*label, "Font", " " + std::to_string(font->id()) + "px");
    // Tracking is cut towards zero, so -2.9 gives -2 where rounding down would give -3. A value
    // too large for an int, such as 1e20, ends at INT_MAX; a bare cast would be undefined there.
    const std::pair<float, int> trackings[] = {{2.9f, 2}, {-2.9f, -2}, {0, 0}, {1e20f, INT_MAX}};
    for (const auto& [tracking, applied] : trackings) {
        label->attribute<QVAttributeFloat>("Tracking")->setValue(tracking);
        cocos2d::CCLabelBMFont* built = build(*label);
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->getTracking(), applied) << tracking;
        EXPECT_STREQ(built->getString(), "0");
    }
    label->attribute<QVAttributeFloat>("Tracking")->setValue(1);
    label->attribute<QVAttributeString>("Text")->setValue("Hello");
    // The custom text is stored but not shown, since the action does not ask for it yet. Only
    // "kCustomVector" brings up "Hello".
    EXPECT_STREQ(build(*label)->getString(), "0");
    set(*label, "Action", "kCustomVector");
    EXPECT_STREQ(build(*label)->getString(), "Hello");
    set(*label, "Action", "kStartSceneName");
    EXPECT_STREQ(build(*label)->getString(), "0") << "no start section";
}

TEST_F(QVModelObjectLabelTest, TheStartSceneLabelShowsTheNameOfTheDestinationSection) {
    set(*label, "Font", std::to_string(font->id()));
    set(*label, "Action", "kStartSceneName");
    const auto section = controller.createModel<QVModelLevelSection>();
    section->setName("Cave");
    const auto notASection = controller.createModel<QVModelFont>();
    // Only the id of a level section yields a name. Zero, the id of a model of another class and a
    // negative id all fall back to "0".
    const std::pair<int, const char*> cases[] = {
        {static_cast<int>(section->id()), "Cave"}, {0, "0"}, {static_cast<int>(notASection->id()), "0"}, {-3, "0"}};
    QVPScreenController& screens = QVPScreenController::shared();
    for (const auto& [destination, shown] : cases) {
        screens.setDestinationSectionId(destination);
        EXPECT_STREQ(build(*label)->getString(), shown) << destination;
    }
    // The screen controller is shared by the whole process, so the destination is put back to 0 to
    // keep it from reaching later tests.
    screens.setDestinationSectionId(0);
}

TEST_F(QVModelObjectLabelTest, AFontIdPastTheSignedRangeIsFound) {
    // SetUp wrote the file before the id changed, so it is written again at the path the font
    // gives now. The id exceeds 2147483647, and a signed conversion would look for the wrong font.
    font->setId(3000000000u);
    folder.writeFont(font->fontPath());
    set(*label, "Font", "3000000000");
    EXPECT_NE(build(*label), nullptr);
}

TEST_F(QVModelObjectLabelTest, ALabelWithoutAReadableFontBuildsNothing) {
    const auto other = controller.createModel<QVModelFont>();
    // The cases are no text, no number, the id of a model that is not a font, a negative number,
    // and a font whose file was never written.
    const std::string fonts[] = {"", "font", std::to_string(label->id()), "-1", std::to_string(other->id())};
    controller.addModel(label, QVModelController::kAppend);
    for (const std::string& text : fonts) {
        set(*label, "Font", text);
        // The label is asked directly and not through build(), since null is expected and nothing
        // has to be released.
        EXPECT_EQ(label->createLabel(), nullptr) << '"' << text << '"';
    }
}

} // namespace
