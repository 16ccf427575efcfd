#include "play/DemoWorldPlayer.h"

#include "DemoArt.h"
#include "DemoWorldBehaviours.h"
#include "DemoWorldShots.h"

#include "model/objects/QVModelObject.h"
#include "player/objects/QVComponentHealth.h"
#include "player/objects/QVComponentMove.h"
#include "player/objects/QVComponentRotationMapper.h"
#include "player/objects/QVPObjectAssetCharacter.h"
#include "player/screens/QVPObjectMeter.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPGameplaySettings.h"
#include "player/world/QVPObject.h"
#include "player/world/QVPScreenScene.h"

#include "CCArray.h"
#include "CCDirector.h"
#include "CCDrawingBackend.h"
#include "CCEGLView.h"
#include "CCRenderTexture.h"
#include "CCScene.h"
#include "desktop/DesktopWindow.h"

#include <GL/glew.h>
#include <box2d/box2d.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace {

constexpr int kDesignWidth = 1136;
constexpr int kDesignHeight = 640;
// Wall-clock seconds: a sanitizer build under load plays far fewer frames a
// second, and the frames' real times steer the run, so that some runs lose
// lives before the platforms and start again.
constexpr double kWorldGuard = 180;
constexpr double kReadBackInterval = 0.5;
// How far the platforms must have gone back, in points.
constexpr float kMovedBack = 100;

// The ground's top strip is drawn lighter.
constexpr std::uint32_t kGroundTopGreen = kGroundGreen | 0x00404040;
// Rows of the ground looked at below a character pixel.
constexpr int kRightAbove = 3;

// An RGBA pixel against a demo colour (0xAARRGGBB).
bool near(const unsigned char* pixel, std::uint32_t colour) {
    constexpr int kTolerance = 24;
    for (int channel = 0; channel < 3; ++channel) {
        const int wanted = int(colour >> (16 - 8 * channel) & 0xFF);
        if (std::abs(pixel[channel] - wanted) > kTolerance) return false;
    }
    return true;
}

// The world's floating platforms by the screen position they were first seen at.
using Platforms = std::map<QVPObject*, cocos2d::CCPoint>;

// The demo's world reached from the menu with the keyboard and played until
// the window is closed.
class QVDemoWorldPlayTest : public DemoWorldPlayer {
public:
    ~QVDemoWorldPlayTest() override {
        for (const auto& seen : platforms) seen.first->release();
        if (target) target->release();
    }

    void loadsIntoTheMainMenu() {
        ASSERT_TRUE(runUntil([&] { return delegate.isLoadingFinished(); }, kLoadGuard)) << "loading hangs";
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "QVPScreenMainMenu"; })) << shownScreen();
        settle();
    }

    // The up arrow goes from Options to Play, the button above it.
    void theKeysOpenTheWorld() {
        for (int press = 0; press < 6 && highlightedButton() != "Play"; ++press) tapKey(SDL_SCANCODE_UP);
        ASSERT_EQ(highlightedButton(), "Play");
        tapKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(runUntil([&] { return runningWorld() != nullptr; })) << shownScreen();
    }

    void aClickOnPlayOpensTheWorld() {
        clickButton("Play");
        ASSERT_TRUE(runUntil([&] { return runningWorld() != nullptr; })) << shownScreen();
    }

    void theCharacterLandsOnTheGround() {
        target = cocos2d::CCRenderTexture::create(kDesignWidth, kDesignHeight);
        ASSERT_NE(target, nullptr);
        target->retain();
        EXPECT_TRUE(everyReadBack([&] { return characterRightAboveGround(); }))
            << "no character colour right above the ground's";
    }

    void thePlatformsMoveAgainstThePlayDirection() {
        const cocos2d::CCPoint direction = QVPGameplaySettings::shared().getGameplayDirection();
        EXPECT_TRUE(everyReadBack([&] {
            notePlatforms();
            for (const auto& [platform, first] : platforms) {
                // A restart after a death takes the last run's platforms away.
                if (!platform->getParent()) continue;
                if ((screenPosition(platform) - first).dot(direction) <= -kMovedBack) return true;
            }
            return false;
        })) << platforms.size() << " platforms seen, none gone back";
    }

    // The spinner's motor turns it at 1.5 radians a second about its pin.
    void theMotorTurnsTheSpinner() {
        ASSERT_TRUE(runUntil([] { return worldObjectNamed(kSpinnerName) != nullptr; })) << "no spinner";
        QVPObject* spinner = worldObjectNamed(kSpinnerName);
        for (int i = 0; i < 120; ++i) frame();
        ASSERT_NE(spinner->getBody(), nullptr);
        EXPECT_GT(std::fabs(spinner->getBody()->GetAngle()), 1.0f);
        EXPECT_NEAR(spinner->getBody()->GetAngularVelocity(), 1.5f, 0.1f);
    }

    // Held down, the boost drives the character at 20 units a second on the
    // ground for its second, and stops at the update after it ran out.
    void holdingBoostDrivesTheCharacterForASecond() {
        QVPObjectAssetCharacter* character = worldCharacter();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(runUntil([&] { return character->isOnGround(); })) << "the character never lands";
        QVComponentMove* boost = componentOf<QVComponentMove>(*character);
        ASSERT_NE(boost, nullptr);
        setKey(SDL_SCANCODE_B, true);
        ASSERT_TRUE(runUntil([&] { return boost->isActive(); })) << "the boost never starts";
        int frames = 0;
        while (boost->isActive() && frames < 200) {
            if (character->isOnGround()) {
                EXPECT_NEAR(character->getBody()->GetLinearVelocity().x, 20, 1) << frames;
            }
            frame();
            ++frames;
        }
        setKey(SDL_SCANCODE_B, false);
        EXPECT_GE(frames, 60);
        EXPECT_LE(frames, 61);
    }

    // The ball's rotation mapper shows a frame of its angle as it rolls.
    void theBallShowsTheFrameOfItsAngle() {
        QVPObject* ball = worldObjectNamed(kBallName);
        ASSERT_NE(ball, nullptr);
        QVComponentRotationMapper* mapper = componentOf<QVComponentRotationMapper>(*ball);
        ASSERT_NE(mapper, nullptr);
        std::set<int> shown;
        runUntil([&] {
            shown.insert(mapper->getFrame());
            return shown.size() > 2;
        });
        EXPECT_GT(shown.size(), 2u) << "frames shown: " << shown.size();
    }

    // Space shoots: every shot takes one health off the target, the third kills it.
    void threeShotsKillTheTarget() {
        QVPObjectAssetCharacter* character = worldCharacter();
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(runUntil([&] { return character->isOnGround(); })) << "the character never lands";
        QVPObject* target = worldObjectNamed(kShootingTargetName);
        ASSERT_NE(target, nullptr);
        QVComponentHealth* health = componentOf<QVComponentHealth>(*target);
        ASSERT_NE(health, nullptr);
        target->retain();
        EXPECT_EQ(health->health, 3);
        for (int left = 2; left >= 0; --left) {
            tapKey(SDL_SCANCODE_SPACE);
            EXPECT_TRUE(runUntil([&] { return health->health <= left; })) << "shot " << 3 - left << " misses";
            EXPECT_EQ(health->health, left);
            for (int i = 0; i < 30; ++i) frame();
            EXPECT_EQ(health->health, left) << "one shot, more than one hit";
        }
        EXPECT_TRUE(runUntil([&] { return target->getState() >= QVPObject::kStateDying; })) << "the target lives on";
        target->release();
    }

    void theMeterNarrowsWhenTheCharacterIsHit() {
        QVPObjectMeter* meter = firstBelow<QVPObjectMeter>(cocos2d::CCDirector::sharedDirector()->getRunningScene());
        ASSERT_NE(meter, nullptr);
        QVPObjectAssetCharacter* character = worldCharacter();
        ASSERT_NE(character, nullptr);
        const float before = meter->getTargetValue();
        ASSERT_TRUE(character->getHealthComponent()->applyDamage(1, 0));
        frame();
        EXPECT_LT(meter->getTargetValue(), before);
    }

    void closingTheWindowEndsTheLoop() {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        event.window.windowID = SDL_GetWindowID(cocos2d::CCEGLView::sharedOpenGLView()->getWindow()->handle());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        EXPECT_TRUE(runUntil([&] { return windowClosing(); })) << "the close event leaves the window open";
    }

private:
    // Frames, the condition checked every half second of them, for up to kWorldGuard.
    bool everyReadBack(const std::function<bool()>& condition) {
        const double end = secondsPlayed() + kWorldGuard;
        double next = secondsPlayed();
        return runUntil(
            [&] {
                if (secondsPlayed() < next) return false;
                next += kReadBackInterval;
                return condition();
            },
            end - secondsPlayed());
    }

    // The running scene drawn once more into a texture of the design size and
    // read there: one point is one pixel, and no other window covers it.
    std::vector<unsigned char> drawnPixels() {
        std::vector<unsigned char> rgba(size_t(kDesignWidth) * kDesignHeight * 4);
        target->beginWithClear(0, 0, 0, 1);
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->visit();
        cocos2d::CCDrawingBackend::current()->flush();
        glReadPixels(0, 0, kDesignWidth, kDesignHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        target->end();
        return rgba;
    }

    // A pixel of the character's colour with the ground's a row or a few below it.
    bool characterRightAboveGround() {
        const std::vector<unsigned char> rgba = drawnPixels();
        const auto at = [&](int x, int y) { return &rgba[(size_t(y) * kDesignWidth + size_t(x)) * 4]; };
        for (int y = kRightAbove; y < kDesignHeight; ++y) {
            for (int x = 0; x < kDesignWidth; ++x) {
                if (!near(at(x, y), kCharacterOrange)) continue;
                for (int below = 1; below <= kRightAbove; ++below) {
                    const unsigned char* ground = at(x, y - below);
                    if (near(ground, kGroundGreen) || near(ground, kGroundTopGreen)) return true;
                }
            }
        }
        return false;
    }

    static cocos2d::CCPoint screenPosition(const QVPObject* object) {
        return object->getParent()->convertToWorldSpace(object->getPosition());
    }

    cocos2d::CCRenderTexture* target = nullptr;
    Platforms platforms;

    static QVPObject* worldObjectNamed(const std::string& name) {
        QVPScreenScene* world = runningWorld();
        cocos2d::CCArray* children = world ? world->getWorldLayer()->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* object = dynamic_cast<QVPObject*>(children->objectAtIndex(i));
            if (object && object->getModel() && object->getModel()->name() == name) return object;
        }
        return nullptr;
    }

    static QVPObjectAssetCharacter* worldCharacter() {
        return dynamic_cast<QVPObjectAssetCharacter*>(worldObjectNamed("Runner"));
    }

    template <class Kind>
    static Kind* componentOf(const QVPObject& object) {
        for (QVComponent* component : object.getComponents())
            if (auto* kind = dynamic_cast<Kind*>(component)) return kind;
        return nullptr;
    }

    // Platforms not seen before are remembered where they are now.
    void notePlatforms() {
        QVPScreenScene* world = runningWorld();
        if (!world) return;
        cocos2d::CCArray* children = world->getWorldLayer()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* object = dynamic_cast<QVPObject*>(children->objectAtIndex(i));
            if (!object || !object->getModel() || object->getModel()->name() != "Platform" || platforms.count(object))
                continue;
            object->retain();
            platforms.emplace(object, screenPosition(object));
        }
    }
};

// The ids of the sections logged as added.
std::set<std::string> addedSections(const std::string& log) {
    static const std::regex line("add level section: ([0-9]+)");
    std::set<std::string> ids;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1]);
    return ids;
}

TEST_F(QVDemoWorldPlayTest, PlayOpensAWorldWhereTheCharacterLandsAndTheSectionsScrollByUntilTheWindowCloses) {
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(loadsIntoTheMainMenu());
        ASSERT_NO_FATAL_FAILURE(theKeysOpenTheWorld());
        ASSERT_NO_FATAL_FAILURE(theCharacterLandsOnTheGround());
        ASSERT_NO_FATAL_FAILURE(thePlatformsMoveAgainstThePlayDirection());
        closingTheWindowEndsTheLoop();
    });
    EXPECT_EQ(status, 0);
    EXPECT_GE(addedSections(log).size(), 2u) << log.substr(log.size() - std::min<size_t>(log.size(), 4000));
}

TEST_F(QVDemoWorldPlayTest, TheWorldsBehavioursDriveTheSpinnerTheBoostTheBallAndTheMeter) {
    const auto [status, out, log] = play([&] {
        ASSERT_NO_FATAL_FAILURE(loadsIntoTheMainMenu());
        ASSERT_NO_FATAL_FAILURE(aClickOnPlayOpensTheWorld());
        ASSERT_NO_FATAL_FAILURE(threeShotsKillTheTarget());
        ASSERT_NO_FATAL_FAILURE(theMotorTurnsTheSpinner());
        ASSERT_NO_FATAL_FAILURE(holdingBoostDrivesTheCharacterForASecond());
        ASSERT_NO_FATAL_FAILURE(theBallShowsTheFrameOfItsAngle());
        ASSERT_NO_FATAL_FAILURE(theMeterNarrowsWhenTheCharacterIsHit());
        closingTheWindowEndsTheLoop();
    });
    EXPECT_EQ(status, 0);
}

} // namespace
