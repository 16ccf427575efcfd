#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One score: the current run, the best run, the sum over all runs, and the
// values kept at the last checkpoint.
template <typename T>
class QVPScoreRecord {
public:
    T current = 0;
    T best = 0;
    T total = 0;
    std::unique_ptr<QVPScoreRecord> snapshot;

    QVPScoreRecord() = default;
    QVPScoreRecord(const QVPScoreRecord& other);
    QVPScoreRecord& operator=(const QVPScoreRecord& other);
    QVPScoreRecord(QVPScoreRecord&&) noexcept = default;
    QVPScoreRecord& operator=(QVPScoreRecord&&) noexcept = default;

    // current += n, total += n, best = max(best, current).
    void add(T n);
};

// The three scores of one world, or of the whole game.
struct QVPWorldScores {
    QVPScoreRecord<float> distance;
    QVPScoreRecord<int32_t> points;
    QVPScoreRecord<int32_t> coins;

    void takeSnapshot();
    void restoreSnapshot();
};

// Scores per world name; the empty name is the whole game.
class QVPScoreStore {
public:
    QVPScoreStore() = delete;

    // The entry of that name, created with zeros when missing.
    static QVPWorldScores& getWorldScores(const std::string& worldName);
    // The entry of the screen controller's current world.
    static QVPWorldScores& getCurrentWorldScores();
    // Sums of `current` over the worlds, the global record left out.
    static float getSessionDistance();
    static int getSessionPoints();
    static int getSessionCoins();
    static void resetWorldScores(bool distance, bool points, bool coins, bool alsoBestAndTotal);

    static std::string saveScores();
    static void loadScores(const std::string& version, const std::string& text, bool discardCurrent);
};
