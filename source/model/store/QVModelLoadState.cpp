/*
 * Resets the loader's position for each pass and turns the count of finished names into a
 * percentage.
 */
#include "model/store/QVModelLoadState.h"

#include <algorithm>

void QVModelLoadState::rewind() {
    currentName = kFirstClass;
    fileIndex = 0;
    finished.clear();
    phase = kAttributesPass;
    firstFile = true;
    passEntries = 0;
    progress.exchange(0);
}

void QVModelLoadState::beginNextPass() {
    currentName = kFirstClass;
    fileIndex = 0;
    finished.clear();
    ++phase;
    firstFile = true;
    passEntries = 0;
}

void QVModelLoadState::writeProgress(std::size_t total) {
    // With 3 of 8 finished in phase 1 the share is 18.75, cut to 18, so 68 is written; an empty
    // total counts as no share.
    const double share =
        total == 0 ? 0.0 : 50.0 * static_cast<double>(finished.size()) / static_cast<double>(total);
    progress.exchange(50 * phase + std::min(49, static_cast<int>(share)));
}
