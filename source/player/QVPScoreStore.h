#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One score: the current run, the best run, the sum over all runs, and the
// values kept at the last checkpoint.
template <typename T> class QVPScoreRecord {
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

    // current += n, total += n, best = max(best, current). Integers saturate;
    // a float gain that is not finite is ignored.
    void add(T n);
    // The snapshot, made zeroed when missing, takes the current value.
    void takeSnapshot();
};

// The three scores of one world, or of the whole game.
struct QVPWorldScores {
    QVPScoreRecord<float> distance;
    QVPScoreRecord<int32_t> points;
    QVPScoreRecord<int32_t> coins;

    void takeSnapshot();
    void restoreSnapshot();
};

// Scores per world name; the empty name is the whole game. Loading replaces
// the entries, so callers look an entry up on each use rather than keep it.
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

    // Pays the price out of the global coins when their total covers it:
    // the total loses the price truncated, the current value stays at most
    // the total and the snapshot follows, so a restart gives nothing back.
    static bool spendCoins(float price);

    // Removes every entry.
    static void clear();

    // The whole store as a saved text: "name:distance points coins" items.
    static std::string saveScores();
    // Replaces the store from a saved text, in the current format when a
    // version is given or the items hold enough numbers, else in the old one.
    // Unless discardCurrent, the current run's values are kept.
    static void loadScores(const std::string& version, const std::string& text, bool discardCurrent);
};
