/*
 * Builds sprites from atlas frames, an image file and raw pixels, then reads back their quads,
 * sizes, colours and blend functions without looking at drawn output. The fixture writes one small
 * atlas, loads it into the shared frame cache and starts a scene, so sprites can be made by frame
 * name as soon as a test begins. Animation tests add a sprite to that running scene and advance
 * the director by fixed ticks. The expected numbers follow from the atlas layout described at the
 * fixture.
 */
#include "CCSprite.h"
#include "CCAnimate.h"
#include "CCAnimation.h"
#include "CCRepeat.h"
#include "CCRepeatForever.h"
#include "CCScene.h"
#include "CCSpriteFrame.h"
#include "CCTexture2D.h"
#include "MediaFolder.h"
#include "SceneGraphTest.h"

#include <vector>

using namespace cocos2d;

namespace {

constexpr int kFrameAnimationTag = 76;

// An atlas of 64×32 pixels with frames F0, F1, F2 (untrimmed 10×10 at x = 0,
// 10, 20), T (a 6×4 rectangle trimmed from 10×10, offset (1, 2)) and R
// (rotated 8×4).
class CCSpriteTest : public SceneGraphTest {
protected:
    // The order matters: the PNG and plist must be on disk before the cache loads them, and the
    // frames must be cached before a test asks for one. The scene is started here so that director
    // ticks reach the actions of sprites added to it.
    void SetUp() override {
        SceneGraphTest::SetUp();
        std::string frames;
        for (int i = 0; i < 3; ++i)
            frames += frame("F" + std::to_string(i), "{{" + std::to_string(i * 10) + ",0},{10,10}}", "{0,0}",
                            false, "{10,10}");
        frames += frame("T", "{{30,0},{6,4}}", "{1,2}", false, "{10,10}");
        frames += frame("R", "{{40,0},{8,4}}", "{0,0}", true, "{8,4}");
        m_folder.writePng("data/atlases/atlas_ID1.png", 64, 32, ccc4(255, 255, 255, 255));
        m_folder.writeAtlas("data/atlases/atlas_ID1.plist", 2, frames);
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("data/atlases/atlas_ID1.plist");
        director()->runWithScene(m_scene);
    }

    // Writes one format 2 entry. For a rotated frame the rectangle gives the upright size: R is
    // 8×4 here but covers 4×8 pixels of the atlas.
    static std::string frame(const std::string& name, const std::string& rect, const std::string& offset,
                             bool rotated, const std::string& sourceSize) {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + sourceSize +
               "</string></dict>";
    }

    // Hands out the cache's own frame rather than a copy, so tests compare against it and leave it
    // unedited.
    static CCSpriteFrame* cached(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }

    // Which of F0..F2 the sprite shows after each tick of 0.125 s.
    std::vector<int> framesOver(CCSprite* sprite, int ticks) {
        // The tick comes before the look, so the first entry is the state after one tick, not the
        // starting state. An entry of -1 means that none of the three frames was showing.
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            // The step equals the animation's delay per frame, and 0.125 is a power of two, so
            // adding it up in floats gives no rounding error at the frame boundaries.
            director()->tick(0.125f);
            int index = -1;
            for (int f = 0; f < 3; ++f)
                if (sprite->isFrameDisplayed(cached(("F" + std::to_string(f)).c_str()))) index = f;
            shown.push_back(index);
        }
        return shown;
    }

    // Runs F0, F1, F2 at 0.125 s each, 0.375 s for one pass, either once or without end.
    CCSprite* animatedSprite(bool forever) {
        CCSprite* sprite = CCSprite::createWithSpriteFrameName("F0");
        CCAnimation* animation = CCAnimation::create();
        for (const char* name : {"F0", "F1", "F2"})
            animation->addSpriteFrame(cached(name));
        animation->setDelayPerUnit(0.125f);
        CCAnimate* animate = CCAnimate::create(animation);
        // The casts give both branches one pointer type; the two repeat classes have no implicit
        // conversion to each other.
        CCAction* wrapper = forever ? static_cast<CCAction*>(CCRepeatForever::create(animate))
                                    : static_cast<CCAction*>(CCRepeat::create(animate, 1));
        // The tag goes on the wrapper because that is the action the sprite runs and the one
        // getActionByTag can find; the inner animate is only stepped by it.
        wrapper->setTag(kFrameAnimationTag);
        sprite->runAction(wrapper);
        m_scene->addChild(sprite);
        return sprite;
    }

    MediaFolder m_folder;
    CCScene* m_scene = CCScene::create();
};

// Compares two opposite corners in the sprite's own space, bottom left first. The other two
// corners are not looked at.
void expectCorners(const ccV3F_C4B_T2F_Quad& quad, float x1, float y1, float x2, float y2) {
    EXPECT_EQ(quad.bl.vertices.x, x1);
    EXPECT_EQ(quad.bl.vertices.y, y1);
    EXPECT_EQ(quad.tr.vertices.x, x2);
    EXPECT_EQ(quad.tr.vertices.y, y2);
}

} // namespace

TEST_F(CCSpriteTest, SpriteOfAFrameHasTheFramesOriginalSizeAndShowsItsRectangle) {
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("T");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), CCSize(10, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    // The trimmed 6×4 rectangle is centred in 10×10 and then moved by the offset (1, 2). Left is
    // (10 - 6) / 2 + 1 = 3 and bottom is (10 - 4) / 2 + 2 = 5, so the far corner is (9, 9).
    expectCorners(sprite->getQuad(), 3, 5, 9, 9);
    EXPECT_EQ(sprite->getQuad().bl.texCoords.u, 30.0f / 64);
    // Texture v runs downwards from the top of the atlas, so the sprite's bottom edge takes the
    // larger value: row 4 of 32, against row 0 for the top.
    EXPECT_EQ(sprite->getQuad().bl.texCoords.v, 4.0f / 32);
    EXPECT_EQ(sprite->getQuad().tr.texCoords.u, 36.0f / 64);
    EXPECT_EQ(sprite->getQuad().tr.texCoords.v, 0.0f);

    CCSprite* rotated = CCSprite::createWithSpriteFrameName("R");
    ASSERT_NE(rotated, nullptr);
    EXPECT_EQ(rotated->getContentSize(), CCSize(8, 4));
    EXPECT_EQ(rotated->getQuad().bl.texCoords.u, 40.0f / 64)
        << "the sprite's bottom left is the atlas's top left";
    EXPECT_EQ(rotated->getQuad().bl.texCoords.v, 0.0f);
    // The rotated frame spans its height across and its width down the atlas: 40 + 4 = 44 in u and
    // 0 + 8 = 8 in v.
    EXPECT_EQ(rotated->getQuad().tr.texCoords.u, 44.0f / 64);
    EXPECT_EQ(rotated->getQuad().tr.texCoords.v, 8.0f / 32);
}

TEST_F(CCSpriteTest, MissingFramesAndImagesGiveNull) {
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("QVModelSprite_ID404"), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);
    // The same call succeeds once the file exists, so the earlier failure must not be remembered.
    EXPECT_EQ(CCSprite::create("Default.png"), nullptr);
    m_folder.writePng("Default.png", 12, 7, ccc4(0, 0, 255, 255));
    CCSprite* loading = CCSprite::create("Default.png");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getContentSize(), CCSize(12, 7));
}

TEST_F(CCSpriteTest, AnEditedDisplayFrameChangesOnlyTheSpriteItIsShownOn) {
    CCSprite* bar = CCSprite::createWithSpriteFrameName("F1");
    CCSprite* other = CCSprite::createWithSpriteFrameName("F1");
    // Shrinks F1 to its left quarter, as for a progress bar. The rectangle becomes 2.5 wide and
    // the offset 0.75 × -10 × 0.5 = -3.75. Centring alone would put the left edge at (10 - 2.5) /
    // 2 = 3.75, so the offset brings it back to 0 and the right edge to 2.5.
    const float width = bar->getContentSize().width, share = 0.25f;
    CCSpriteFrame* frame = bar->displayFrame();
    frame->setRect(CCRect(frame->getRect().origin, CCSize(width * share, bar->getContentSize().height)));
    frame->setOffset(CCPoint((1 - share) * -width * 0.5f, 0));
    // The edits touch a separate frame, so the sprite's quad changes only when that frame is set
    // again.
    bar->setDisplayFrame(frame);

    expectCorners(bar->getQuad(), 0, 0, 2.5f, 10);
    EXPECT_EQ(bar->getContentSize(), CCSize(10, 10));
    // The cached frame and the other sprite must keep their full width, or one bar's change would
    // show wherever F1 is used.
    EXPECT_EQ(cached("F1")->getRect(), CCRect(10, 0, 10, 10));
    EXPECT_EQ(cached("F1")->getOffset(), CCPointZero);
    expectCorners(other->getQuad(), 0, 0, 10, 10);
    EXPECT_NE(bar->displayFrame(), bar->displayFrame()) << "every call gives a new frame";
}

TEST_F(CCSpriteTest, SolidColourSpriteStretchesItsOnePixelOverTheRectangle) {
    const unsigned char opaqueBlack[4] = {0, 0, 0, 255};
    auto* texture = new CCTexture2D();
    // The texture holds one pixel but reports a content size of 300×200.
    ASSERT_TRUE(texture->initWithData(opaqueBlack, kCCTexture2DPixelFormat_RGB5A1, 1, 1, CCSize(300, 200)));
    CCSprite* sprite = CCSprite::create();
    sprite->setTexture(texture);
    // Gives up the reference from new. The sprite must hold its own by now, since the texture is
    // read through it below.
    texture->release();
    sprite->setTextureRect(CCRect(0, 0, 300, 200));

    EXPECT_EQ(sprite->getContentSize(), CCSize(300, 200));
    expectCorners(sprite->getQuad(), 0, 0, 300, 200);
    // Coordinates are divided by the pixel size, not the content size: 300 / 1 = 300.
    EXPECT_EQ(sprite->getQuad().tr.texCoords.u, 300.0f) << "past the pixel: clamped to its edge when drawn";
    EXPECT_EQ(sprite->getTexture()->getTexParameters().wrapS, CC_GL_CLAMP_TO_EDGE);
    EXPECT_EQ(sprite->getQuad().bl.colors, ccc4(255, 255, 255, 255));
    // All four bytes come back unchanged, although the format code passed in normally means 16
    // bits per pixel.
    EXPECT_EQ(sprite->getTexture()->getPixels(), std::vector<unsigned char>(opaqueBlack, opaqueBlack + 4));
    EXPECT_EQ(sprite->getBlendFunc().src, CC_GL_SRC_ALPHA) << "raw bytes are not premultiplied";
}

TEST_F(CCSpriteTest, ColourAndOpacityReachTheQuadPremultipliedForImageTextures) {
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("F0");
    EXPECT_EQ(sprite->getBlendFunc().src, CC_GL_ONE);
    sprite->setOpacity(128);
    // With GL_ONE as source factor, blending does not scale the colour by alpha, so opacity has to
    // be multiplied into the vertex colour: 255 × 128 / 255 = 128 in each channel. Red then keeps
    // 128 in its own channel alone.
    EXPECT_EQ(sprite->getQuad().tl.colors, ccc4(128, 128, 128, 128));
    sprite->setColor(ccRED);
    EXPECT_EQ(sprite->getQuad().br.colors, ccc4(128, 0, 0, 128));
    EXPECT_EQ(sprite->getOpacity(), 128);
}

TEST_F(CCSpriteTest, FrameAnimationWithTag76ChangesTheDisplayFrame) {
    CCSprite* once = animatedSprite(false);
    // An action's first tick counts as time zero, so the four looks fall at 0, 0.125, 0.25 and
    // 0.375 s. The last one is the end of the run, where F2 stays on and the action is removed.
    EXPECT_EQ(framesOver(once, 4), (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ(once->getActionByTag(kFrameAnimationTag), nullptr) << "a single run ends on its last frame";

    CCSprite* forever = animatedSprite(true);
    // The fourth look, at 0.375 s, is already the start of the second pass and shows F0 again.
    EXPECT_EQ(framesOver(forever, 5), (std::vector<int>{0, 1, 2, 0, 1}));
    ASSERT_NE(forever->getActionByTag(kFrameAnimationTag), nullptr);
    EXPECT_EQ(forever->getContentSize(), CCSize(10, 10));
}
