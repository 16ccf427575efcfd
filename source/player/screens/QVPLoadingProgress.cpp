/*
 * Reads the loading progress through a replaceable function pointer and clamps the result, so a
 * reader returning 130 is shown as 100.
 */
#include "player/screens/QVPLoadingProgress.h"

#include "model/store/QVModelController.h"

#include <algorithm>

namespace {

int storeProgress() {
    return QVModelController::shared().getLoadingProgress();
}

LoadingProgressReader gReader = storeProgress;

} // namespace

int shownLoadingProgress() {
    return std::clamp(gReader(), 0, 100);
}

void setLoadingProgressReader(LoadingProgressReader reader) {
    gReader = reader ? reader : storeProgress;
}
