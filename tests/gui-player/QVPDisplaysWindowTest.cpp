#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectLoadingBar.h"
#include "player/screens/QVPLoadingProgress.h"
#include "player/screens/QVPObjectText.h"

#include "CCDrawingBackend.h"
#include "CCPoolManager.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "CCShaderCache.h"
#include "model/game/MediaModelTest.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeString.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLoadingBar.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>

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

    // The red channel at (x, y) from the bottom left after a frame.
    int drawnRed(int x, int y) { return drawnColour(x, y).r; }

    // The colour at (x, y) from the bottom left after a frame. The scene is
    // drawn once more into a texture of the window's size and read there:
    // other windows of a parallel run may cover this one.
    cocos2d::ccColor4B drawnColour(int x, int y) {
        director()->tick(1.0f / 60);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
        view.beginFrame();
        target->beginWithClear(0, 0, 0, 1);
        scene->visit();
        cocos2d::CCDrawingBackend::current()->flush();
        cocos2d::ccColor4B rgba{};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
        target->end();
        return rgba;
    }

    // A 10 × 10 frame of one colour, in an atlas of its own in the sprite-frame cache.
    void loadFrame(const QVModelSprite& frame, const std::string& name, cocos2d::ccColor4B colour) const {
        folder.writePng("data/atlases/" + name + ".png", 10, 10, colour);
        folder.writeAtlas("data/atlases/" + name + ".plist", 2,
                          "<key>" + frame.frameName() +
                              "</key><dict><key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key>"
                              "<string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>"
                              "<string>{10,10}</string></dict>",
                          name + ".png");
        cocos2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("data/atlases/" + name +
                                                                                       ".plist");
    }

    // Frames with an update of the node each until its fade has started and
    // nothing is drawn at the probe any more; false when that takes over
    // four seconds.
    bool fadesOut(cocos2d::CCNode* node, const std::function<bool()>& fading) {
        for (int i = 0; i < 60 * 4; ++i) {
            node->update(1.0f / 60);
            if (fading() && drawnRed(kProbeX, kProbeY) < 10) return true;
        }
        return false;
    }

    static constexpr int kProbeX = 808;
    static constexpr int kProbeY = 320;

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

// A white frame and a red one take turns, every two frames at 60 a second,
// until the autohide fade has taken the image away.
TEST_F(QVPDisplaysWindowTest, AnAnimatedImageShowsItsFramesInTurnUntilItHasFaded) {
    const auto frames = sprites(2);
    loadFrame(*frames[0], "white", cocos2d::ccc4(255, 255, 255, 255));
    loadFrame(*frames[1], "red", cocos2d::ccc4(255, 0, 0, 255));
    const auto container = QVModelSpriteContainer::create();
    for (const auto& frame : frames) container->addChild(frame);
    const auto model = QVModelObjectImage::create();
    model->setImage(container);
    model->setStickToEdge(false);
    model->setPosition(cocos2d::CCPoint(kProbeX, kProbeY));
    model->attribute<QVAttributeFloat>("Autohide")->setValue(0.5f);
    QVPObjectImage* image = QVPObjectImage::create(model, 1, true);
    scene->addChild(image);
    std::set<int> greens;
    for (int i = 0; i < 12; ++i) {
        const cocos2d::ccColor4B colour = drawnColour(kProbeX, kProbeY);
        EXPECT_GT(colour.r, 200) << "frame " << i;
        greens.insert(colour.g > 200 ? 255 : colour.g < 10 ? 0 : colour.g);
    }
    EXPECT_EQ(greens, (std::set<int>{0, 255})) << "white and red frames in turn";
    EXPECT_TRUE(fadesOut(image, [image] { return image->isFadedOut(); }));
}

// The fixture font's glyphs are white 4 × 8 blocks; scaled four times, the
// first one covers the probe.
TEST_F(QVPDisplaysWindowTest, AnAutohidingTextIsDrawnUntilItHasFaded) {
    const auto font = controller.createModel<QVModelFont>();
    folder.writeFont(font->fontPath());
    const auto model = QVModelObjectLabel::create();
    model->attribute<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()));
    model->attribute<QVAttributeStringList>("Action")->setValue("kCustomVector");
    model->attribute<QVAttributeString>("Text")->setValue("HHHH");
    model->attribute<QVAttributePoint>("Scale")->setValue(cocos2d::CCPoint(4, 4));
    model->setPosition(cocos2d::CCPoint(kProbeX - 8, kProbeY));
    model->attribute<QVAttributeFloat>("Autohide")->setValue(0.5f);
    QVPObjectText* text = QVPObjectText::create(model);
    scene->addChild(text);
    text->update(0);
    EXPECT_GT(drawnRed(kProbeX, kProbeY), 200);
    EXPECT_LT(drawnRed(kProbeX + 10, kProbeY), 10) << "between two glyphs";
    EXPECT_TRUE(fadesOut(text, [text] { return text->isFaded(); }));
}

} // namespace
