// Saving and loading the scores, lock states and checkpoints of 10,000 worlds,
// against formatting and parsing the same numbers and names into plain arrays
// with nothing around them. Compare the two times of one run.
#include "player/QVPCheckpointStore.h"
#include "player/QVPLockStateTable.h"
#include "player/QVPScoreStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr int kWorlds = 10000;

std::string worldName(int index) {
    return "World " + std::to_string(index);
}

// All three stores are emptied first, because the library may call a benchmark function more than
// once and entries would otherwise carry over. World 4 then gets distance 5.1, 28 points, 4 coins
// and a lock flag of true, as its index is even.
void fillStores() {
    QVPScoreStore::clear();
    QVPCheckpointStore::clear();
    QVPLockStateTable::clear();
    for (int i = 0; i < kWorlds; ++i) {
        const std::string name = worldName(i);
        QVPWorldScores& scores = QVPScoreStore::getWorldScores(name);
        scores.distance.add(static_cast<float>(i) * 1.25f + 0.1f);
        scores.points.add(i * 7);
        scores.coins.add(i % 97);
        QVPCheckpoint& checkpoint = QVPCheckpointStore::getCheckpoint(name);
        checkpoint.position = {static_cast<float>(i) + 0.5f, 64};
        // A third of the index seldom ends in decimal, so most worlds have a camera value with
        // many digits to write and read back.
        checkpoint.cameraPosition = {-30, static_cast<float>(i) / 3};
        checkpoint.distance = static_cast<float>(i) * 100.125f;
        checkpoint.sectionId = i;
        QVPLockStateTable::getLockFlag(name) = i % 2 == 0;
    }
}

// Filling happens before the loop and is not timed. Each round loads the texts into stores that
// still hold the same worlds.
void BM_SaveAndLoadStores(benchmark::State& state) {
    fillStores();
    for (auto _ : state) {
        const std::string scores = QVPScoreStore::saveScores();
        const std::string locks = QVPLockStateTable::saveLockStates();
        const std::string checkpoints = QVPCheckpointStore::saveCheckpoints();
        QVPScoreStore::loadScores("1", scores, true);
        QVPLockStateTable::loadLockStates(locks);
        QVPCheckpointStore::loadCheckpoints(checkpoints);
        // Using the three lengths keeps the compiler from treating the texts as unused results.
        benchmark::DoNotOptimize(scores.size() + locks.size() + checkpoints.size());
    }
    state.SetItemsProcessed(state.iterations() * kWorlds);
}
BENCHMARK(BM_SaveAndLoadStores)->Unit(benchmark::kMillisecond);

// The same values in plain arrays: per world a name, and the numbers of its
// score, lock and checkpoint items.
struct RawWorld {
    std::string name;
    // In order: distance twice, position x and y, camera position x and y, and the checkpoint's
    // distance.
    float floats[7];
    int32_t integers[9];
};

// Which numbers one text holds: the scores, the lock states, the checkpoints.
struct RawLayout {
    int firstFloat, floatCount, firstInteger, integerCount;
};
// The first text takes floats 0 to 1 and integers 0 to 6, the second integer 7, the third floats 2
// to 6 and integer 8. Together they cover each array slot once, so parsing all three restores a
// whole RawWorld.
constexpr RawLayout kLayouts[] = {{0, 2, 0, 7}, {0, 0, 7, 1}, {2, 5, 8, 1}};

void appendNumber(std::string& text, float value) {
    char digits[32];
    // At most 8 significant digits are written, so the float nearest to 1/3 becomes 0.33333334.
    // Sign, point and exponent still fit the 32 characters, so the error code is not looked at.
    text.append(digits, std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                      std::chars_format::general, 8)
                            .ptr);
    text += ' ';
}

void appendNumber(std::string& text, int32_t value) {
    char digits[16];
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    text += ' ';
}

// Returns where the next number starts. from_chars stops at the separator and does not skip
// leading spaces, hence the step of one over the space or semicolon. The text must come from
// formatRaw, since errors are not reported.
template <class Number> const char* parseNumber(const char* at, const char* end, Number& value) {
    return std::from_chars(at, end, value).ptr + 1;
}

std::string formatRaw(const std::vector<RawWorld>& worlds, const RawLayout& layout) {
    std::string text;
    for (const RawWorld& world : worlds) {
        text += world.name;
        text += ':';
        for (int n = 0; n < layout.floatCount; ++n) {
            appendNumber(text, world.floats[layout.firstFloat + n]);
        }
        for (int n = 0; n < layout.integerCount; ++n) {
            appendNumber(text, world.integers[layout.firstInteger + n]);
        }
        // Replaces the space after the last number, giving "World 1:1;" for the lock text of world
        // 1. A layout needs at least one number, or this would overwrite the colon.
        text.back() = ';';
    }
    return text;
}

void parseRaw(const std::string& text, std::vector<RawWorld>& worlds, const RawLayout& layout) {
    const char* at = text.data();
    const char* end = at + text.size();
    for (RawWorld& world : worlds) {
        // The name itself contains a space, so only the colon can mark its end. The loop counts
        // worlds, not text, so the vector must have as many entries as were formatted.
        const char* colon = std::find(at, end, ':');
        world.name.assign(at, colon);
        at = colon + 1;
        for (int n = 0; n < layout.floatCount; ++n) {
            at = parseNumber(at, end, world.floats[layout.firstFloat + n]);
        }
        for (int n = 0; n < layout.integerCount; ++n) {
            at = parseNumber(at, end, world.integers[layout.firstInteger + n]);
        }
    }
}

void BM_RawFormatAndParse(benchmark::State& state) {
    std::vector<RawWorld> worlds(kWorlds);
    for (int i = 0; i < kWorlds; ++i) {
        const float distance = static_cast<float>(i) * 1.25f + 0.1f;
        worlds[static_cast<std::size_t>(i)] = {worldName(i),
                                               {distance, distance, static_cast<float>(i) + 0.5f, 64, -30,
                                                static_cast<float>(i) / 3, static_cast<float>(i) * 100.125f},
                                               {0, i * 7, i * 7, 0, i % 97, i % 97, 0, i % 2, i}};
    }
    // Sized once outside the timing and separate from the source, so every round formats unchanged
    // values.
    std::vector<RawWorld> parsed(kWorlds);
    for (auto _ : state) {
        std::size_t size = 0;
        for (const RawLayout& layout : kLayouts) {
            const std::string text = formatRaw(worlds, layout);
            parseRaw(text, parsed, layout);
            size += text.size();
        }
        benchmark::DoNotOptimize(size);
        benchmark::DoNotOptimize(parsed.data());
    }
    state.SetItemsProcessed(state.iterations() * kWorlds);
}
BENCHMARK(BM_RawFormatAndParse)->Unit(benchmark::kMillisecond);

} // namespace
