#include "play/DemoWorldPlayer.h"

#include "player/QVPSettingsController.h"
#include "player/objects/QVPObjectAssetFlag.h"
#include "player/objects/QVPObjectAssetLight.h"
#include "player/objects/QVPObjectAssetTrail.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kWorldFrames = 120;
constexpr int kTolerance = 24;

int brightness(std::uint32_t rgb) { return int(rgb >> 16 & 0xFF) + int(rgb >> 8 & 0xFF) + int(rgb & 0xFF); }

bool near(std::uint32_t rgb, std::uint32_t wanted) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(rgb >> shift & 0xFF) - int(wanted >> shift & 0xFF)) > kTolerance) return false;
    return true;
}

// The demo's world after 120 frames of play, with its flag, trail and light.
class QVDemoLightsPlayTest : public DemoWorldPlayer {
protected:
    void entersTheWorld() {
        ASSERT_NO_FATAL_FAILURE(DemoWorldPlayer::entersTheWorld(kWorldFrames));
        layer = runningWorld()->getWorldLayer();
    }

    cocos2d::CCPoint onScreen(const cocos2d::CCPoint& inLayer) const { return layer->convertToWorldSpace(inLayer); }

    // How much brighter the point is drawn with the node shown than without it.
    static int gainOf(cocos2d::CCNode& node, const cocos2d::CCPoint& point) {
        const int shown = brightness(drawnColour(point));
        node.setVisible(false);
        const int hidden = brightness(drawnColour(point));
        node.setVisible(true);
        return shown - hidden;
    }

    // Just off the pole, the band's middle is the flag map's gold stripe.
    void theFlagShowsItsBand() const {
        auto* flag = DemoWorldPlayer::firstBelow<QVPObjectAssetFlag>(layer);
        ASSERT_NE(flag, nullptr);
        const std::uint32_t colour = drawnColour(onScreen(flag->getPosition() + cocos2d::CCPoint(10, 0)));
        EXPECT_TRUE(near(colour, 0xFFC030)) << std::hex << colour;
    }

    // Attached to the runner; its points lie in the world layer.
    void theTrailShowsBehindTheRunner() const {
        auto* trail = DemoWorldPlayer::firstBelow<QVPObjectAssetTrail>(layer);
        ASSERT_NE(trail, nullptr);
        ASSERT_GT(trail->getPointCount(), 4);
        EXPECT_GT(gainOf(*trail, onScreen(trail->getPoint(trail->getPointCount() / 2))), 150);
    }

    // Beside the light it is lit; right below it the shelf's shadow keeps it dark.
    void theLightCastsTheShelfsShadow() const {
        auto* light = DemoWorldPlayer::firstBelow<QVPObjectAssetLight>(layer);
        ASSERT_NE(light, nullptr);
        ASSERT_GT(light->getVertexCount(), 9) << "the shelf clips the fan";
        const cocos2d::CCPoint centre = light->getPosition();
        const int lit = gainOf(*light, onScreen(centre + cocos2d::CCPoint(-130, 0)));
        const int shaded = gainOf(*light, onScreen(centre + cocos2d::CCPoint(0, -130)));
        EXPECT_GT(lit, 150);
        EXPECT_LT(shaded, lit / 4);
    }

    cocos2d::CCNode* layer = nullptr;
};

TEST_F(QVDemoLightsPlayTest, TheWorldShowsItsFlagTrailAndShadowedLightThenExits) {
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(entersTheWorld());
        theFlagShowsItsBand();
        theTrailShowsBehindTheRunner();
        theLightCastsTheShelfsShadow();
        closesTheWindow();
    });
    EXPECT_EQ(status, 0);
}

} // namespace
