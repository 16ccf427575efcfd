/*
 * Checks and takes payments from one coins record of the score store. spendCoins asks canPay
 * first, then updates total, current and snapshot in that order, since each value is limited by or
 * copied from the one before.
 */
#include "player/QVPCoins.h"

#include "model/QVSaturate.h"
#include "model/game/QVModelGeneralSettings.h"
#include "player/QVPScoreStore.h"
#include "player/QVServices.h"

#include <cmath>
#include <memory>

namespace {

QVPScoreRecord<int32_t>& globalCoins() {
    return QVPScoreStore::getWorldScores("").coins;
}

} // namespace

bool QVPCoins::canPay(float price) {
    return std::isfinite(price) && static_cast<double>(globalCoins().total) >= price;
}

bool QVPCoins::spendCoins(float price) {
    if (!canPay(price)) return false;
    QVPScoreRecord<int32_t>& coins = globalCoins();
    // The fraction of a price is not charged: a total of 10 and a price of 2.9 leave 8, although
    // canPay compared with the full 2.9.
    coins.total = qvSaturate<int32_t>(static_cast<double>(coins.total) - std::trunc(static_cast<double>(price)));
    if (coins.current > coins.total) coins.current = coins.total;
    if (!coins.snapshot) coins.snapshot = std::make_unique<QVPScoreRecord<int32_t>>();
    coins.snapshot->current = coins.current;
    return true;
}

void QVPCoins::tellNotEnoughCoins() {
    const auto settings = QVModelGeneralSettings::shared();
    QVServices::shared().askConfirmation(settings ? settings->getNotEnoughCurrencyText() : std::string(), nullptr,
                                         nullptr);
}
