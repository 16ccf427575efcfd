#pragma once

#include "CCFileSource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cocos2d {

// Finds and reads the game's files. Relative names resolve against the resource root, the folder of
// the executable unless set otherwise; absolute names are taken as they stand. A name with a ".."
// component is refused, so a name built from package text (always relative to the root) cannot
// leave the root. Names under a mounted prefix are answered by the mounted source first, then by the
// disk. All operations may be called from several threads at once; purgeFileUtils only when no other
// thread uses the object.
class CCFileUtils {
public:
    static CCFileUtils* sharedFileUtils();
    static void purgeFileUtils();

    // Files larger than this are refused.
    static constexpr unsigned long maxFileSize = 256ul << 20;

    void setResourceRoot(const std::string& folder);

    // The absolute path of the name; empty for an empty or refused name.
    std::string fullPathForFilename(const std::string& name) const;

    // True for a regular file, on the disk or in a mounted source.
    bool isFileExist(const std::string& path) const;

    // The whole file in a buffer that the caller frees with delete[], or null when it cannot be read
    // (missing, refused, too large). size, when given, always gets the length: 0 on failure. Files
    // are read as bytes whatever the mode.
    unsigned char* getFileData(const std::string& path, const char* mode, unsigned long* size) const;

    // The length of a regular file on the disk, found without reading it (so it has no size limit);
    // 0 when it is missing, refused or not a regular file. Mounted sources are not asked.
    std::uint64_t getFileSize(const std::string& path) const;

    // The game's own folder for what it writes, with a trailing slash; created when missing.
    std::string getWritablePath() const;

    // Names under prefix (for instance "data/") are looked up in source first; a later mount of
    // the same prefix replaces the earlier one. The longest mounted prefix that matches wins.
    void mount(const std::string& prefix, std::shared_ptr<CCFileSource> source);
    void unmount(const std::string& prefix);

private:
    struct Mount {
        std::vector<std::string> prefix;
        std::shared_ptr<CCFileSource> source;
    };
    // Where a name lies: a mounted source with the path inside it (when one covers the name) and the
    // path on the disk. Not valid for an empty or refused name.
    struct Location {
        bool valid = false;
        std::shared_ptr<CCFileSource> source;
        std::string sourcePath;
        std::string diskPath;
    };

    CCFileUtils();
    Location locate(const std::string& name) const;
    void findMount(const std::vector<std::string>& components, Location& location) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_root;
    std::vector<Mount> m_mounts;
};

} // namespace cocos2d
