/*
 * Reads and replaces whole files through POSIX descriptors, turning system errors into a log line
 * and a result value. A read opens the file first and then checks type and size on the open
 * descriptor, before any memory is allocated. A write goes to a neighbouring temporary file that
 * is synced, closed and only then renamed over the target; that order is what keeps the old
 * contents intact until the new ones are complete.
 */
#include "LocalFile.h"

#include "DebugLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (a delayed write error shows here).
    bool close() {
        int fd = m_fd;
        // Forgotten before closing, so that the destructor cannot close the same number again
        // after the system has given it to another file.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

void logFailure(const char* what, const std::string& path) {
    // Reads errno, so it has to run before any clean-up call that could change it.
    debugLog("[LocalFile] - %s %s: %s", what, path.c_str(), std::strerror(errno));
}

bool readAll(int fd, unsigned char* buffer, unsigned long size) {
    unsigned long done = 0;
    while (done < size) {
        // One call may deliver fewer bytes than asked for, hence the loop; a call interrupted by a
        // signal is repeated.
        ssize_t count = ::read(fd, buffer + done, size - done);
        if (count < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for example because it shrank after its size was taken;
        // that counts as failure.
        if (count <= 0) return false;
        done += static_cast<unsigned long>(count);
    }
    return true;
}

bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t count = ::write(fd, contents.data() + done, contents.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    // "a.xml" gives ".", "/a.xml" gives "/" and "/data/a.xml" gives "/data".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Only logged: the rename has already happened, so the new contents are in place.
    if (fd.get() < 0 || ::fsync(fd.get()) != 0) logFailure("cannot sync folder", folder);
}

bool writeAndSync(const std::string& path, const std::string& contents) {
    // A leftover of an interrupted write is replaced; never follow a link planted in its place.
    ::unlink(path.c_str());
    // O_EXCL makes the open fail if the name exists again after the unlink. Mode 0600 limits
    // access to the owner, and the target takes on that mode with the rename.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        logFailure("cannot create", path);
        return false;
    }
    // Stops at the first failing step. Without the sync, a crash after the rename could leave the
    // new name on incomplete data.
    if (!writeAll(fd.get(), contents) || ::fsync(fd.get()) != 0 || !fd.close()) {
        logFailure("cannot write", path);
        return false;
    }
    return true;
}

} // namespace

LocalFile::ReadResult LocalFile::read(const std::string& path, unsigned long maxSize,
                                      std::unique_ptr<unsigned char[]>& bytes, unsigned long& size) {
    bytes.reset();
    size = 0;
    // Non-blocking, so that opening a named pipe cannot hang; it is refused below.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        logFailure("cannot open", path);
        return ReadResult::Failed;
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        debugLog("[LocalFile] - not a regular file: %s", path.c_str());
        return ReadResult::Failed;
    }
    unsigned long length = static_cast<unsigned long>(status.st_size);
    if (length > maxSize) {
        debugLog("[LocalFile] - file of %lu bytes is over the limit of %lu: %s", length, maxSize,
                 path.c_str());
        return ReadResult::Failed;
    }
    // An empty file is a successful read with size 0 and a non-null buffer.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[length > 0 ? length : 1]);
    if (!readAll(fd.get(), buffer.get(), length)) {
        logFailure("cannot read", path);
        return ReadResult::Failed;
    }
    bytes = std::move(buffer);
    size = length;
    return ReadResult::Read;
}

bool LocalFile::writeAtomically(const std::string& path, const std::string& contents) {
    // Placed beside the target so that both are in the same folder, as a rename cannot cross file
    // systems.
    const std::string temporary = path + ".tmp";
    if (!writeAndSync(temporary, contents)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        logFailure("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool LocalFile::createFolders(const std::string& folder) {
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        debugLog("[LocalFile] - cannot create folder %s: %s", folder.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool LocalFile::isRegularFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined gives false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, error);
}

} // namespace cocos2d
