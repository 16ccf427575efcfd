#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPLoadingProgress.h"

#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCShaderCache.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLoadingBar.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>

namespace {

int gProgress = 0;

// The model store and media of the displays in a 1136 × 640 window showing
// the 1136 × 640 design: one point is one pixel.
class QVPDisplaysWindowTest : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        ASSERT_TRUE(view.openWindow())
            << "the window tests need an X display: run them through scripts/with-display";
        setLoadingProgressReader([] { return gProgress; });
    }
    void TearDown() override {
        setLoadingProgressReader(nullptr);
        MediaModelTest::TearDown();
        cocos2d::CCShaderCache::purgeSharedShaderCache();
    }

    // The red channel at (x, y) from the bottom left after drawing a frame.
    static int drawnRed(int x, int y) {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return rgba[0];
    }
};

TEST_F(QVPDisplaysWindowTest, TheLoadingBarFillsFromTheLeftAsTheProgressGrows) {
    const auto model = QVModelObjectLoadingBar::create();
    model->setPosition(cocos2d::CCPoint(568, 320));
    scene->addChild(QVPObjectLoadingBar::create(model));
    // The bar runs from x 368 to 768; its fill ends at 368 + 4 × progress.
    const struct {
        int progress;
        bool quarter, threeQuarters;
    } cases[] = {{0, false, false}, {50, true, false}, {100, true, true}, {150, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        gProgress = c.progress;
        EXPECT_EQ(drawnRed(468, 320) > 100, c.quarter);
        EXPECT_EQ(drawnRed(668, 320) > 100, c.threeQuarters);
        EXPECT_LT(drawnRed(800, 320), 10) << "nothing past the bar";
    }
}

TEST_F(QVPDisplaysWindowTest, AnAutohidingImageIsDrawnUntilItHasFaded) {
    const auto frames = sprites(1);
    loadAtlas(frames);
    const auto container = QVModelSpriteContainer::create();
    container->addChild(frames[0]);
    const auto model = QVModelObjectImage::create();
    model->setImage(container);
    model->setStickToEdge(false);
    model->setPosition(cocos2d::CCPoint(100, 100));
    model->attribute<QVAttributeFloat>("Autohide")->setValue(0.5f);
    QVPObjectImage* image = QVPObjectImage::create(model, 1, true);
    scene->addChild(image);
    image->update(0);
    EXPECT_GT(drawnRed(100, 100), 200);
    for (int i = 0; i < 60 * 3; ++i) {
        image->update(1.0f / 60);
        drawnRed(0, 0);
    }
    EXPECT_TRUE(image->isFadedOut());
    EXPECT_LT(drawnRed(100, 100), 10);
}

} // namespace
