#pragma once

#include <memory>
#include <string>

namespace cocos2d {

// Whole-file access to the local disk with the guards that untrusted files need: reads are capped
// in size and refuse anything but regular files; writes never leave a half-written file behind.
class LocalFile {
public:
    enum class ReadResult { Read, Missing, Failed };

    // Reads the regular file at path whole. Missing (no log line) when it does not exist; Failed with
    // a log line when it is larger than maxSize bytes, not a regular file, or cannot be read.
    // On anything but Read, bytes is null and size 0.
    static ReadResult read(const std::string& path, unsigned long maxSize,
                           std::unique_ptr<unsigned char[]>& bytes, unsigned long& size);

    // Writes contents to path + ".tmp", syncs it, renames it over path and syncs the folder, so that a
    // crash or a full disk leaves either the old file or the new one. On failure the old file is
    // untouched, the temporary file is removed, a log line is written and false returned.
    static bool writeAtomically(const std::string& path, const std::string& contents);

    // Creates the folder and its missing parents; false with a log line when that fails.
    static bool createFolders(const std::string& folder);

    static bool isRegularFile(const std::string& path);
};

} // namespace cocos2d
