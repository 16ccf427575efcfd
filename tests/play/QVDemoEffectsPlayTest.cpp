#include "play/DemoWorldPlayer.h"

#include "DemoWorldParts.h"
#include "DemoWorldScenery.h"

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
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr int kWorldFrames = 120;
constexpr int kTolerance = 24;

// The first object of that kind in the running world.
template <class Object> Object* firstOf() {
    QVPScreenScene* world = DemoWorldPlayer::runningWorld();
    return world ? DemoWorldPlayer::firstBelow<Object>(world->getWorldLayer()) : nullptr;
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

// How many pixels of the area around the centre change when the nodes are hidden.
int pixelsShownBy(const std::vector<cocos2d::CCNode*>& nodes, const cocos2d::CCPoint& centre, int halfWidth,
                  int below, int above) {
    const Frame with;
    for (cocos2d::CCNode* node : nodes) node->setVisible(false);
    const Frame without;
    for (cocos2d::CCNode* node : nodes) node->setVisible(true);
    int changed = 0;
    for (int y = std::max(0, int(centre.y) - below); y < std::min(kHeight, int(centre.y) + above); ++y)
        for (int x = std::max(0, int(centre.x) - halfWidth); x <= std::min(kWidth - 1, int(centre.x) + halfWidth); ++x)
            changed += near(with.at(x, y), without.at(x, y)[0], without.at(x, y)[1], without.at(x, y)[2]) ? 0 : 1;
    return changed;
}

// The demo's world after 120 frames of play: the pool, the fountain and the
// parallax background (the lights, the flag and the trail have a test of their own).
class QVDemoEffectsPlayTest : public DemoWorldPlayer {
protected:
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
        std::vector<cocos2d::CCNode*> systems;
        for (const auto& emitter : fountain->getEmitters()) systems.push_back(emitter.system);
        EXPECT_GT(pixelsShownBy(systems, onScreen(fountain), 30, -10, 150), 20);
    }

    // The far hills cover the view: nothing of the clear colour shows.
    static void theBackgroundHasNoGap() {
        const Frame frame;
        int gaps = 0;
        for (const int y : {2, 320, 500, 637})
            for (int x = 0; x < kWidth; ++x) gaps += near(frame.at(x, y), 0, 0, 0) ? 1 : 0;
        EXPECT_EQ(gaps, 0);
    }

};

TEST_F(QVDemoEffectsPlayTest, TheWorldShowsItsReflectionParticlesAndBackgroundThenExits) {
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(entersTheWorld(kWorldFrames));
        thePoolReflectsTheLedge();
        particlesRiseAboveTheFountain();
        theBackgroundHasNoGap();
        closesTheWindow();
    });
    EXPECT_EQ(status, 0);
}

} // namespace
