/*
 * Checks how the highlight moves between buttons, where it starts by default and what a press on
 * it does. Buttons are named by their index in the list of positions, so the tables can give the
 * expected highlight as plain numbers. After a key or a default request the highlighted buttons
 * are read back by those names; a press shows in the links that the test screen records.
 */
#include "support/screens/ScreenHarness.h"

#include <string>
#include <vector>

namespace {

using cocos2d::CCPoint;

class QVPScreenNavigationTest : public ScreenHarness {
protected:
    // A screen of buttons named "0", "1", ... at the positions, in that
    // order, on a new screen model.
    TestScreen* screenOf(const std::vector<CCPoint>& positions, const std::vector<int>& depths = {}) {
        // Each screen gets a new key, from "Menu 1" on, so the buttons of an earlier row's model
        // do not turn up in a later one.
        const std::string key = "Menu " + std::to_string(++screens);
        const auto model = screenModel(key);
        for (size_t i = 0; i < positions.size(); ++i)
            addButton(*model, std::to_string(i), positions[i], i < depths.size() ? depths[i] : 0);
        return show(key);
    }

    int screens = 0;

    // The indices of the highlighted buttons.
    static std::vector<int> highlighted(TestScreen& screen, size_t count) {
        std::vector<int> found;
        for (size_t i = 0; i < count; ++i)
            if (screen.getButtonForAction(std::to_string(i))->isSelected()) found.push_back(static_cast<int>(i));
        return found;
    }
};

TEST_F(QVPScreenNavigationTest, AKeyMovesTheHighlightToTheNearestButtonThatWay) {
    // The distance along the key's axis decides, and the offset across it breaks ties. In the
    // reach row button 1 is only 50 up but 101 across, so button 2 wins at 300 up and 100 across,
    // still within the limit. With both 100 up, an offset of 20 beats 30.
    const struct {
        const char* what;
        std::vector<CCPoint> positions;
        int start;  // -1: nothing highlighted
        // 12 is up, 13 down, 14 left and 15 right, with y growing upwards.
        int code;
        std::vector<int> result;
    } rows[] = {
        {"the first key highlights the first button, then moves on", {{0, 0}, {0, -100}}, -1, 13, {1}},
        {"the first key highlights the first button with nothing that way", {{0, 0}, {0, -100}}, -1, 12, {0}},
        {"nearest along the axis", {{0, 0}, {0, 300}, {0, 100}}, 0, 12, {2}},
        {"more than 100 across is out of reach", {{0, 0}, {101, 50}, {100, 300}}, 0, 12, {2}},
        {"at equal distance the smaller cross offset wins", {{0, 0}, {-30, 100}, {20, 100}}, 0, 12, {2}},
        {"at equal offsets the first met wins", {{0, 0}, {20, 100}, {-20, 100}}, 0, 12, {1}},
        {"the opposite side never wins", {{0, 0}, {0, -50}, {0, 50}}, 0, 12, {2}},
        {"down", {{0, 0}, {0, 50}, {0, -50}}, 0, 13, {2}},
        {"left", {{0, 0}, {100, 0}, {-100, 0}}, 0, 14, {2}},
        {"right", {{0, 0}, {-100, 0}, {100, 0}}, 0, 15, {2}},
        {"nothing that way keeps the highlight", {{0, 0}, {0, -50}}, 0, 12, {0}},
        {"another code finds no candidate", {{0, 0}, {0, 50}}, 0, 11, {0}},
        {"from the highlighted button, not the first", {{0, 0}, {0, 100}, {0, 200}}, 1, 12, {2}},
    };
    for (const auto& row : rows) {
        TestScreen* screen = screenOf(row.positions);
        if (row.start >= 0) screen->getButtonForAction(std::to_string(row.start))->selected();
        screen->hilightButton(row.code);
        EXPECT_EQ(highlighted(*screen, row.positions.size()), row.result) << row.what;
        screen->removeFromParent();
        frame();
    }
}

TEST_F(QVPScreenNavigationTest, WithoutButtonsNavigationDoesNothing) {
    TestScreen* screen = screenOf({});
    screen->hilightButton(12);
    screen->pressHilightButton();
    screen->hilightDefaultButton();
    EXPECT_TRUE(screen->links.empty());
}

TEST_F(QVPScreenNavigationTest, TheDefaultButtonIsTheDeepestWithTheLaterOfEqualDepths) {
    const struct {
        std::vector<int> depths;
        std::vector<int> result;
    } rows[] = {
        {{-1, -5}, {}},
        {{0, 3, 3, 1}, {2}},
        {{-2, 0}, {1}},
    };
    for (const auto& row : rows) {
        // All buttons lie at the origin, so depth alone decides. For 0, 3, 3, 1 the later 3 wins,
        // at index 2. Below 0 a button is not taken: -1 and -5 give no highlight, while 0 does.
        TestScreen* screen = screenOf(std::vector<CCPoint>(row.depths.size()), row.depths);
        screen->hilightDefaultButton();
        EXPECT_EQ(highlighted(*screen, row.depths.size()), row.result);
        screen->removeFromParent();
        frame();
    }
}

TEST_F(QVPScreenNavigationTest, PressingActivatesTheHighlightedButtonOnly) {
    TestScreen* screen = screenOf({{0, 0}, {0, 100}});
    screen->pressHilightButton();
    EXPECT_TRUE(screen->links.empty()) << "nothing highlighted";
    // The first call highlights button 0 and moves straight on to 1, 100 above it. The second
    // finds nothing higher and stays, so the press must yield 1.
    screen->hilightButton(12);
    screen->hilightButton(12);
    screen->pressHilightButton();
    ASSERT_EQ(screen->links.size(), 1u);
    EXPECT_EQ(screen->links[0]->getAction(), "1");
}

}  // namespace
