#pragma once

#include <atomic>
#include <cstddef>
#include <set>
#include <string>

// Where the incremental loader stands, and its progress for the loading
// screen. Only the loader thread moves it; the progress is read from any
// thread.
class QVModelLoadState {
public:
    static constexpr int kAttributesPass = 0;
    static constexpr int kConnectionsPass = 1;
    static constexpr int kDone = 2;
    static constexpr const char* kFirstClass = "QVModelGeneralSettings";

    QVModelLoadState() { rewind(); }

    // Back to the first file of the attributes pass, progress 0.
    void rewind();
    // Ends the current pass: the next one starts at the first class.
    void beginNextPass();

    // 50 per finished pass plus the share of the current pass's packs (or
    // classes) that are finished, out of total; below 50 until the pass ends.
    void writeProgress(std::size_t total);
    void writeProgressDone() { progress.exchange(100); }
    int readProgress() const { return progress.load(); }

    std::string currentName;
    int fileIndex = 0;
    std::set<std::string> finished;
    int phase = kAttributesPass;
    bool firstFile = true;
    // Archive mode: the pack entries of the current pass, counted as it begins.
    std::size_t passEntries = 0;

private:
    std::atomic<int> progress{0};
};
