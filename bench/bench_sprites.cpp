// Frames per second drawing many sprites from one atlas into the desktop
// window, with the batching of consecutive quads and without it. Needs an X
// display, which `make bench` provides (software rendering under Xvfb, so the
// figures only compare with each other).
#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCPoolManager.h"
#include "CCScene.h"
#include "CCSprite.h"
#include "CCTexture2D.h"
#include "desktop/GlDrawingBackend.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kAtlasSide = 64;
constexpr int kFrameSide = 16;

// A 64 × 64 atlas of sixteen 16 × 16 frames, each of its own colour.
CCTexture2D* atlas() {
    std::vector<unsigned char> pixels(kAtlasSide * kAtlasSide * 4);
    for (int y = 0; y < kAtlasSide; ++y)
        for (int x = 0; x < kAtlasSide; ++x) {
            unsigned char* pixel = &pixels[(y * kAtlasSide + x) * 4];
            const int frame = y / kFrameSide * 4 + x / kFrameSide;
            pixel[0] = static_cast<unsigned char>(frame * 16);
            pixel[1] = static_cast<unsigned char>(255 - frame * 16);
            pixel[2] = 128;
            pixel[3] = 255;
        }
    auto* texture = new CCTexture2D();
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, kAtlasSide, kAtlasSide,
                          CCSize(kAtlasSide, kAtlasSide));
    texture->autorelease();
    return texture;
}

// SDL's video stays open across the runs: each run opens a window of its own.
bool startVideo() {
    setenv("SDL_VIDEODRIVER", "x11", 0);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

void drawSprites(benchmark::State& state, bool batching) {
    static const bool video = startVideo();
    CCEGLView view;
    view.setFrameSize(1136, 640);
    if (!video || !view.openWindow()) {
        state.SkipWithError("no X display: run through scripts/with-display");
        return;
    }
    view.setDesignResolutionSize(1136, 640, kResolutionNoBorder);
    view.getDrawingBackend()->setBatching(batching);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(&view);
    CCScene* scene = CCScene::create();
    CCTexture2D* texture = atlas();
    std::srand(7);
    for (int i = 0; i < state.range(0); ++i) {
        const int frame = i % 16;
        CCSprite* sprite = CCSprite::createWithTexture(
            texture, CCRect(frame % 4 * kFrameSide, frame / 4 * kFrameSide, kFrameSide, kFrameSide));
        sprite->setPosition(CCPoint(std::rand() % 1136, std::rand() % 640));
        sprite->setRotation(float(std::rand() % 360));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    for (auto _ : state) {
        director->tick(1.0f / 60);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = double(g_uNumberOfDraws);
    director->purgeDirector();
    CCPoolManager::sharedPoolManager()->finalize();
}

void BM_SpritesBatched(benchmark::State& state) {
    drawSprites(state, true);
}
void BM_SpritesOneByOne(benchmark::State& state) {
    drawSprites(state, false);
}

BENCHMARK(BM_SpritesBatched)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpritesOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
