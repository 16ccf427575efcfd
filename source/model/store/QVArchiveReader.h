#pragma once

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

// Reads the entries of the game package, a zip archive whose entries may be
// encrypted (traditional zip encryption or WinZip AES). The reader has a
// current entry (the first one after opening, then the one last located or
// walked to) and opens at most that entry at a time.
//
// Every failure other than a missing entry or the end of the walk is raised:
// a std::runtime_error whose text is the operation's prefix followed by
// " Error P17" (wrong password), " Bad archive", " Invalid parameter" or
// " Unknown error", or a std::system_error for an I/O error.
class QVArchiveReader {
public:
    // Largest entry that is read; a bigger declared size is a bad archive.
    static constexpr std::uint64_t kMaxEntrySize = 256u << 20;

    explicit QVArchiveReader(const std::string& path);
    virtual ~QVArchiveReader();

    QVArchiveReader(const QVArchiveReader&) = delete;
    QVArchiveReader& operator=(const QVArchiveReader&) = delete;

    // The name of the current entry, raw bytes as stored.
    std::string getCurrentFileName() const;

    // Makes the named entry (exact, case-sensitive bytes) current and opens
    // it with the password (empty: none). False when there is no such entry.
    bool locateFile(const std::string& name, const std::string& password);

    // True when a file entry (not a directory) has the name; nothing opens
    // and the current entry stays.
    bool hasFile(const std::string& name) const;

    // Walk in archive order, skipping directory entries. Each step makes the
    // entry current and returns its name without opening it, so the caller
    // decides from the name whether to read it; reading that name then reads
    // this very entry. goToFirstFile raises on an archive without entries;
    // goToNextFile returns the empty text at the end.
    std::string goToFirstFile();
    std::string goToNextFile();

    // Reads the named entry whole. False with no bytes when there is no such
    // entry. After the read, or after any failure, no entry is open.
    bool readFile(const std::string& name, std::vector<unsigned char>& bytes, const std::string& password);

private:
    static constexpr std::int64_t kNoEntry = -1;

    [[noreturn]] static void throwError(int zipCode, int systemCode, const char* prefix);
    [[noreturn]] static void throwError(const zip_error_t* error, const char* prefix);

    std::string nameAt(std::int64_t index, const char* prefix) const;
    std::int64_t entryCount() const;
    std::string walkFrom(std::int64_t index, const char* prefix);
    zip_stat_t currentStat(const char* prefix) const;
    void openCurrentFile(const std::string& password);
    void closeCurrentFile();
    std::uint64_t declaredSize() const;
    void readOpenFile(std::vector<unsigned char>& bytes);

    zip_t* archive = nullptr;
    zip_file_t* openFile = nullptr; // when set, the open current entry
    std::int64_t currentIndex = kNoEntry;
};
