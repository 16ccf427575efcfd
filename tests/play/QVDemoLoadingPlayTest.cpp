/*
 * Checks the loading bar's pixels against the reported progress after each load step. The play
 * callback lets the loader take one step, waits until it is complete and then samples the bar just
 * inside and just outside the end of its fill. No further step begins until the next permission,
 * so the progress can't move between reading it and looking at the pixels. The loader and the play
 * loop meet in SteppedLoad's counters, which its mutex guards.
 */
#include "play/DemoPlayer.h"

#include "player/screens/QVPLoadingProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The loader thread takes one step of the package each time the test lets it.
class SteppedLoad {
public:
    explicit SteppedLoad(QVPAppDelegate& delegate) : mDelegate(delegate) {}

    bool step(const std::atomic<bool>& stop) {
        std::unique_lock<std::mutex> lock(mMutex);
        // Polled, so that the player's shutdown can stop a waiting loader.
        while (mAllowed == mTaken && !stop.load()) mChanged.wait_for(lock, std::chrono::milliseconds(5));
        if (stop.load()) return false;
        // The lock is let go during the load step so that the play loop can go on polling
        // stepTaken() while the step runs.
        lock.unlock();
        const bool ended = mDelegate.loadStep();
        lock.lock();
        // Counted after the step and together with its result, so that whoever sees stepTaken()
        // true also reads that step's ended().
        ++mTaken;
        mEnded = ended;
        return ended;
    }

    void allowOne() {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mAllowed;
        mChanged.notify_all();
    }
    bool stepTaken() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mTaken == mAllowed;
    }
    bool ended() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mEnded;
    }

private:
    QVPAppDelegate& mDelegate;
    std::mutex mMutex;
    std::condition_variable mChanged;
    int mAllowed = 0;
    int mTaken = 0;
    bool mEnded = false;
};

// The start screen's bar: 400 points wide, centred at (568, 64).
constexpr float kBarLeft = 368;
constexpr float kBarY = 64;
constexpr float kPointsPerPercent = 4;
// Far enough from the fill's end for the edge's blending.
constexpr float kMargin = 6;

class QVDemoLoadingPlayTest : public DemoPlayer {
protected:
    // The grey fill over the dark loading image.
    static bool filledAt(float x) { return (drawnColour(cocos2d::CCPoint(x, kBarY)) >> 16) > 100; }
};

TEST_F(QVDemoLoadingPlayTest, TheStartScreensBarFillsWithTheProgressOfEachLoadStep) {
    SteppedLoad load(delegate);
    delegate.setLoadStep([&](const std::atomic<bool>& stop) { return load.step(stop); });
    int steps = 0;
    const Run run = play([&] {
        ASSERT_TRUE(runUntil([&] { return shownScreen() == "QVPScreenStart"; })) << shownScreen();
        ASSERT_EQ(shownLoadingProgress(), 0);
        EXPECT_FALSE(filledAt(kBarLeft + kMargin));
        while (!load.ended()) {
            load.allowOne();
            ASSERT_TRUE(runUntil([&] { return load.stepTaken(); })) << "the step hangs";
            if (load.ended()) break;
            ++steps;
            const int progress = shownLoadingProgress();
            SCOPED_TRACE(progress);
            const float fillEnd = kBarLeft + kPointsPerPercent * float(progress);
            // At 1 percent the fill ends at 372 and the sample would fall at 366, left of the bar;
            // from 2 percent on it lies inside.
            if (fillEnd - kMargin > kBarLeft) {
                EXPECT_TRUE(filledAt(fillEnd - kMargin));
            }
            // At 50 percent the fill ends at 568, so 562 must be filled and 574 not; at 100 no
            // unfilled part is left to sample.
            if (progress < 100) {
                EXPECT_FALSE(filledAt(fillEnd + kMargin));
            }
        }
        EXPECT_TRUE(runUntil([&] { return shownScreen() == kMainMenu; })) << shownScreen();
    });
    EXPECT_GT(steps, 2) << "too few steps to tell a growing bar";
    EXPECT_EQ(run.status, 0);
}

} // namespace
