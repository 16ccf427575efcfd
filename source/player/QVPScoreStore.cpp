#include "player/QVPScoreStore.h"

#include "player/screens/QVPScreenController.h"

#include <unordered_map>

namespace {

std::unordered_map<std::string, QVPWorldScores>& scores() {
    static std::unordered_map<std::string, QVPWorldScores> store;
    return store;
}

}  // namespace

template <typename T>
QVPScoreRecord<T>::QVPScoreRecord(const QVPScoreRecord& other)
    : current(other.current), best(other.best), total(other.total),
      snapshot(other.snapshot ? std::make_unique<QVPScoreRecord>(*other.snapshot) : nullptr) {}

template <typename T>
QVPScoreRecord<T>& QVPScoreRecord<T>::operator=(const QVPScoreRecord& other) {
    if (this != &other) {
        *this = QVPScoreRecord(other);
    }
    return *this;
}

template <typename T>
void QVPScoreRecord<T>::add(T n) {
    current += n;
    total += n;
    if (current > best) {
        best = current;
    }
}

template class QVPScoreRecord<float>;
template class QVPScoreRecord<int32_t>;

void QVPWorldScores::takeSnapshot() {}

void QVPWorldScores::restoreSnapshot() {}

QVPWorldScores& QVPScoreStore::getWorldScores(const std::string& worldName) {
    return scores()[worldName];
}

QVPWorldScores& QVPScoreStore::getCurrentWorldScores() {
    return getWorldScores(QVPScreenController::shared().getCurrentWorldName());
}

float QVPScoreStore::getSessionDistance() {
    return 0;
}

int QVPScoreStore::getSessionPoints() {
    return 0;
}

int QVPScoreStore::getSessionCoins() {
    return 0;
}

void QVPScoreStore::resetWorldScores(bool, bool, bool, bool) {}

std::string QVPScoreStore::saveScores() {
    return {};
}

void QVPScoreStore::loadScores(const std::string&, const std::string&, bool) {}
