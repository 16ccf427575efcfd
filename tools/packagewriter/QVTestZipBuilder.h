#pragma once

#include <string>
#include <vector>

// Builds zip archives for tests from in-memory entries, through libzip.
// Entries are written in the order they are added, each with the compression
// and encryption that were set when it was added.
class QVTestZipBuilder {
public:
    enum class Compression { Stored, Deflated };
    enum class Encryption { None, Traditional, Aes256 };

    QVTestZipBuilder& compression(Compression method);
    // An empty password with an encryption other than None is refused by libzip.
    QVTestZipBuilder& encryption(Encryption method, const std::string& password = {});

    QVTestZipBuilder& addFile(const std::string& name, const std::string& bytes);
    QVTestZipBuilder& addFile(const std::string& name, const std::vector<unsigned char>& bytes);
    // A directory entry; libzip ends its name with "/".
    QVTestZipBuilder& addDirectory(const std::string& name);

    std::vector<unsigned char> bytes() const;

private:
    struct Entry {
        std::string name;
        std::vector<unsigned char> bytes;
        bool directory;
        Compression compression;
        Encryption encryption;
        std::string password;
    };

    std::vector<Entry> entries;
    Compression currentCompression = Compression::Deflated;
    Encryption currentEncryption = Encryption::None;
    std::string currentPassword;
};
