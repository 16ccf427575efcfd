/*
 * Keeps the scores of each world in one map shared by the whole program and turns that map into
 * saved text and back. Gameplay looks up an entry by name and adds to its records; a checkpoint
 * copies the current values into snapshots, and a restore brings them back. Saving writes best,
 * total and snapshot but not the current value, so loading puts the run in progress back into the
 * fresh entries. The empty name stands for the global entry and is swapped for a reserved name in
 * the text.
 */
#include "player/QVPScoreStore.h"

#include "model/QVSaturate.h"
#include "player/QVPSavedText.h"
#include "player/screens/QVPScreenController.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

using ScoreMap = std::unordered_map<std::string, QVPWorldScores>;

// The saved name of the whole game's entry.
const char* const kGlobalName = "<qvp_score_global>";

// Built on first use, so no static initialisation order matters. Adding names does not move
// existing entries, but clear() and loadScores() destroy them and any reference to them.
ScoreMap& scores() {
    static ScoreMap store;
    return store;
}

template <typename T> void writeValue(QVPSavedText::ItemWriter& writer, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        writer.addFloat(value);
    } else {
        writer.addInteger(value);
    }
}

// best, total, then 0, or 1 and the snapshot's current, best and total.
template <typename T> void writeRecord(QVPSavedText::ItemWriter& writer, const QVPScoreRecord<T>& record) {
    // The live current value is not written; after a load only keepCurrent can set it.
    writeValue(writer, record.best);
    writeValue(writer, record.total);
    writer.addInteger(record.snapshot ? 1 : 0);
    if (record.snapshot) {
        writeValue(writer, record.snapshot->current);
        writeValue(writer, record.snapshot->best);
        writeValue(writer, record.snapshot->total);
    }
}

// Reads what writeRecord wrote: "250 1000 1 120" gives best 250, total 1000 and a snapshot whose
// current is 120. With a flag other than 1 there is no snapshot. Once a read fails the reader
// stays failed, so the records after it keep their zeros too.
template <typename T> void readRecord(QVPSavedText::NumberReader& reader, QVPScoreRecord<T>& record) {
    int32_t flag = 0;
    if (reader.read(record.best) && reader.read(record.total) && reader.read(flag) && flag == 1) {
        record.snapshot = std::make_unique<QVPScoreRecord<T>>();
        reader.read(record.snapshot->current) && reader.read(record.snapshot->best) &&
            reader.read(record.snapshot->total);
    }
}

void readCurrentFormat(QVPSavedText::NumberReader& reader, QVPWorldScores& scores) {
    readRecord(reader, scores.distance);
    readRecord(reader, scores.points);
    readRecord(reader, scores.coins);
}

// Distance, points and coins, each as best and total.
void readOldFormat(QVPSavedText::NumberReader& reader, QVPWorldScores& scores) {
    reader.read(scores.distance.best) && reader.read(scores.distance.total) &&
        reader.read(scores.points.best) && reader.read(scores.points.total) &&
        reader.read(scores.coins.best) && reader.read(scores.coins.total);
}

// An item whose values hold six blanks has more than the old six numbers.
bool holdsCurrentFormat(const std::vector<std::string_view>& items) {
    // The shortest current item is three records of three numbers, so eight blanks, while an old
    // item has five. One item that passes decides the format for the whole text.
    for (std::string_view item : items) {
        const std::string_view values = QVPSavedText::splitNamed(item).values;
        if (std::count(values.begin(), values.end(), ' ') >= 6) {
            return true;
        }
    }
    return false;
}

// The run in progress goes on: its current value stays, raising best and total.
template <typename T> void keepCurrent(QVPScoreRecord<T>& record, T current) {
    // With best 100 and total 300 loaded and a current of 120, best becomes 120 and total stays
    // 300.
    record.current = current;
    if (current > record.total) {
        record.total = current;
    }
    if (current > record.best) {
        record.best = current;
    }
}

void keepCurrent(QVPWorldScores& scores, const QVPWorldScores& kept) {
    keepCurrent(scores.distance, kept.distance.current);
    keepCurrent(scores.points, kept.points.current);
    keepCurrent(scores.coins, kept.coins.current);
}

template <typename T> void resetRecord(QVPScoreRecord<T>& record, bool alsoBestAndTotal) {
    record.current = 0;
    if (alsoBestAndTotal) {
        record.best = 0;
        record.total = 0;
    }
    // A snapshot is made even when there was none, so a later restore finds 0 rather than a value
    // from before the reset.
    if (!record.snapshot) {
        record.snapshot = std::make_unique<QVPScoreRecord<T>>();
    }
    record.snapshot->current = 0;
}

template <typename T> void restoreRecordSnapshot(QVPScoreRecord<T>& record) {
    // Only current goes back; best and total keep what was earned since the checkpoint.
    record.current = record.snapshot ? record.snapshot->current : 0;
}

// The sum of current over the named worlds, in float as the totals shown are.
template <typename T> float sessionSum(QVPScoreRecord<T> QVPWorldScores::*score) {
    float sum = 0;
    for (const auto& [name, entry] : scores()) {
        if (!name.empty()) {
            sum += static_cast<float>((entry.*score).current);
        }
    }
    return sum;
}

} // namespace

// The snapshot is owned, so a copy needs one of its own; copying it runs this constructor again
// one level down.
template <typename T>
QVPScoreRecord<T>::QVPScoreRecord(const QVPScoreRecord& other)
    : current(other.current), best(other.best), total(other.total),
      snapshot(other.snapshot ? std::make_unique<QVPScoreRecord>(*other.snapshot) : nullptr) {}

// The copy is complete before it is moved in, so a failed allocation leaves the target unchanged
// and a record can be assigned from its own snapshot.
template <typename T> QVPScoreRecord<T>& QVPScoreRecord<T>::operator=(const QVPScoreRecord& other) {
    if (this != &other) {
        *this = QVPScoreRecord(other);
    }
    return *this;
}

template <typename T> void QVPScoreRecord<T>::add(T n) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(n)) {
            return;
        }
        current += n;
        total += n;
    } else {
        // Added in long long so the sum cannot overflow before it is saturated: 2147483647 plus 5
        // stays 2147483647.
        current = QVPSavedText::saturateTo<T>(static_cast<long long>(current) + n);
        total = QVPSavedText::saturateTo<T>(static_cast<long long>(total) + n);
    }
    // Compared after the gain; a negative gain lowers current and total but leaves best alone.
    if (current > best) {
        best = current;
    }
}

template <typename T> void QVPScoreRecord<T>::takeSnapshot() {
    if (!snapshot) {
        snapshot = std::make_unique<QVPScoreRecord>();
    }
    snapshot->current = current;
}

// The member bodies are in this file only, so a record of another type needs its own line here to
// link.
template class QVPScoreRecord<float>;
template class QVPScoreRecord<int32_t>;

bool QVPScoreStore::spendCoins(float price) {
    QVPScoreRecord<int32_t>& coins = getWorldScores("").coins;
    // Written as a negation so that a NaN price, which fails every comparison, is refused.
    if (!(static_cast<float>(coins.total) >= price)) {
        return false;
    }
    // A package's price: saturated, so no value converts out of range.
    const long long paid = qvSaturate<int32_t>(static_cast<double>(price));
    // With total 100, current 90 and a price of 30.9, 30 is paid and total, current and snapshot
    // all end at 70; best is not touched.
    coins.total = QVPSavedText::saturateTo<int32_t>(static_cast<long long>(coins.total) - paid);
    coins.current = std::min(coins.current, coins.total);
    coins.takeSnapshot();
    return true;
}

void QVPWorldScores::takeSnapshot() {
    distance.takeSnapshot();
    points.takeSnapshot();
    coins.takeSnapshot();
}

void QVPWorldScores::restoreSnapshot() {
    restoreRecordSnapshot(distance);
    restoreRecordSnapshot(points);
    restoreRecordSnapshot(coins);
}

QVPWorldScores& QVPScoreStore::getWorldScores(const std::string& worldName) {
    // A lookup of an unknown name adds an entry, which saveScores then writes.
    return scores()[worldName];
}

QVPWorldScores& QVPScoreStore::getCurrentWorldScores() {
    return getWorldScores(QVPScreenController::shared().getCurrentWorldName());
}

float QVPScoreStore::getSessionDistance() {
    return sessionSum(&QVPWorldScores::distance);
}

int QVPScoreStore::getSessionPoints() {
    return qvSaturate<int>(sessionSum(&QVPWorldScores::points));
}

int QVPScoreStore::getSessionCoins() {
    return qvSaturate<int>(sessionSum(&QVPWorldScores::coins));
}

void QVPScoreStore::resetWorldScores(bool distance, bool points, bool coins, bool alsoBestAndTotal) {
    // Goes through every entry, the global one included.
    for (auto& [name, entry] : scores()) {
        if (distance) {
            resetRecord(entry.distance, alsoBestAndTotal);
        }
        if (points) {
            resetRecord(entry.points, alsoBestAndTotal);
        }
        if (coins) {
            resetRecord(entry.coins, alsoBestAndTotal);
        }
    }
}

void QVPScoreStore::clear() {
    scores().clear();
}

std::string QVPScoreStore::saveScores() {
    QVPSavedText::ItemWriter writer;
    for (const auto& [name, entry] : scores()) {
        if (writer.beginItem(name.empty() ? kGlobalName : name)) {
            writeRecord(writer, entry.distance);
            writeRecord(writer, entry.points);
            writeRecord(writer, entry.coins);
        }
    }
    return writer.take();
}

void QVPScoreStore::loadScores(const std::string& version, const std::string& text, bool discardCurrent) {
    static const QVPWorldScores kNoRun;
    ScoreMap kept;
    if (!discardCurrent) {
        // The swap empties the store yet keeps the old entries alive until their current values
        // are copied over.
        kept.swap(scores());
    }
    scores().clear();
    const std::vector<std::string_view> items = QVPSavedText::splitItems(text);
    const bool currentFormat = !version.empty() || holdsCurrentFormat(items);
    scores().reserve(items.size());
    for (std::string_view item : items) {
        const QVPSavedText::NamedItem named = QVPSavedText::splitNamed(item);
        // Only the reserved name may reach the global entry, so an item without a name is dropped.
        if (named.name.empty()) {
            continue;
        }
        const std::string name = named.name == kGlobalName ? std::string() : std::string(named.name);
        const auto [stored, isNew] = scores().try_emplace(name);
        // The first item of a name wins; later duplicates are ignored.
        if (!isNew) {
            continue;
        }
        QVPWorldScores& entry = stored->second;
        QVPSavedText::NumberReader reader(named.values);
        if (currentFormat) {
            readCurrentFormat(reader, entry);
        } else {
            readOldFormat(reader, entry);
        }
        const auto keptEntry = kept.find(name);
        keepCurrent(entry, keptEntry == kept.end() ? kNoRun : keptEntry->second);
    }
}
