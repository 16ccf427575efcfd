/*
 * Does the clock arithmetic of a refill timer and turns the timer into a saved item and back.
 * toText and fromText have to agree on the order of the fields.
 */
#include "player/QVPRefillTimer.h"

#include "player/QVPSavedText.h"

#include <algorithm>
#include <climits>
#include <vector>

bool QVPRefillTimer::isDue(int64_t now) const {
    return static_cast<__int128>(now) - startTime >= interval;
}

int QVPRefillTimer::secondsLeft(int64_t now) const {
    // In 128 bits the sum can't overflow, whatever was saved. With startTime 100 and interval 60,
    // now 130 leaves 30 and now 170 gives -10: an overdue timer counts below zero.
    const __int128 left = static_cast<__int128>(startTime) + interval - now;
    return static_cast<int>(std::clamp<__int128>(left, INT_MIN, INT_MAX));
}

std::string QVPRefillTimer::toText() const {
    std::string text;
    QVPSavedText::appendInteger(text, powerupId);
    text += ':';
    QVPSavedText::appendInteger(text, maxCount);
    text += ':';
    QVPSavedText::appendInteger(text, interval);
    text += ':';
    QVPSavedText::appendInteger(text, startTime);
    return text;
}

std::optional<QVPRefillTimer> QVPRefillTimer::fromText(std::string_view text) {
    const std::vector<std::string_view> fields = QVPSavedText::splitFields(text, true);
    if (fields.size() < 4) {
        return std::nullopt;
    }
    const auto powerupId = QVPSavedText::parseInteger<uint32_t>(fields[0]);
    const auto maxCount = QVPSavedText::parseInteger<int32_t>(fields[1]);
    const auto interval = QVPSavedText::parseInteger<int32_t>(fields[2]);
    const auto startTime = QVPSavedText::parseInteger<int64_t>(fields[3]);
    if (!powerupId || !maxCount || !interval || !startTime) {
        return std::nullopt;
    }
    // The initializers follow the struct's declaration order, not the text's: "7:5:60:100" gives
    // powerupId 7, maxCount 5, interval 60 and startTime 100.
    return QVPRefillTimer{*startTime, *interval, *powerupId, *maxCount};
}
