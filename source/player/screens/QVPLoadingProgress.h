#pragma once

// The package's loading progress as the loading screen shows it, clamped to
// 0..100. It reads only the atomic value the loader thread writes, so it is
// safe on the main thread while the package loads.
int shownLoadingProgress();

// Where the progress is read from: the model store's loader unless a test
// hands its own reader; null goes back to the store.
using LoadingProgressReader = int (*)();
void setLoadingProgressReader(LoadingProgressReader reader);
