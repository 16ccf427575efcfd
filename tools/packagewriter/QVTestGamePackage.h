#pragma once

#include "model/QVModel.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class QVTestZipBuilder;

// A game package made from models built in code: each pack file holds the
// records that the models' own writers make, and Keys.pack lists the key
// names those records use, scrambled for the "User ID". The names "value",
// "Class Name", "id" and "User ID" sit at their built-in ids so that the
// general settings read before the table is installed. Other files (media,
// hand-written packs) go in as given. The package is written as a data folder
// or as the entries of a zip package: Keys.pack first, then every file in the
// order it was added.
class QVTestGamePackage {
public:
    struct File {
        std::string name;
        std::string bytes;
        bool directory = false;
    };

    explicit QVTestGamePackage(std::string userId) : mUserId(std::move(userId)) {}

    // "<stem>.attributes.pack" and "<stem>.connections.pack", one record per model.
    QVTestGamePackage& addPacks(const std::string& stem, const QVModel::List& models);
    QVTestGamePackage& addFile(const std::string& name, const std::string& bytes);
    // A directory entry of the zip; the data folder gets the folder.
    QVTestGamePackage& addDirectory(const std::string& name);
    // Replaces a made file (Keys.pack too) by other bytes, or drops it.
    QVTestGamePackage& replaceFile(const std::string& name, const std::string& bytes);
    QVTestGamePackage& dropFile(const std::string& name);

    // The key names by id: the lines of Keys.pack before scrambling.
    std::vector<std::string> keyNames() const;
    // Keys.pack, then the files and directories in the order they were added.
    std::vector<File> files() const;
    void writeFolder(const std::filesystem::path& folder) const;
    // Each entry with the zip builder's compression and encryption.
    void addTo(QVTestZipBuilder& zip) const;

private:
    struct Entry {
        File file;
        QVModel::List models; // a pack pair named after the file when not empty
    };

    static std::vector<File> madeFiles(const Entry& entry);

    std::string mUserId;
    std::vector<Entry> mEntries;
    std::map<std::string, std::string> mReplaced;
    std::set<std::string> mDropped;
};
