/*
 * Checks that the users of the audio device share it until the last one closes it, and how volumes
 * map to the mixer's range. Naming an SDL driver that does not exist makes a new open fail, which
 * shows whether the device was really closed.
 */
#include "audio/AudioDevice.h"
#include "engine/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using cocos2d::AudioDevice;

namespace {

class AudioDeviceTest : public testing::Test {
protected:
    // SDL's dummy driver needs no sound hardware.
    ScopedEnvironment dummyOutput{"SDL_AUDIODRIVER", std::string("dummy")};
};

// With no driver to be had, only a device that is still open answers true.
std::optional<std::string> noDriver() {
    return std::string("no-such-driver");
}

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

    ScopedEnvironment lost("SDL_AUDIODRIVER", noDriver());
    AudioDevice late;
    // Had the repeated effects.open() counted twice, one close would have left the device open and
    // this call would succeed.
    EXPECT_FALSE(late.open());
}

TEST_F(AudioDeviceTest, MissingDeviceIsNotRetriedUntilClosed) {
    AudioDevice user;
    {
        ScopedEnvironment lost("SDL_AUDIODRIVER", noDriver());
        EXPECT_FALSE(user.open());
    }
    // The dummy driver is back by now, but the earlier failure is remembered until close().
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
        // Clamping must agree with the mixer value: 64 / 128 = 0.5, and NaN counts as silence in
        // both.
        EXPECT_EQ(cocos2d::clampVolume(c.volume), c.mixer / 128.0f) << c.volume;
    }
}
