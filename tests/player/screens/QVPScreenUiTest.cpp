/*
 * Builds the start screen's scene from models in the store and inspects the nodes that come out.
 * Models, the font and the pictures have to be in place before QVPScreenUi::scene() is called,
 * because the checks read the nodes it has made by its return. The screen is the scene's child
 * tagged 0; drawn objects hang under its interface root, while the loading image and text hang on
 * the screen itself, so childrenOf() tells them apart by parent and type.
 */
#include "player/screens/QVPScreenUi.h"

#include "CCArray.h"
#include "CCLabelBMFont.h"
#include "CCPoolManager.h"
#include "CCSprite.h"
#include "model/game/MediaModelTest.h"
#include "model/game/QVModelFont.h"
#include "model/game/QVModelScreen.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/game/QVNode.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "player/screens/QVPObjectImage.h"
#include "player/screens/QVPObjectManipulator.h"
#include "player/screens/QVPObjectText.h"
#include "player/screens/QVPScreenController.h"

#include <gmock/gmock.h>

#include <cmath>
#include <iterator>

using ::testing::HasSubstr;

namespace {

// The start screen's model in the store, under a start node, with the
// engine's media for a font, an atlas and the loading image.
class QVPScreenUiTest : public MediaModelTest {
protected:
    void SetUp() override {
        MediaModelTest::SetUp();
        QVPScreenController::shared().reset();
        // Written before any label is built, at the path that the font model itself gives.
        folder.writeFont(font->fontPath());
        node->addChild(screen, true);
        controller.addModel(node, QVModelController::kAppend);
    }
    void TearDown() override {
        // Reset while the base class's engine and media still stand; the base comes last here as
        // it came first in SetUp().
        QVPScreenController::shared().reset();
        QVPObjectAccelerometer::destroyInstance();
        MediaModelTest::TearDown();
    }

    std::shared_ptr<QVModelObjectLabel> label(const std::string& text, int depth, bool hidden = false) {
        const auto made = QVModelObjectLabel::create();
        made->attribute<QVAttributeStringList>("Font")->setValue(std::to_string(font->id()));
        made->attribute<QVAttributeStringList>("Action")->setValue("kCustomVector");
        made->attribute<QVAttributeString>("Text")->setValue(text);
        made->setZDepth(depth);
        made->attribute<QVAttributeBool>("Hidden")->setValue(hidden);
        screen->addChild(made);
        return made;
    }

    static QVPScreenUi* screenOf(cocos2d::CCScene* scene) {
        return scene ? dynamic_cast<QVPScreenUi*>(scene->getChildByTag(0)) : nullptr;
    }

    // Keeps the order of the children, on which the opacity test relies. For a node without
    // children the list is empty and getChildren(), which may be null then, is not called.
    template <class Node>
    static std::vector<Node*> childrenOf(cocos2d::CCNode* parent) {
        std::vector<Node*> found;
        for (unsigned i = 0; i < parent->getChildrenCount(); ++i) {
            if (auto* child = dynamic_cast<Node*>(parent->getChildren()->objectAtIndex(i))) {
                found.push_back(child);
            }
        }
        return found;
    }

    std::shared_ptr<QVModelFont> font = controller.createModel<QVModelFont>();
    std::shared_ptr<QVNodeUIStart> node = QVNodeUIStart::createNamed("Start Node");
    std::shared_ptr<QVModelScreen> screen = findOrCreateScreen(QVPScreenController::kStartScreenKey);
};

TEST_F(QVPScreenUiTest, ShowsTheVisibleLabelsAndImagesAtTheirFirstPlacementAndDepth) {
    const auto shown = label("Hello", 5);
    shown->setPosition(cocos2d::CCPoint(10, 20));
    label("Hidden", 6, true);
    const auto frames = sprites(1);
    loadAtlas(frames);
    const auto container = QVModelSpriteContainer::create();
    container->addChild(frames[0]);
    const auto image = QVModelObjectImage::create();
    image->attribute<QVAttributeSprite>("Image")->setModel(container);
    image->setZDepth(2);
    screen->addChild(image);
    // A plain object has no node to stand for it: of the four models, the hidden label and this
    // one are left out, and the root has 2 children.
    screen->addChild(QVModelObject::create());

    cocos2d::CCScene* scene = QVPScreenUi::scene(false);
    QVPScreenUi* ui = screenOf(scene);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->screenModel(), screen);
    const auto texts = childrenOf<QVPObjectText>(ui->getUiRoot());
    const auto images = childrenOf<QVPObjectImage>(ui->getUiRoot());
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(ui->getUiRoot()->getChildrenCount(), 2u);
    EXPECT_EQ(texts[0]->getZOrder(), 5);
    ASSERT_NE(texts[0]->getLabel(), nullptr);
    EXPECT_STREQ(texts[0]->getLabel()->getString(), "Hello");
    EXPECT_EQ(texts[0]->getLabel()->getPosition(), cocos2d::CCPoint(10, 20));
    EXPECT_EQ(images[0]->getZOrder(), 2);
    EXPECT_EQ(images[0]->getChildrenCount(), 1u);
    // The scene is autoreleased, so emptying the pool would destroy it and leave the pointers
    // above dangling. Once the pool has let go, the counts show lasting owners only.
    scene->retain();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(texts[0]->retainCount(), 1u) << "held by the interface root alone";
    EXPECT_EQ(texts[0]->getLabel()->retainCount(), 1u) << "held by its text alone";
    EXPECT_EQ(ui->getUiRoot()->getZOrder(), QVPScreen::kUiRootZOrder);
    scene->release();
}

TEST_F(QVPScreenUiTest, AnObjectsOpacityIsSaturatedToTheDrawnRange) {
    // 0.5 gives 127.5 and is cut to 127; 2.0 would be 510 and stops at 255. Converting an
    // out-of-range value or NaN to unsigned char is undefined in C++, so the limit has to come
    // before the conversion.
    const struct {
        float opacity;
        unsigned char drawn;
    } rows[] = {{0.5f, 127}, {2.0f, 255}, {-1.0f, 0}, {std::nanf(""), 0}};
    for (const auto& row : rows) {
        label("Text", 1)->attribute<QVAttributeFloat>("Opacity")->setValue(row.opacity);
    }
    QVPScreenUi* ui = screenOf(QVPScreenUi::scene(false));
    ASSERT_NE(ui, nullptr);
    const auto texts = childrenOf<QVPObjectText>(ui->getUiRoot());
    // The labels all have depth 1, so they keep the order of the rows and index i joins the two.
    ASSERT_EQ(texts.size(), std::size(rows));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i]->getLabel()->getOpacity(), rows[i].drawn) << rows[i].opacity;
    }
}

TEST_F(QVPScreenUiTest, TheLoadingImageIsCentredAndFitsTheFrame) {
    folder.writePng(QVPScreenUi::kLoadingImage, 200, 100, cocos2d::ccc4(0, 0, 255, 255));
    QVPScreenUi* ui = screenOf(QVPScreenUi::scene(true));
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->isLoadingOverlayShown());
    const auto images = childrenOf<cocos2d::CCSprite>(ui);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->getPosition(), cocos2d::CCPoint(568, 320));
    // The width allows 1136 / 200 = 5.68 and the height 640 / 100 = 6.4; the smaller is taken,
    // which makes the image 568 high.
    EXPECT_FLOAT_EQ(images[0]->getScale(), 1136.0f / 200.0f) << "wider than the frame: fits its width";

    EXPECT_EQ(childrenOf<QVPObjectText>(ui).size(), 1u) << "the loading text";

    // Showing the overlay twice adds no second image or text.
    ui->showLoadingOverlay(true);
    EXPECT_EQ(childrenOf<cocos2d::CCSprite>(ui).size(), 1u);
    EXPECT_EQ(childrenOf<QVPObjectText>(ui).size(), 1u);
    QVPScreenUi* alone = screenOf(QVPScreenUi::scene(false));
    EXPECT_TRUE(childrenOf<cocos2d::CCSprite>(alone).empty());
    EXPECT_TRUE(childrenOf<QVPObjectText>(alone).empty());
}

TEST_F(QVPScreenUiTest, EnteringAndLeavingTellTheServicesTheNodesName) {
    cocos2d::CCScene* shown = QVPScreenUi::scene(false);
    testing::internal::CaptureStderr();
    director()->replaceScene(shown);
    // The swap happens on the next frame, so each replacement needs its tick: the first brings the
    // entry, the second the exit. The name logged is the start node's, not the screen's key.
    director()->tick(0);
    director()->replaceScene(cocos2d::CCScene::create());
    director()->tick(0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, HasSubstr("[QVServices] Screen On Enter: Start Node"));
    EXPECT_THAT(log, HasSubstr("[QVServices] Screen On Exit: Start Node"));
}

}  // namespace
