/*
 * Reads zip entries through one libzip handle, opened read-only and kept for the reader's
 * lifetime. The current index and the open file are the shared state: locating or walking closes
 * the open file before the index moves, so an open file belongs to the current entry. readFile
 * joins the steps: locate, open, copy out in chunks, close. Failures of libzip pass through
 * throwError, which turns its codes into exceptions that begin with the operation's prefix.
 */
#include "model/store/QVArchiveReader.h"

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace {

const char kOpenArchive[] = "Unable to open the archive";
const char kOpenFile[] = "Unable to open a file:";
const char kLocateFile[] = "Unable to locate the file:";
const char kLocateFirst[] = "Unable to locate the first file:";
const char kLocateNext[] = "Unable to locate the next file:";
const char kReadFile[] = "Unable to read the file:";

const std::size_t kChunkSize = 0x4000;

// Zip archives mark a directory entry by a slash at the end of its name.
bool isDirectory(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

// The error number of a failed system call, never "Success".
int systemErrorNumber(int systemCode) {
    // The code reported with the failure wins; errno is the fallback, and EIO stands in when both
    // are 0.
    if (systemCode != 0) return systemCode;
    return errno != 0 ? errno : EIO;
}

} // namespace

QVArchiveReader::QVArchiveReader(const std::string& path) {
    // zip_open gets no place for its error code, so errno is all that tells the cause; clearing it
    // keeps an older error from being reported.
    errno = 0;
    archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    if (!archive) throw std::system_error(systemErrorNumber(0), std::generic_category(), kOpenArchive);
    // An archive without entries keeps kNoEntry, which nameAt refuses.
    if (entryCount() > 0) currentIndex = 0;
}

QVArchiveReader::~QVArchiveReader() {
    // The file handle depends on the archive, so it is closed first; discarding then frees the
    // archive without writing anything.
    closeCurrentFile();
    zip_discard(archive);
}

// Codes not listed here end as " Unknown error", among them the unsupported methods raised by
// openCurrentFile and the missing entry raised by goToFirstFile.
void QVArchiveReader::throwError(int zipCode, int systemCode, const char* prefix) {
    switch (zipCode) {
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_NOPASSWD:
        throw std::runtime_error(std::string(prefix) + " Error P17");
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_EOF:
    case ZIP_ER_MEMORY:
        throw std::runtime_error(std::string(prefix) + " Bad archive");
    case ZIP_ER_INVAL:
        throw std::runtime_error(std::string(prefix) + " Invalid parameter");
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
    case ZIP_ER_OPEN:
        throw std::system_error(systemErrorNumber(systemCode), std::generic_category(), prefix);
    default:
        throw std::runtime_error(std::string(prefix) + " Unknown error");
    }
}

void QVArchiveReader::throwError(const zip_error_t* error, const char* prefix) {
    // libzip's accessors take a non-const pointer but only read.
    auto* mutableError = const_cast<zip_error_t*>(error);
    throwError(zip_error_code_zip(mutableError), zip_error_code_system(mutableError), prefix);
}

std::int64_t QVArchiveReader::entryCount() const {
    return zip_get_num_entries(archive, 0);
}

std::string QVArchiveReader::nameAt(std::int64_t index, const char* prefix) const {
    // Checked before the cast, which would turn -1 into 18446744073709551615.
    if (index < 0) throwError(ZIP_ER_INVAL, 0, prefix);
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
    if (!name) throwError(zip_get_error(archive), prefix);
    return name;
}

std::string QVArchiveReader::getCurrentFileName() const {
    return nameAt(currentIndex, kLocateFile);
}

zip_stat_t QVArchiveReader::currentStat(const char* prefix) const {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(currentIndex), 0, &stat) != 0)
        throwError(zip_get_error(archive), prefix);
    return stat;
}

void QVArchiveReader::openCurrentFile(const std::string& password) {
    // libzip leaks the entry's sources when it refuses a method after reading
    // the entry, so unsupported methods are refused before it is asked.
    const zip_stat_t stat = currentStat(kOpenFile);
    // libzip marks in "valid" which fields it has filled in, so a method is looked at only when
    // its bit is set.
    const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    if (encrypted && !zip_encryption_method_supported(stat.encryption_method, 0))
        throwError(ZIP_ER_ENCRNOTSUPP, 0, kOpenFile);
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
        throwError(ZIP_ER_COMPNOTSUPP, 0, kOpenFile);
    const char* secret = password.empty() ? nullptr : password.c_str();
    openFile = zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(currentIndex), 0, secret);
    if (!openFile) throwError(zip_get_error(archive), kOpenFile);
}

void QVArchiveReader::closeCurrentFile() {
    if (!openFile) return;
    zip_fclose(openFile);
    openFile = nullptr;
}

bool QVArchiveReader::locateFile(const std::string& name, const std::string& password) {
    // The kNoEntry test must come first, since nameAt raises on a negative index.
    const bool isCurrent = currentIndex != kNoEntry && nameAt(currentIndex, kLocateFile) == name;
    if (isCurrent && openFile) return true;
    closeCurrentFile();
    // The current entry is not looked up by name again. After a walk this matters when two entries
    // share a name: the one walked to is opened, not whichever the lookup finds.
    if (!isCurrent) {
        const zip_int64_t index = zip_name_locate(archive, name.c_str(), ZIP_FL_ENC_RAW);
        if (index < 0) {
            zip_error_t* error = zip_get_error(archive);
            // A missing entry leaves the current index as it was, although the file that was open
            // is closed by now.
            if (zip_error_code_zip(error) == ZIP_ER_NOENT) return false;
            throwError(error, kLocateFile);
        }
        currentIndex = index;
    }
    openCurrentFile(password);
    return true;
}

bool QVArchiveReader::hasFile(const std::string& name) const {
    return !isDirectory(name) && zip_name_locate(archive, name.c_str(), ZIP_FL_ENC_RAW) >= 0;
}

// Returns the first non-directory entry at or after the index. With entries "a/", "a/x" and "b/",
// a walk from 0 stops at index 1 and returns "a/x"; the next one starts at 2, skips "b/" and
// returns the empty text. At the end the current entry stays, so a further step gives the empty
// text again.
std::string QVArchiveReader::walkFrom(std::int64_t index, const char* prefix) {
    const std::int64_t count = entryCount();
    for (; index < count; ++index) {
        std::string name = nameAt(index, prefix);
        if (isDirectory(name)) continue;
        closeCurrentFile();
        currentIndex = index;
        return name;
    }
    return {};
}

std::string QVArchiveReader::goToFirstFile() {
    if (entryCount() <= 0) throwError(ZIP_ER_NOENT, 0, kLocateFirst);
    return walkFrom(0, kLocateFirst);
}

std::string QVArchiveReader::goToNextFile() {
    // With no current entry the index is -1, so the walk starts at 0 and an empty archive simply
    // ends it.
    return walkFrom(currentIndex + 1, kLocateNext);
}

std::uint64_t QVArchiveReader::declaredSize() const {
    const zip_stat_t stat = currentStat(kReadFile);
    // Also protects the reserve in readOpenFile: no more than 268435456 bytes are requested on the
    // word of the archive.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxEntrySize) throwError(ZIP_ER_INCONS, 0, kReadFile);
    return stat.size;
}

void QVArchiveReader::readOpenFile(std::vector<unsigned char>& bytes) {
    const std::uint64_t size = declaredSize();
    bytes.reserve(size);
    unsigned char chunk[kChunkSize];
    for (;;) {
        // Reading goes on until a count of 0 instead of stopping at the declared size, because
        // libzip compares the checksum when it reaches the end of the data.
        const zip_int64_t count = zip_fread(openFile, chunk, sizeof chunk);
        if (count < 0) throwError(zip_file_get_error(openFile), kReadFile);
        if (count == 0) break;
        // The bytes held never exceed the declared size, so the unsigned subtraction cannot wrap.
        // With size 10 and 8 bytes held, a chunk of 3 is more than the 2 left and raises before it
        // is stored.
        if (static_cast<std::uint64_t>(count) > size - bytes.size()) throwError(ZIP_ER_INCONS, 0, kReadFile);
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    // Catches the opposite case, data that ends before the declared size.
    if (bytes.size() != size) throwError(ZIP_ER_INCONS, 0, kReadFile);
}

bool QVArchiveReader::readFile(const std::string& name, std::vector<unsigned char>& bytes,
                               const std::string& password) {
    bytes = {};
    // Stands outside the try block because a failed open leaves no file to close and no bytes to
    // drop.
    if (!locateFile(name, password)) return false;
    try {
        readOpenFile(bytes);
    } catch (...) {
        // Drops a partly read entry, so the caller gets the whole entry or nothing; the exception
        // already holds its text, so closing the file does not affect it.
        bytes = {};
        closeCurrentFile();
        throw;
    }
    closeCurrentFile();
    return true;
}
