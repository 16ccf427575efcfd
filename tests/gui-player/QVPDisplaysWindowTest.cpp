#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPLoadingProgress.h"

#include "CCDrawingBackend.h"
#include "CCPoolManager.h"
#include "CCRenderTexture.h"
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
        target = cocos2d::CCRenderTexture::create(1136, 640);
        target->retain();
    }
    void TearDown() override {
        setLoadingProgressReader(nullptr);
        if (target) target->release();
        MediaModelTest::TearDown();
        cocos2d::CCShaderCache::purgeSharedShaderCache();
    }

    // The red channel at (x, y) from the bottom left after a frame. The
    // scene is drawn once more into a texture of the window's size and read
    // there: other windows of a parallel run may cover this one.
    int drawnRed(int x, int y) {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        view.beginFrame();
        target->beginWithClear(0, 0, 0, 1);
        scene->visit();
        cocos2d::CCDrawingBackend::current()->flush();
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        target->end();
        return rgba[0];
    }

    cocos2d::CCRenderTexture* target = nullptr;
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
    model->setPosition(cocos2d::CCPoint(100, 320));
    model->attribute<QVAttributeFloat>("Autohide")->setValue(0.5f);
    QVPObjectImage* image = QVPObjectImage::create(model, 1, true);
    scene->addChild(image);
    image->update(0);
    EXPECT_GT(drawnRed(100, 320), 200);
    for (int i = 0; i < 60 * 3; ++i) {
        image->update(1.0f / 60);
        drawnRed(0, 0);
    }
    EXPECT_TRUE(image->isFadedOut());
    EXPECT_LT(drawnRed(100, 320), 10);
}

} // namespace
