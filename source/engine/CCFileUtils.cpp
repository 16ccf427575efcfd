/*
 * Turns a file name into a place to read from and then checks, reads or measures the file there.
 * Names are cut into components first, so the root, the mounted prefixes and the names are
 * compared component by component. Lookups pass through locate, which takes m_mutex, copies what
 * it needs into a Location and lets go, so disk and source access happens outside the lock. The
 * shared object has a separate mutex for its creation and deletion.
 */
#include "CCFileUtils.h"

#include "DebugLog.h"
#include "LocalFile.h"
#include "UserDataFolder.h"

#include <algorithm>
#include <filesystem>

namespace cocos2d {

namespace {

std::mutex instanceMutex;
CCFileUtils* instance = nullptr;

// Splits a name at '/' into its components, dropping empty and "." ones; false on a ".." component.
bool splitPath(const std::string& name, std::vector<std::string>& components) {
    components.clear();
    std::size_t start = 0;
    // The bound is inclusive, so a trailing '/' leads to one more pass with an empty component,
    // which is dropped: "data//a/./b/" gives data, a, b.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string component = name.substr(start, end - start);
        // The components collected before the ".." stay in the vector, so callers must not use it
        // after false.
        if (component == "..") return false;
        if (!component.empty() && component != ".") components.push_back(component);
        start = end + 1;
    }
    return true;
}

std::string joinPath(const std::vector<std::string>& components, std::size_t first) {
    std::string path;
    for (std::size_t i = first; i < components.size(); ++i) {
        if (i > first) path += '/';
        path += components[i];
    }
    return path;
}

// Whole components are compared, so "data" covers "data/a.png" but not "database/a.png". An empty
// prefix covers everything.
bool startsWith(const std::vector<std::string>& components, const std::vector<std::string>& prefix) {
    return prefix.size() <= components.size() && std::equal(prefix.begin(), prefix.end(), components.begin());
}

// The components of a folder made absolute, with "." and ".." resolved.
std::vector<std::string> absoluteFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // lexically_normal removes each ".." from an absolute path, so splitPath cannot refuse it
    // here. It works on the text alone and does not follow symbolic links.
    std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
    std::vector<std::string> components;
    splitPath(absolute.string(), components);
    return components;
}

std::vector<std::string> executableFolder() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        debugLog("[CCFileUtils] - cannot find the executable (%s); using the current folder",
                 error.message().c_str());
        return absoluteFolder(".");
    }
    return absoluteFolder(executable.parent_path());
}

} // namespace

CCFileUtils* CCFileUtils::sharedFileUtils() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) instance = new CCFileUtils();
    return instance;
}

void CCFileUtils::purgeFileUtils() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    delete instance;
    instance = nullptr;
}

CCFileUtils::CCFileUtils() : m_root(executableFolder()) {}

void CCFileUtils::setResourceRoot(const std::string& folder) {
    // The folder is resolved before the lock is taken, so lookups on other threads wait only for
    // the move.
    std::vector<std::string> root = absoluteFolder(folder);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_root = std::move(root);
}

std::string CCFileUtils::fullPathForFilename(const std::string& name) const {
    return locate(name).diskPath;
}

bool CCFileUtils::isFileExist(const std::string& path) const {
    Location location = locate(path);
    if (!location.valid) return false;
    // A file that the source lacks falls through to the disk, in the same order as in getFileData.
    if (location.source && location.source->exists(location.sourcePath)) return true;
    return LocalFile::isRegularFile(location.diskPath);
}

unsigned char* CCFileUtils::getFileData(const std::string& path, const char*, unsigned long* size) const {
    std::unique_ptr<unsigned char[]> bytes;
    unsigned long length = 0;
    Location location = locate(path);
    if (location.valid && location.source && location.source->exists(location.sourcePath)) {
        // A file the source holds but cannot read is a failure, not a reason to read the disk.
        bytes = location.source->read(location.sourcePath, length);
        if (!bytes) debugLog("[CCFileUtils] - cannot read %s from its mounted source", path.c_str());
    } else if (location.valid && LocalFile::read(location.diskPath, maxFileSize, bytes, length) ==
                                     LocalFile::ReadResult::Missing) {
        debugLog("[CCFileUtils] - file not found: %s", path.c_str());
    }
    // Whatever a failed read left in length, the caller gets 0 with the null pointer.
    if (!bytes) length = 0;
    if (size) *size = length;
    return bytes.release();
}

std::uint64_t CCFileUtils::getFileSize(const std::string& path) const {
    Location location = locate(path);
    if (!location.valid) return 0;
    if (!LocalFile::isRegularFile(location.diskPath)) return 0;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(location.diskPath, error);
    // On failure file_size returns the largest uintmax_t value, so the error code has to be tested
    // before the size is used.
    return error ? 0 : size;
}

std::string CCFileUtils::getWritablePath() const {
    std::string folder = UserDataFolder::path();
    if (!folder.empty()) LocalFile::createFolders(folder);
    return folder;
}

void CCFileUtils::mount(const std::string& prefix, std::shared_ptr<CCFileSource> source) {
    std::vector<std::string> components;
    if (!source || !splitPath(prefix, components)) {
        debugLog("[CCFileUtils] - refused to mount at %s", prefix.c_str());
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Mount& mounted : m_mounts) {
        // Replacing the source in place keeps each prefix unique in m_mounts, which lets unmount
        // stop at its first match.
        if (mounted.prefix == components) {
            mounted.source = std::move(source);
            return;
        }
    }
    m_mounts.push_back({std::move(components), std::move(source)});
}

void CCFileUtils::unmount(const std::string& prefix) {
    std::vector<std::string> components;
    if (!splitPath(prefix, components)) return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_mounts.begin(); it != m_mounts.end(); ++it) {
        if (it->prefix == components) {
            m_mounts.erase(it);
            return;
        }
    }
}

CCFileUtils::Location CCFileUtils::locate(const std::string& name) const {
    Location location;
    std::vector<std::string> components;
    if (name.empty()) return location;
    if (!splitPath(name, components)) {
        debugLog("[CCFileUtils] - refused a name with \"..\": %s", name.c_str());
        return location;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    bool absolute = name[0] == '/';
    // An absolute name inside the root is treated like a relative one, so that mounts can answer
    // it. With the root /opt/game, "/opt/game/data/a.png" becomes data/a.png and a mount at "data"
    // is asked, while "/tmp/a.png" goes to the disk alone.
    if (absolute && !startsWith(components, m_root)) {
        location.diskPath = "/" + joinPath(components, 0);
    } else {
        if (absolute) components.erase(components.begin(), components.begin() + m_root.size());
        findMount(components, location);
        std::vector<std::string> full = m_root;
        full.insert(full.end(), components.begin(), components.end());
        location.diskPath = "/" + joinPath(full, 0);
    }
    location.valid = true;
    return location;
}

// Called by locate with m_mutex held. The mutex is not recursive, so locking it here again would
// be an error.
void CCFileUtils::findMount(const std::vector<std::string>& components, Location& location) const {
    const Mount* best = nullptr;
    for (const Mount& mounted : m_mounts) {
        // With mounts at "data" and "data/maps", the name data/maps/a.txt matches both. The second
        // wins with two components, and the path inside it is a.txt.
        if (startsWith(components, mounted.prefix) && (!best || mounted.prefix.size() > best->prefix.size()))
            best = &mounted;
    }
    if (!best) return;
    // Copying the shared_ptr keeps the source alive after the lock is released, even if another
    // thread unmounts it before the caller has finished with it.
    location.source = best->source;
    location.sourcePath = joinPath(components, best->prefix.size());
}

} // namespace cocos2d
