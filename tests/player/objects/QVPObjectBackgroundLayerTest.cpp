/*
 * Tests the scrolling background layer in two settings: alone, created straight from a model, and
 * in a running world, where the scene creates the layers from the models added to it. The tests
 * build a model, set the attributes under test before the layer is created, and then read the row
 * of tiles back through the offsets of the scroll node. Most expected numbers come from one
 * geometry: tiles 100 points wide that step by 99, in a design 1136 points wide. A layer at (300,
 * 200) then has 15 tiles and repeats after 15 x 99 = 1485 points.
 */
#include "ObjectFixture.h"

#include "player/QVPInputController.h"
#include "player/objects/CCParallaxScrollNode.h"
#include "player/objects/CCParallaxScrollOffset.h"
#include "player/objects/QVPObjectBackgroundLayer.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/model/ModelTest.h"
#include "support/world/EffectMedia.h"
#include "support/world/WorldHarness.h"

#include "model/QVAttributeBool.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributeInt.h"
#include "model/QVAttributePoint.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectBackground.h"

#include "CCArray.h"
#include "CCSprite.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cocos2d;

namespace {

// A null image leaves the "Image" attribute unset, which is how the tests get a layer without
// tiles. Attributes beyond these three are set by each test on the returned model, before a layer
// is made from it.
std::shared_ptr<QVModelObjectBackground> backgroundModel(const std::shared_ptr<QVModelSpriteContainer>& image,
                                                         const CCPoint& position, float speed = 1) {
    const auto model = QVModelObjectBackground::create();
    if (image) model->attribute<QVAttributeSprite>("Image")->setModel(image, true);
    model->setPosition(position);
    model->attribute<QVAttributeFloat>("Speed")->setValue(speed, true);
    return model;
}

// The tiles of the layer in the order added.
std::vector<CCNode*> tilesOf(const QVPObjectBackgroundLayer& layer) {
    std::vector<CCNode*> tiles;
    CCArray* offsets = layer.getScrollNode()->getOffsets();
    // The offsets are read instead of the node's children because the offsets carry the scrolling
    // data, so index i here is also the index of the tile's offset.
    for (unsigned i = 0; i < offsets->count(); ++i)
        tiles.push_back(static_cast<CCParallaxScrollOffset*>(offsets->objectAtIndex(i))->getChild());
    return tiles;
}

// Layers of 100 x 40 tiles on a 1136 x 640 design.
class QVPObjectBackgroundLayerTest : public ObjectFixture {
protected:
    QVPObjectBackgroundLayerTest() {
        // The general settings are a shared instance, so the design size set here is seen by every
        // layer the test makes. The destructor destroys the instance to keep the size from
        // reaching later tests.
        QVModelGeneralSettings::shared()->attribute<QVAttributeSize>("Design Size")->setValue(CCSize(1136, 640), true);
    }
    ~QVPObjectBackgroundLayerTest() override { QVModelGeneralSettings::destroyInstance(); }

    QVPObjectBackgroundLayer* layer(const CCPoint& position = CCPoint(300, 200), float speed = 1) {
        return QVPObjectBackgroundLayer::create(backgroundModel(tile, position, speed));
    }

    // Must stay declared before the tile, whose initializer calls it: members are initialized in
    // the order of declaration.
    EffectMedia media;
    std::shared_ptr<QVModelSpriteContainer> tile = media.image(CCSize(100, 40));
};

// The distance is measured from the layer's position along its line, -1 meaning left and 1 right.
// Unturned at x = 300 that gives 300 and 1136 - 300 = 836. Turned by 90 degrees the line is
// vertical and its right end points down, so from y = 200 the right distance is 200 and the left
// one 640 - 200 = 440. At y = 2000 the unturned line misses the design area, and both distances
// are 0.
TEST_F(QVPObjectBackgroundLayerTest, TheEdgeDistanceRunsAlongTheTurnedLineToTheDesignArea) {
    const struct {
        CCPoint position;
        float rotation;
        float left, right;
    } rows[] = {
        {CCPoint(300, 200), 0, 300, 836},
        {CCPoint(300, 200), 90, 440, 200},
        {CCPoint(300, 2000), 0, 0, 0},
    };
    for (const auto& row : rows) {
        const auto model = backgroundModel(nullptr, row.position);
        model->attribute<QVAttributeFloat>("Rotation")->setValue(row.rotation, true);
        QVPObjectBackgroundLayer* made = QVPObjectBackgroundLayer::create(model);
        EXPECT_NEAR(made->screenEdgeDistance(-1), row.left, 1e-3) << row.rotation;
        EXPECT_NEAR(made->screenEdgeDistance(1), row.right, 1e-3) << row.rotation;
    }
}

TEST_F(QVPObjectBackgroundLayerTest, TheRowCoversTheScreenFromBeyondItsLeftEdge) {
    QVPObjectBackgroundLayer* made = layer();
    // Row length 3 x 100 + 300 + 836; tiles overlap by a point.
    EXPECT_EQ(made->getTypeFlags(), QVPObject::kTypeBackground);
    // The layer starts one tile width beyond the left edge: 300 - 300 - 100 = -100. Its y stays
    // that of the model.
    EXPECT_EQ(made->getPosition(), CCPoint(-100, 200));
    EXPECT_EQ(made->getStartPosition(), CCPoint(-100, 200));
    EXPECT_EQ(made->getScrollNode()->getParent(), made);
    EXPECT_EQ(made->getScrollNode()->getRange(), CCSize(1436, 0));
    const std::vector<CCNode*> tiles = tilesOf(*made);
    // Tiles are added while their left side lies inside the row: the 15th starts at 14 x 99 =
    // 1386, below 1436, and a 16th would start at 1485.
    ASSERT_EQ(tiles.size(), 15u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Tiles are anchored at their centre, so the first one stands at half its width, 50, and
        // the others follow in steps of 99.
        EXPECT_EQ(tiles[i]->getPosition(), CCPoint(50 + 99 * float(i), 0)) << i;
        EXPECT_EQ(tiles[i]->getParent(), made->getScrollNode());
        EXPECT_EQ(tiles[i]->getAnchorPoint(), CCPoint(0.5f, 0.5f));
    }
    auto* offset = static_cast<CCParallaxScrollOffset*>(made->getScrollNode()->getOffsets()->objectAtIndex(0));
    // The wrap distance is 15 x 99 = 1485, the length the tiles really fill, not the range of
    // 1436. A jump by the range would break the even spacing of 99 points.
    EXPECT_EQ(offset->getScrollOffset(), CCPoint(1485, 600));
    EXPECT_EQ(offset->getRatio(), CCPoint(1, 0));
}

// Checks both ways a tile moves, by update and by scrollBy, and then the wrap. A positive speed
// moves tiles to the left and a negative one to the right; at speed 0 neither call moves them.
TEST_F(QVPObjectBackgroundLayerTest, TilesMoveByTheirSpeedAndWrapAroundTheRow) {
    const struct {
        float speed;
        float perUpdate;
    } rows[] = {{0, 0}, {2, -2}, {-1, 1}};
    for (const auto& row : rows) {
        QVPObjectBackgroundLayer* made = layer(CCPoint(300, 200), row.speed);
        CCNode* first = tilesOf(*made).front();
        const CCPoint before = first->getPosition();
        made->update(1);
        EXPECT_EQ(first->getPosition(), before + CCPoint(row.perUpdate, 0)) << row.speed;
        // By world movement: amount x 32 x dt x "Speed" to the left.
        made->scrollBy(0.5f, 0.5f);
        // Half a unit of movement over half a second is 0.5 x 32 x 0.5 = 8 points, times the
        // speed: 16 to the left for speed 2, 8 to the right for speed -1. It adds to the step
        // already made by update.
        EXPECT_FLOAT_EQ(first->getPositionX(), before.x + row.perUpdate - 8 * row.speed) << row.speed;
    }
    QVPObjectBackgroundLayer* backwards = layer(CCPoint(300, 200), -1);
    CCNode* last = tilesOf(*backwards).back();
    // 1436 is the row's end: one more point beyond it and the tile jumps back by the row.
    backwards->scrollBy((1436 - last->getPositionX() + 1) / 16, 0.5f);
    EXPECT_FLOAT_EQ(last->getPositionX(), 1437 - 1485);
}

TEST_F(QVPObjectBackgroundLayerTest, AFixedRotationKeepsTheTilesUpright) {
    for (const bool fixed : {false, true}) {
        const auto model = backgroundModel(tile, CCPoint(300, 200));
        model->attribute<QVAttributeFloat>("Rotation")->setValue(30, true);
        model->attribute<QVAttributeBool>("Fixed Rotation")->setValue(fixed, true);
        QVPObjectBackgroundLayer* made = QVPObjectBackgroundLayer::create(model);
        EXPECT_EQ(made->getRotation(), 30);
        // The layer itself is turned by 30 in both cases. A fixed rotation turns each tile by -30
        // within it, so the two cancel and the image stands upright along a slanted row.
        for (CCNode* tile : tilesOf(*made)) EXPECT_EQ(tile->getRotation(), fixed ? -30 : 0);
    }
}

TEST_F(QVPObjectBackgroundLayerTest, RestartGoesBackToTheStartAndLeavesTheTiles) {
    QVPObjectBackgroundLayer* made = layer();
    // Moves the tiles by 5 x 32 x 0.1 = 16 points, so that a restart which also reset them would
    // be noticed.
    made->scrollBy(5, 0.1f);
    const CCPoint scrolled = tilesOf(*made).front()->getPosition();
    made->setPosition(CCPoint(900, 900));
    made->restart();
    EXPECT_EQ(made->getPosition(), CCPoint(-100, 200));
    EXPECT_EQ(tilesOf(*made).front()->getPosition(), scrolled);
}

// The scroll node exists even without an image, but it is not added to the layer, and the layer
// stays at the origin instead of taking the model's position. Updating and scrolling must still
// work on the empty row.
TEST_F(QVPObjectBackgroundLayerTest, WithoutAnImageTheLayerStaysEmpty) {
    QVPObjectBackgroundLayer* made = QVPObjectBackgroundLayer::create(backgroundModel(nullptr, CCPoint(300, 200)));
    EXPECT_EQ(made->getChildrenCount(), 0u);
    EXPECT_EQ(made->getScrollNode()->getChildrenCount(), 0u);
    made->update(1);
    made->scrollBy(10, 1);
    EXPECT_EQ(made->getPosition(), CCPointZero);
}

// Each row has a step or size with which filling up to the row's end might go on without limit.
// Creation must still return, with a single tile or with kMaxTiles at most.
TEST_F(QVPObjectBackgroundLayerTest, RowsThatWouldNeverEndStop) {
    const auto thin = media.image(CCSize(1, 40));
    thin->frames().front()->attribute<QVAttributeSize>("SourceSize")->setValue(CCSize(0.01f, 40), true);
    const auto backwards = backgroundModel(tile, CCPoint(300, 200));
    backwards->attribute<QVAttributeFloat>("Tiling Offset")->setValue(-1e6f, true);
    const auto far = backgroundModel(tile, CCPoint(300, 200));
    far->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(std::numeric_limits<float>::infinity(), 1), true);
    const struct {
        const char* name;
        std::shared_ptr<QVModelObjectBackground> model;
        std::size_t tiles;
    } rows[] = {
        {"tiling offset -1e6", backwards, 1},
        {"a tile of 0.01 points", backgroundModel(thin, CCPoint(300, 200)), QVPObjectBackgroundLayer::kMaxTiles},
        {"an endless scale", far, 1},
    };
    for (const auto& row : rows) {
        // Keeps whatever creation logs out of the test output. The capture has to be ended in each
        // round, as googletest allows only one at a time.
        testing::internal::CaptureStderr();
        QVPObjectBackgroundLayer* made = QVPObjectBackgroundLayer::create(row.model);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(tilesOf(*made).size(), row.tiles) << row.name;
    }
}

TEST_F(QVPObjectBackgroundLayerTest, OpacityIsClampedToAByte) {
    const struct {
        float opacity;
        unsigned char shown;
    } rows[] = {{0.5f, 127}, {2, 255}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& row : rows) {
        const auto model = backgroundModel(tile, CCPoint(300, 200));
        model->attribute<QVAttributeFloat>("Opacity")->setValue(row.opacity, true);
        QVPObjectBackgroundLayer* made = QVPObjectBackgroundLayer::create(model);
        EXPECT_EQ(static_cast<CCSprite*>(tilesOf(*made).front())->getOpacity(), row.shown) << row.opacity;
    }
}

// Background layers of a world without gravity, with a character the test moves.
class QVPObjectBackgroundLayerWorldTest : public ModelTest {
protected:
    QVPObjectBackgroundLayerWorldTest() {
        // With no minimum speed and no gravity, the character is meant to move only when a test
        // places it elsewhere.
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
        harness.worldModel()->attribute<QVAttributePoint>("Gravity")->setValue(CCPointZero, true);
        // The section is already there: member initializers run before the constructor's body.
        harness.addCharacter(start, CCPoint(300, 240));
    }

    // Call this before entering the world, because the scene creates its layers from the models on
    // entering.
    std::shared_ptr<QVModelObjectBackground> addBackground(float speed, int zDepth) {
        const auto model = backgroundModel(tile, CCPoint(300, 200), speed);
        model->attribute<QVAttributeInt>("Z Depth")->setValue(zDepth, true);
        harness.worldModel()->addChild(model, true);
        return model;
    }

    QVPObjectBackgroundLayer* layerAt(unsigned index) const {
        return static_cast<QVPObjectBackgroundLayer*>(harness.world()->getBackgroundLayers()->objectAtIndex(index));
    }

    EffectMedia media;
    std::shared_ptr<QVModelSpriteContainer> tile = media.image(CCSize(100, 40));
    // Declared before the section, which is added through it.
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 4000);
};

TEST_F(QVPObjectBackgroundLayerWorldTest, TheSceneMakesItsShownBackgroundsInOrder) {
    const auto flat = addBackground(1, -5);
    flat->attribute<QVAttributePoint>("Scale")->setValue(CCPoint(0, 2), true);
    addBackground(2, -3)->attribute<QVAttributeBool>("Hidden")->setValue(true, true);
    addBackground(3, -1);
    // Of the three models the hidden one gets no layer, so index 1 is the layer of the third
    // model, at depth -1.
    ASSERT_TRUE(harness.enter());
    ASSERT_EQ(harness.world()->getBackgroundLayers()->count(), 2u);
    EXPECT_EQ(layerAt(0)->getModel(), flat);
    // A horizontal scale of 0 is raised to 0.1, which leaves the tiles a width to step by; the
    // vertical 2 is kept.
    EXPECT_EQ(flat->getScale(0, 0), CCPoint(0.1f, 2));
    EXPECT_EQ(tilesOf(*layerAt(0)).front()->getScaleX(), 0.1f);
    EXPECT_EQ(layerAt(0)->getZOrder(), -5);
    EXPECT_EQ(layerAt(1)->getZOrder(), -1);
    EXPECT_EQ(layerAt(1)->getParent(), harness.camera());
}

TEST_F(QVPObjectBackgroundLayerWorldTest, TheStepScrollsEachLayerByTheWorldsMovement) {
    addBackground(0.5f, -1);
    ASSERT_TRUE(harness.enter());
    // One step runs before the positions are read, so that the differences below come from moving
    // the character alone.
    harness.tick();
    QVPObjectBackgroundLayer* made = layerAt(0);
    CCNode* first = tilesOf(*made).front();
    const CCPoint tileBefore = first->getPosition(), layerBefore = made->getPosition();
    harness.world()->getInputController()->setCharactersPosition(CCPoint(1500, 240));
    harness.tick();
    const CCPoint moved = harness.camera()->getMoveDelta();
    ASSERT_NE(moved, CCPointZero);
    // The layer follows the camera by its full movement, which keeps it in place on the screen;
    // the scrolling shows only in the tiles.
    EXPECT_EQ(made->getPosition(), layerBefore + moved);
    // Both axes add to the horizontal scroll, so a vertical camera movement shifts the tiles too.
    // The factors are 32, the frame time of 1/60 s and the layer's speed of 0.5.
    const float expected = tileBefore.x - (moved.x + moved.y) * 32 * (1.0f / 60) * 0.5f;
    // The tile may also have wrapped by the row's length.
    const float wraps = (first->getPositionX() - expected) / 1485;
    // The difference must be a whole number of rows. The tolerance is a fraction of a row: 1e-4 x
    // 1485 is about 0.15 points.
    EXPECT_NEAR(wraps, std::round(wraps), 1e-4) << first->getPositionX() << " vs " << expected;
    // A reset puts the layers back and keeps them.
    ASSERT_TRUE(harness.enter());
    EXPECT_EQ(harness.world()->getBackgroundLayers()->count(), 1u);
    EXPECT_EQ(layerAt(0)->getParent(), harness.camera());
}

} // namespace
