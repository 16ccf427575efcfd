/*
 * Serves package entries to the file utility as plain byte buffers. Both lookups lock the same
 * mutex, because they share one reader with a current entry. A read builds the password, lets the
 * reader fill a vector, and copies that into the array the caller will own.
 */
#include "model/store/QVArchiveFileSource.h"

#include "DebugLog.h"
#include "model/store/QVArchivePassword.h"

#include <algorithm>
#include <exception>
#include <vector>

QVArchiveFileSource::QVArchiveFileSource(const std::string& archivePath, const std::string& passwordText)
    : reader(archivePath), passwordText(passwordText) {}

bool QVArchiveFileSource::exists(const std::string& relativePath) {
    std::lock_guard<std::mutex> lock(mutex);
    return reader.hasFile(relativePath);
}

std::unique_ptr<unsigned char[]> QVArchiveFileSource::read(const std::string& relativePath,
                                                           unsigned long& size) {
    size = 0;
    std::vector<unsigned char> bytes;
    try {
        std::lock_guard<std::mutex> lock(mutex);
        // Declared after the lock and inside the try block, so the password is wiped before the
        // mutex is released, also when the read raises.
        const QVArchivePassword password(passwordText);
        if (!reader.readFile(relativePath, bytes, password.text())) return nullptr;
    } catch (const std::exception& error) {
        debugLog("[QVArchiveFileSource] - cannot read %s: %s", relativePath.c_str(), error.what());
        return nullptr;
    }
    // An entry of zero bytes gives a non-null pointer with size 0, which tells it from a failed
    // read.
    auto result = std::make_unique<unsigned char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), result.get());
    size = bytes.size();
    return result;
}
