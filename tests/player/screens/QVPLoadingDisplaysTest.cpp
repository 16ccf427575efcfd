/*
 * Loads a small game of several packs one step at a time and checks that a loading bar and a text
 * counter follow the controller's progress. Both displays are made first; then the game is
 * written, opened once to show that it loads, and the controller is reset so that the stepwise
 * load begins afresh. One test loads and draws in turn on a single thread, the other draws while a
 * second thread loads. The bar is observed through a recording renderer, the counter through its
 * label's string.
 */
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPObjectText.h"

#include "CCDirector.h"
#include "CCDrawingPrimitives.h"
#include "CCEGLView.h"
#include "CCLabelBMFont.h"
#include "CCPoolManager.h"
#include "engine/MediaFolder.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelScreen.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectLoadingBar.h"
#include "support/model/PackageTest.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// The right end of every filled rectangle drawn.
class FillRecorder : public cocos2d::CCPrimitiveRenderer {
public:
    // Takes the second vertex as the right end, so it relies on the rectangle's corners coming
    // left first, then right. Outlines are skipped; otherwise back() could be the frame instead of
    // the fill.
    void drawPolygon(const std::vector<cocos2d::CCPoint>& vertices, const cocos2d::ccColor4F&, bool filled) override {
        if (filled) fillEnds.push_back(vertices[1].x);
    }
    std::vector<float> fillEnds;
};

// A loading bar at x 200 and a "kLoadingCounter" text, made before a game
// of several packs loads step by step from its folder.
class QVPLoadingDisplaysTest : public PackageTest {
protected:
    QVPLoadingDisplaysTest() {
        view.setFrameSize(1136, 640);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(&view);
    }
    // The renderer is a member and goes after this body has run, so the drawing code's pointer to
    // it is cleared first.
    ~QVPLoadingDisplaysTest() override {
        cocos2d::ccDrawSetRenderer(nullptr);
        cocos2d::CCDirector::sharedDirector()->purgeDirector();
        cocos2d::CCPoolManager::sharedPoolManager()->finalize();
    }

    // The counter's label reads its font from a media folder of its own.
    QVPObjectText* counter() {
        QVPObjectText* text = nullptr;
        {
            MediaFolder media;
            const auto font = controller.createModel<QVModelFont>();
            media.writeFont(font->fontPath());
            const auto model = QVModelObjectLabel::create();
            model->attribute<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()));
            model->attribute<QVAttributeStringList>("Action")->setValue("kLoadingCounter");
            text = QVPObjectText::create(model);
            // Keeps the text alive past its autorelease; the test that asked for it owes the
            // matching release().
            text->retain();
        }
        // Set once the media folder's scope has ended, so the root that stays is the folder the
        // game is loaded from.
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(folder.path().string());
        return text;
    }

    // One settings pack and four screen packs give the loader enough work for a progress between 0
    // and 100 to be seen.
    void writeGame() {
        QVTestGamePackage game("5");
        const auto settings = QVModelGeneralSettings::shared();
        settings->attribute<QVAttributeString>("User ID")->setValue("5", true);
        game.addPacks("QVModelGeneralSettings.0", {settings});
        for (const char* key : {"A", "B", "C", "D"}) {
            const auto screen = QVModelScreen::create();
            screen->setKey(key, true);
            game.addPacks(std::string("QVModelScreen.") + key, {screen});
        }
        controller.reset();
        writeLoose(game);
    }

    cocos2d::CCEGLView view;
    FillRecorder renderer;
};

TEST_F(QVPLoadingDisplaysTest, TheBarAndTheCounterFollowAStepByStepLoad) {
    QVPObjectText* text = counter();
    ASSERT_NE(text->getLabel(), nullptr);
    const auto barModel = QVModelObjectLoadingBar::create();
    barModel->setPosition(cocos2d::CCPoint(200, 100));
    QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(barModel);
    bar->retain();
    writeGame();
    ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
    controller.reset();
    cocos2d::ccDrawSetRenderer(&renderer);

    std::vector<int> shown;
    bool done = false;
    // The step limit turns a load that never finishes into a failure at ASSERT_TRUE(done) instead
    // of an endless loop.
    for (int step = 0; step < kStepLimit && !done; ++step) {
        done = controller.loadStepFromFiles();
        text->update(1.0f / 60);
        bar->visit();
        shown.push_back(std::stoi(text->getLabel()->getString()));
        // Four pixels a percent: a counter of 25 goes with a fill ending at 100, and 100 with one
        // ending at 400, twice the bar's x of 200.
        EXPECT_FLOAT_EQ(renderer.fillEnds.back(), 4.0f * static_cast<float>(shown.back())) << "step " << step;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(shown.back(), 100);
    // Equal neighbours pass, so steps may repeat a percentage; only a fall fails.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int p) { return p > 0 && p < 100; }))
        << "the counter shows the steps between";
    text->release();
    bar->release();
}

TEST_F(QVPLoadingDisplaysTest, TheBarAndTheCounterReadOnlyTheProgressWhileTheLoaderThreadRuns) {
    QVPObjectText* text = counter();
    QVPObjectLoadingBar* bar = QVPObjectLoadingBar::create(QVModelObjectLoadingBar::create());
    bar->retain();
    writeGame();
    ASSERT_EQ(open(), QVModelController::kLoaded) << controller.getLastError();
    controller.reset();
    cocos2d::ccDrawSetRenderer(&renderer);

    std::atomic<bool> done{false};
    std::thread loader([this, &done] {
        // The condition does the loading. The flag is set after the last step or at the limit, so
        // the drawing loop ends either way and the final "100" tells whether the load was
        // complete.
        for (int step = 0; step < kStepLimit && !controller.loadStepFromFiles(); ++step) {
        }
        done.store(true);
    });
    while (!done.load()) {
        text->update(1.0f / 60);
        bar->visit();
    }
    loader.join();
    // The loop can end before the last progress was drawn, so the text is updated once more after
    // the join.
    text->update(1.0f / 60);
    EXPECT_STREQ(text->getLabel()->getString(), "100");
    text->release();
    bar->release();
}

} // namespace
