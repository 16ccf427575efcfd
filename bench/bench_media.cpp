// Cost of the media layer's per-frame work: laying out label texts in a
// bitmap font, and advancing particle emitters the way the particles object
// does (owner-driven updates at 60 frames per second).
#include "CCBMFontConfiguration.h"
#include "CCBMFontLayout.h"
#include "CCDirector.h"
#include "CCParticleSystemQuad.h"
#include "CCPoolManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Printable ASCII glyphs of 8×12 pixels advancing 9, with line height 14.
CCBMFontConfiguration asciiFont() {
    std::string text =
        "common lineHeight=14 base=11 scaleW=256 scaleH=256 pages=1\npage id=0 file=\"font.png\"\n";
    // The font is made as text for the parser, so the benchmark needs no font file. Each glyph has
    // a cell of 16 by 16: character 65 sits at x = 16, y = 64.
    for (int c = 32; c < 127; ++c)
        text += "char id=" + std::to_string(c) + " x=" + std::to_string(c % 16 * 16) +
                " y=" + std::to_string(c / 16 * 16) +
                " width=8 height=12 xoffset=0 yoffset=1 xadvance=9 page=0\n";
    CCBMFontConfiguration font;
    font.parse(text, "bench.fnt");
    return font;
}

std::vector<std::string> labelTexts(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string text = "Score " + std::to_string(i * 7919) + " of the quick brown fox jumps";
        // Brings each text to exactly 40 characters: i = 0 makes 36 and gains four spaces, while i
        // = 999 has a seven-digit number, makes 42 and loses its last two letters.
        text.resize(40, ' ');
        texts.push_back(text);
    }
    return texts;
}

void BM_LabelLayout1000x40(benchmark::State& state) {
    const CCBMFontConfiguration font = asciiFont();
    const std::vector<std::string> texts = labelTexts(1000);
    CCBMFontLayout::Options options;
    // At an advance of 9 a text of 40 characters runs to 360 pixels, three times the width of 120
    // in the second run.
    options.width = static_cast<float>(state.range(0));
    options.alignment = kCCTextAlignmentCenter;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            CCBMFontLayout layout(font, options);
            layout.layout(text);
            benchmark::DoNotOptimize(layout.getGlyphs().data());
        }
    }
}
BENCHMARK(BM_LabelLayout1000x40)->Arg(-1)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_Particles10x500For600Frames(benchmark::State& state) {
    std::vector<CCParticleSystemQuad*> emitters;
    for (int i = 0; i < 10; ++i) {
        CCParticleSystemQuad* emitter = CCParticleSystemQuad::createWithTotalParticles(500);
        // Takes the emitter off the scheduler, so that it advances through the explicit update
        // calls below.
        emitter->unscheduleUpdate();
        // 250 particles a second living about 2 seconds keep near 500 alive, which is the
        // emitter's capacity.
        emitter->setEmissionRate(250);
        emitter->setLife(2);
        emitter->setLifeVar(0.5f);
        emitter->setSpeed(60);
        emitter->setSpeedVar(20);
        emitter->setAngleVar(180);
        emitter->setGravity(CCPoint(0, -30));
        emitter->setRadialAccel(5);
        emitter->setStartSize(8);
        emitter->setEndSize(2);
        emitter->setStartSpinVar(90);
        emitter->setStartColor(ccc4f(1, 0.5f, 0.2f, 1));
        emitter->setEndColor(ccc4f(0.2f, 0.2f, 1, 0));
        emitter->retain();
        emitters.push_back(emitter);
    }
    // The emitters were retained above, so emptying the pool leaves them alive until the release
    // at the end.
    CCPoolManager::sharedPoolManager()->finalize();
    for (auto _ : state) {
        // Every iteration restarts the emitters and then runs 600 frames, ten seconds at 60 frames
        // a second, so the build-up to full capacity is timed as well.
        for (CCParticleSystemQuad* emitter : emitters)
            emitter->resetSystem();
        for (int frame = 0; frame < 600; ++frame)
            for (CCParticleSystemQuad* emitter : emitters)
                emitter->update(1.0f / 60);
        benchmark::DoNotOptimize(emitters.front()->getParticleCount());
    }
    for (CCParticleSystemQuad* emitter : emitters)
        emitter->release();
}
BENCHMARK(BM_Particles10x500For600Frames)->Unit(benchmark::kMillisecond);

} // namespace
