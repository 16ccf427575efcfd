// 600 frames of 8 parallax layers of 30 tiles each, scrolled by their own
// pace and by the world's movement and visited headless, against the same
// 240 sprites moved by setPosition and visited. The two figures of one run
// give the ratio.
#include "player/objects/QVPObjectBackgroundLayer.h"

#include "model/QVAttributeFloat.h"
#include "model/QVAttributeSize.h"
#include "model/QVAttributeSprite.h"
#include "model/game/QVModelGeneralSettings.h"
#include "model/game/QVModelSprite.h"
#include "model/game/QVModelSpriteContainer.h"
#include "model/objects/QVModelObjectBackground.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCSpriteFrame.h"
#include "CCSpriteFrameCache.h"
#include "CCTexture2D.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kLayers = 8;
constexpr int kFrames = 600;
// A 43-point tile gives a row of 30 on the 1136-point design.
constexpr float kTileWidth = 43;
constexpr float kDt = 1.0f / 60;

// A scene under a headless 1136 x 640 view and an image of one frame.
class Scenery {
public:
    Scenery() {
        m_view.setFrameSize(1136, 640);
        m_view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
        CCDirector::sharedDirector()->setOpenGLView(&m_view);
        m_scene = CCScene::create();
        m_scene->retain();
        QVModelGeneralSettings::shared()->attribute<QVAttributeSize>("Design Size")->setValue(CCSize(1136, 640), true);
        const auto sprite = QVModelSprite::create();
        sprite->attribute<QVAttributeSize>("SourceSize")->setValue(CCSize(kTileWidth, 200), true);
        const unsigned char pixel[4] = {255, 255, 255, 255};
        auto* texture = new CCTexture2D();
        texture->initWithData(pixel, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSize(kTileWidth, 200));
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, kTileWidth, 200)), sprite->frameName());
        texture->release();
        m_image = QVModelSpriteContainer::create();
        m_image->addChild(sprite, true);
    }
    ~Scenery() {
        m_scene->release();
        QVModelGeneralSettings::destroyInstance();
        CCDirector::sharedDirector()->purgeDirector();
        CCPoolManager::sharedPoolManager()->finalize();
    }

    CCScene* scene() const { return m_scene; }

    // A sprite of the image, as a layer's tile is made.
    CCSprite* addSprite(const CCPoint& position, int z) {
        CCSprite* sprite = m_image->getSprite(1, true);
        sprite->setPosition(position);
        m_scene->addChild(sprite, z);
        sprite->release();
        return sprite;
    }

    QVPObjectBackgroundLayer* addLayer(int index) {
        const auto model = QVModelObjectBackground::create();
        model->attribute<QVAttributeSprite>("Image")->setModel(m_image, true);
        model->setPosition(CCPoint(568, 80.0f * float(index)));
        model->attribute<QVAttributeFloat>("Speed")->setValue(0.2f * float(index + 1), true);
        QVPObjectBackgroundLayer* layer = QVPObjectBackgroundLayer::create(model);
        m_scene->addChild(layer, index);
        return layer;
    }

private:
    CCEGLView m_view;
    CCScene* m_scene = nullptr;
    std::shared_ptr<QVModelSpriteContainer> m_image;
};

void BM_ParallaxLayers(benchmark::State& state) {
    Scenery scenery;
    std::vector<QVPObjectBackgroundLayer*> layers;
    for (int i = 0; i < kLayers; ++i) layers.push_back(scenery.addLayer(i));
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (QVPObjectBackgroundLayer* layer : layers) {
                layer->update(kDt);
                layer->scrollBy(3, kDt);
            }
            scenery.scene()->visit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ParallaxLayers)->Unit(benchmark::kMillisecond);

// The baseline: as many plain sprites, each moved by setPosition every frame.
void BM_SpritesMovedBySetPosition(benchmark::State& state) {
    Scenery scenery;
    std::vector<CCSprite*> sprites;
    for (int i = 0; i < kLayers; ++i)
        for (int tile = 0; tile < 30; ++tile)
            sprites.push_back(scenery.addSprite(CCPoint(float(tile) * kTileWidth, 80.0f * float(i)), i));
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            for (CCSprite* sprite : sprites) sprite->setPosition(sprite->getPosition() + CCPoint(-0.5f, 0));
            scenery.scene()->visit();
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_SpritesMovedBySetPosition)->Unit(benchmark::kMillisecond);

} // namespace
