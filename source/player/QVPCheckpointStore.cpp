/*
 * Holds a table of checkpoints keyed by world name and converts it to and from the saved progress
 * text. Loading empties the table, splits the text into named items and reads each item's numbers
 * into the entry of that name. Saving walks the present entries and writes the same six numbers in
 * the same order, so readCheckpoint and saveCheckpoints have to change together.
 */
#include "player/QVPCheckpointStore.h"

#include "player/QVPLastingTable.h"
#include "player/QVPSavedText.h"
#include "player/screens/QVPScreenController.h"

namespace {

QVPLastingTable<QVPCheckpoint>& checkpoints() {
    static QVPLastingTable<QVPCheckpoint> table{QVPCheckpoint()};
    return table;
}

// The six numbers in order; one that cannot be read keeps its default, and so
// does every later one.
void readCheckpoint(std::string_view values, QVPCheckpoint& checkpoint) {
    QVPSavedText::NumberReader reader(values);
    // The chain stops at the first failed read: "1 2 x 4 5 6" sets the position to (1, 2) and
    // leaves the rest of the entry as it was.
    reader.read(checkpoint.position.x) && reader.read(checkpoint.position.y) &&
        reader.read(checkpoint.cameraPosition.x) && reader.read(checkpoint.cameraPosition.y) &&
        reader.read(checkpoint.distance) && reader.read(checkpoint.sectionId);
}

} // namespace

QVPCheckpoint* QVPCheckpointStore::getCurrentCheckpoint() {
    const std::string& world = QVPScreenController::shared().getCurrentWorldName();
    return world.empty() ? nullptr : &getCheckpoint(world);
}

QVPCheckpoint& QVPCheckpointStore::getCheckpoint(const std::string& worldName) {
    return checkpoints().get(worldName);
}

void QVPCheckpointStore::clear() {
    checkpoints().clear();
}

void QVPCheckpointStore::loadCheckpoints(const std::string& text) {
    clear();
    for (std::string_view item : QVPSavedText::splitItems(text)) {
        const QVPSavedText::NamedItem named = QVPSavedText::splitNamed(item);
        // An empty name stands for no world, as in getCurrentCheckpoint, so such an item has no
        // entry to fill.
        if (named.name.empty()) {
            continue;
        }
        if (QVPCheckpoint* checkpoint = checkpoints().fill(std::string(named.name))) {
            readCheckpoint(named.values, *checkpoint);
        }
    }
}

std::string QVPCheckpointStore::saveCheckpoints() {
    QVPSavedText::ItemWriter writer;
    checkpoints().forEachPresent([&writer](const std::string& world, const QVPCheckpoint& checkpoint) {
        // When the writer refuses the name, the numbers are skipped too, so they cannot end up in
        // another world's item.
        if (writer.beginItem(world)) {
            writer.addFloat(checkpoint.position.x);
            writer.addFloat(checkpoint.position.y);
            writer.addFloat(checkpoint.cameraPosition.x);
            writer.addFloat(checkpoint.cameraPosition.y);
            writer.addFloat(checkpoint.distance);
            writer.addInteger(checkpoint.sectionId);
        }
    });
    return writer.take();
}
