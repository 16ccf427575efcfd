#include "play/DemoPlayer.h"

#include "DemoWorldParts.h"
#include "DemoWorldScenery.h"

#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetMirror.h"
#include "player/objects/QVPObjectAssetParticles.h"
#include "player/objects/QVPParticleEmitter.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCDrawingBackend.h"
#include "CCRenderTexture.h"
#include "CCScene.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kWorldFrames = 120;
constexpr int kTolerance = 24;

QVPScreenScene* runningWorld() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<QVPScreenScene*>(scene->getChildByTag(0)) : nullptr;
}

// The first object of the running world of that kind.
template <class Object> Object* firstOf() {
    QVPScreenScene* world = runningWorld();
    cocos2d::CCArray* children = world ? world->getWorldLayer()->getChildren() : nullptr;
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* object = dynamic_cast<Object*>(children->objectAtIndex(i))) return object;
    return nullptr;
}

cocos2d::CCPoint onScreen(const cocos2d::CCNode* object) {
    return object->getParent()->convertToWorldSpace(object->getPosition());
}

// One frame of the running scene as the window shows it, drawn once more into
// a texture of the design's size: other windows of a parallel run may cover
// the window.
class Frame {
public:
    Frame() : mPixels(std::size_t(kWidth) * kHeight * 4) {
        cocos2d::CCRenderTexture* target = cocos2d::CCRenderTexture::create(kWidth, kHeight);
        target->beginWithClear(0, 0, 0, 1);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->visit();
        cocos2d::CCDrawingBackend::current()->flush();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, mPixels.data());
        target->end();
    }

    const unsigned char* at(int x, int y) const { return &mPixels[(std::size_t(y) * kWidth + std::size_t(x)) * 4]; }
    const unsigned char* at(const cocos2d::CCPoint& point) const { return at(int(point.x), int(point.y)); }

private:
    std::vector<unsigned char> mPixels;
};

bool near(const unsigned char* pixel, int r, int g, int b) {
    return std::abs(pixel[0] - r) <= kTolerance && std::abs(pixel[1] - g) <= kTolerance &&
           std::abs(pixel[2] - b) <= kTolerance;
}

// The demo's world after 120 frames of play, with its effects.
class QVDemoEffectsPlayTest : public DemoPlayer {
protected:
    void entersTheWorld() {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
        settle();
        QVPSettingsController::shared()->setSlowDevice(false);
        for (int press = 0; press < 6 && highlightedButton() != "Play"; ++press) tapKey(SDL_SCANCODE_UP);
        ASSERT_EQ(highlightedButton(), "Play");
        tapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(runUntil([&] { return runningWorld() != nullptr; })) << shownScreen();
        for (int i = 0; i < kWorldFrames; ++i) frame();
    }

    // The ledge 60 points above the pool's top shows 60 points below it, in
    // the platform's brown times the pool's tint; the runner in front of the
    // water covers at most one side of it.
    static void thePoolReflectsTheLedge() {
        QVPObjectAssetMirror* pool = firstOf<QVPObjectAssetMirror>();
        ASSERT_NE(pool, nullptr);
        const cocos2d::CCPoint centre = onScreen(pool);
        const float y = centre.y + kPoolHeight / 2 - (kLedgeY - kGroundTop - kPoolHeight);
        const Frame frame;
        int reflected = 0;
        for (const float x : {centre.x - 80, centre.x + 80}) {
            const unsigned char* pixel = frame.at(cocos2d::CCPoint(x, y));
            reflected += near(pixel, 0xA0 * int(kPoolTint[0]) / 255, 0x60 * int(kPoolTint[1]) / 255,
                              0x30 * int(kPoolTint[2]) / 255);
        }
        EXPECT_GE(reflected, 1);
    }

    // The column above the fountain changes when its particles are hidden.
    static void particlesRiseAboveTheFountain() {
        QVPObjectAssetParticles* fountain = firstOf<QVPObjectAssetParticles>();
        ASSERT_NE(fountain, nullptr);
        ASSERT_EQ(fountain->getEmitters().size(), 2u);
        const cocos2d::CCPoint base = onScreen(fountain);
        const Frame with;
        for (const auto& emitter : fountain->getEmitters()) emitter.system->setVisible(false);
        const Frame without;
        for (const auto& emitter : fountain->getEmitters()) emitter.system->setVisible(true);
        int changed = 0;
        for (int y = int(base.y) + 10; y < int(base.y) + 150 && y < kHeight; ++y)
            for (int x = int(base.x) - 30; x <= int(base.x) + 30; ++x)
                changed += near(with.at(x, y), without.at(x, y)[0], without.at(x, y)[1], without.at(x, y)[2]) ? 0 : 1;
        EXPECT_GT(changed, 20);
    }

    // The far hills cover the view: nothing of the clear colour shows.
    static void theBackgroundHasNoGap() {
        const Frame frame;
        int gaps = 0;
        for (const int y : {2, 320, 500, 637})
            for (int x = 0; x < kWidth; ++x) gaps += near(frame.at(x, y), 0, 0, 0) ? 1 : 0;
        EXPECT_EQ(gaps, 0);
    }

    void closesTheWindow() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_TRUE(runUntil([&] { return windowClosing(); })) << "the window stays open";
    }
};

TEST_F(QVDemoEffectsPlayTest, TheWorldShowsItsReflectionParticlesAndBackgroundThenExits) {
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(entersTheWorld());
        thePoolReflectsTheLedge();
        particlesRiseAboveTheFountain();
        theBackgroundHasNoGap();
        closesTheWindow();
    });
    EXPECT_EQ(status, 0);
}

} // namespace
