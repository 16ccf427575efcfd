/*
 * Collects entries and turns them into package files only on request. files() does the work: it
 * learns the key names from a trial run of the models' writers, installs them as the table of the
 * shared key dictionary, packs the models, then applies replacements and drops. writeFolder() and
 * addTo() each run it afresh and differ only in where the files go. The dictionary is cleared on
 * the way, so a table that a caller had installed is lost.
 */
#include "packagewriter/QVTestGamePackage.h"

#include "model/QVKeyDictionary.h"
#include "model/QVPackMap.h"
#include "packagewriter/PackedBytes.h"
#include "packagewriter/QVTestScrambler.h"
#include "packagewriter/QVTestZipBuilder.h"

#include <fstream>
#include <set>
#include <utility>

namespace {

const char kKeysPack[] = "Keys.pack";

// The names that the pack reader knows without a table, at their ids.
const std::pair<uint32_t, const char*> kBuiltInKeys[] = {
    {10, "value"}, {33, "Class Name"}, {42, "id"}, {50, "User ID"}};
// One past the highest built-in id, so that each of them fits in the first block of lines; a
// higher built-in id needs a higher end.
const size_t kBuiltInIdsEnd = 51;

// Records follow one another with no count or separator, in the order of the models. Each model
// gets its own map, so no values carry over from the previous one.
template <class Write> std::string packedRecords(const QVModel::List& models, Write write) {
    std::string bytes;
    for (const QVModel::Pointer& model : models) {
        msgpack::zone zone;
        QVPackMap map(zone);
        write(*model, map);
        bytes += bytesOf(map);
    }
    return bytes;
}

} // namespace

QVTestGamePackage& QVTestGamePackage::addPacks(const std::string& stem, const QVModel::List& models) {
    mEntries.push_back({{stem, "", false}, models});
    return *this;
}

QVTestGamePackage& QVTestGamePackage::addFile(const std::string& name, const std::string& bytes) {
    mEntries.push_back({{name, bytes, false}, {}});
    return *this;
}

QVTestGamePackage& QVTestGamePackage::addDirectory(const std::string& name) {
    mEntries.push_back({{name, "", true}, {}});
    return *this;
}

QVTestGamePackage& QVTestGamePackage::replaceFile(const std::string& name, const std::string& bytes) {
    mReplaced[name] = bytes;
    return *this;
}

QVTestGamePackage& QVTestGamePackage::dropFile(const std::string& name) {
    mDropped.insert(name);
    return *this;
}

// Every name the records use, as the writers themselves name them; the ids
// around the built-in ones go to the other names, then to unused ones.
std::vector<std::string> QVTestGamePackage::keyNames() const {
    QVKeyDictionary::clear();
    QVKeyDictionary::setCollectingKeys(true);
    for (const Entry& entry : mEntries) {
        // The packed bytes are thrown away; this run only makes the writers name their keys. It
        // has to call the same writers as madeFiles(), or a name could be missing from the table.
        packedRecords(entry.models, [](const QVModel& model, QVPackMap& map) {
            model.registerKeys();
            model.pack(map);
            model.packConnections(map);
        });
    }
    // Copied before the dictionary is cleared. The set is sorted, so the same names get the same
    // ids whatever the order of the models.
    std::set<std::string> names = QVKeyDictionary::registeredKeys();
    QVKeyDictionary::clear();
    std::vector<std::string> lines(kBuiltInIdsEnd);
    for (const auto& [id, name] : kBuiltInKeys) {
        // Without this a built-in name would be listed a second time under another id.
        names.erase(name);
        lines[id] = name;
    }
    auto next = names.begin();
    for (size_t id = 0; id < lines.size(); ++id) {
        if (lines[id].empty()) {
            // With only "A" and "B" left over, ids 0 and 1 take them, id 2 becomes "unused key 2",
            // and id 10 stays "value".
            lines[id] = next != names.end() ? *next++ : "unused key " + std::to_string(id);
        }
    }
    // Names that found no free id below 51 continue from 51 upwards.
    lines.insert(lines.end(), next, names.end());
    return lines;
}

std::vector<QVTestGamePackage::File> QVTestGamePackage::madeFiles(const Entry& entry) {
    if (entry.models.empty()) {
        return {entry.file};
    }
    return {{entry.file.name + ".attributes.pack",
             packedRecords(entry.models, [](const QVModel& model, QVPackMap& map) { model.pack(map); })},
            {entry.file.name + ".connections.pack",
             packedRecords(entry.models,
                           [](const QVModel& model, QVPackMap& map) { model.packConnections(map); })}};
}

std::vector<QVTestGamePackage::File> QVTestGamePackage::files() const {
    // Has to run before setKeys(), because it clears the dictionary.
    const std::vector<std::string> names = keyNames();
    QVKeyDictionary::KeyTable table;
    for (size_t id = 0; id < names.size(); ++id) {
        table.emplace(names[id], static_cast<uint32_t>(id));
    }
    const std::vector<unsigned char> keys = scrambleKeysPack(names, mUserId);
    std::vector<File> made = {{kKeysPack, std::string(keys.begin(), keys.end())}};
    QVKeyDictionary::setKeys(table);
    for (const Entry& entry : mEntries) {
        for (File& file : madeFiles(entry)) {
            made.push_back(std::move(file));
        }
    }
    QVKeyDictionary::clear();
    std::vector<File> result;
    for (File& file : made) {
        // Matched by final name, such as "<stem>.attributes.pack". Replacement bytes go in as they
        // are, even for Keys.pack, with no scrambling. A name both replaced and dropped is
        // dropped, and a name that matches no file has no effect.
        const auto replaced = mReplaced.find(file.name);
        if (replaced != mReplaced.end()) {
            file.bytes = replaced->second;
        }
        if (mDropped.count(file.name) == 0) {
            result.push_back(std::move(file));
        }
    }
    return result;
}

void QVTestGamePackage::writeFolder(const std::filesystem::path& folder) const {
    for (const File& file : files()) {
        const std::filesystem::path path = folder / file.name;
        if (file.directory) {
            std::filesystem::create_directories(path);
            continue;
        }
        // Entry names may contain folders that have no directory entry of their own.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << file.bytes;
    }
}

void QVTestGamePackage::addTo(QVTestZipBuilder& zip) const {
    for (const File& file : files()) {
        if (file.directory) {
            zip.addDirectory(file.name);
        } else {
            zip.addFile(file.name, file.bytes);
        }
    }
}
