#include "audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using cocos2d::AudioDevice;

namespace {

class AudioDeviceTest : public testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // With no driver to be had, only a device that is still open answers true.
    static void loseTheDriver() { setenv("SDL_AUDIODRIVER", "no-such-driver", 1); }
};

} // namespace

TEST_F(AudioDeviceTest, DeviceClosesWithItsLastUser) {
    AudioDevice effects;
    AudioDevice music;
    EXPECT_TRUE(effects.open());
    EXPECT_TRUE(effects.open()); // a second open by the same user counts once
    EXPECT_TRUE(music.open());
    effects.close();
    EXPECT_TRUE(music.isOpen());
    music.close();

    loseTheDriver();
    AudioDevice late;
    EXPECT_FALSE(late.open());
}

TEST_F(AudioDeviceTest, MissingDeviceIsNotRetriedUntilClosed) {
    loseTheDriver();
    AudioDevice user;
    EXPECT_FALSE(user.open());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(user.open());
    user.close();
    EXPECT_TRUE(user.open());
}

TEST(MixerVolume, VolumesFromZeroToOneScaleToTheMixerRange) {
    const struct {
        float volume;
        int mixer;
    } cases[] = {{0.0f, 0}, {0.5f, 64}, {1.0f, 128}, {-0.5f, 0}, {2.0f, 128}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(cocos2d::mixerVolume(c.volume), c.mixer) << c.volume;
        EXPECT_EQ(cocos2d::clampVolume(c.volume), c.mixer / 128.0f) << c.volume;
    }
}
