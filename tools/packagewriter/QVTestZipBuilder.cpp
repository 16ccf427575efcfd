/*
 * Records entries and builds the archive in memory when bytes() is called. That method hands each
 * entry to libzip, which writes the archive into a buffer source on zip_close(), and then reads
 * the buffer back. Errors from libzip are raised as std::runtime_error. The entries stay as they
 * were, so more can be added and bytes() called again.
 */
#include "packagewriter/QVTestZipBuilder.h"

#include <zip.h>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const std::string& what, zip_error_t* error) {
    throw std::runtime_error("QVTestZipBuilder: " + what + ": " + zip_error_strerror(error));
}

// Drops an archive that could not be written and raises its error.
[[noreturn]] void abandon(zip_t* archive, zip_source_t* target, const std::string& what) {
    // The text belongs to the archive, so it is copied before zip_discard() frees it.
    const std::string message = zip_strerror(archive);
    zip_discard(archive);
    // Gives up the extra reference that bytes() took with zip_source_keep(), so this may only be
    // called after that.
    zip_source_free(target);
    throw std::runtime_error("QVTestZipBuilder: " + what + ": " + message);
}

// libzip writes nothing for an archive without entries; a zip of no entries
// is its end-of-central-directory record alone.
std::vector<unsigned char> emptyArchive() {
    // The record is 22 bytes long without a comment. After the four signature bytes, its counts,
    // sizes and offset are all zero.
    std::vector<unsigned char> bytes(22, 0);
    bytes[0] = 'P';
    bytes[1] = 'K';
    bytes[2] = 5;
    bytes[3] = 6;
    return bytes;
}

zip_int32_t libzipCompression(QVTestZipBuilder::Compression method) {
    return method == QVTestZipBuilder::Compression::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
}

zip_uint16_t libzipEncryption(QVTestZipBuilder::Encryption method) {
    switch (method) {
    case QVTestZipBuilder::Encryption::Traditional:
        return ZIP_EM_TRAD_PKWARE;
    case QVTestZipBuilder::Encryption::Aes256:
        return ZIP_EM_AES_256;
    default:
        return ZIP_EM_NONE;
    }
}

std::vector<unsigned char> sourceBytes(zip_source_t* source) {
    zip_stat_t stat;
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0)
        fail("reading the archive back", zip_source_error(source));
    std::vector<unsigned char> bytes(stat.size);
    const zip_int64_t count = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A failed read returns -1 and a short one fewer bytes than the stat promised; both are
    // errors.
    if (count != static_cast<zip_int64_t>(bytes.size()))
        fail("reading the archive back", zip_source_error(source));
    return bytes;
}

} // namespace

QVTestZipBuilder& QVTestZipBuilder::compression(Compression method) {
    currentCompression = method;
    return *this;
}

QVTestZipBuilder& QVTestZipBuilder::encryption(Encryption method, const std::string& password) {
    currentEncryption = method;
    currentPassword = password;
    return *this;
}

QVTestZipBuilder& QVTestZipBuilder::addFile(const std::string& name, const std::string& bytes) {
    return addFile(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
}

QVTestZipBuilder& QVTestZipBuilder::addFile(const std::string& name,
                                            const std::vector<unsigned char>& bytes) {
    // The settings are copied into the entry, so later calls of compression() or encryption()
    // leave it unchanged.
    entries.push_back({name, bytes, false, currentCompression, currentEncryption, currentPassword});
    return *this;
}

QVTestZipBuilder& QVTestZipBuilder::addDirectory(const std::string& name) {
    // Directories have no data, so they ignore the current settings.
    entries.push_back({name, {}, true, Compression::Stored, Encryption::None, {}});
    return *this;
}

std::vector<unsigned char> QVTestZipBuilder::bytes() const {
    if (entries.empty()) return emptyArchive();
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        // A failed open leaves the source with the caller. The error is held in a separate
        // variable and can still be reported after the free.
        zip_source_free(target);
        fail("creating the archive", &error);
    }
    // The archive owns the source and releases it on closing; this second reference keeps the
    // written buffer alive for sourceBytes().
    zip_source_keep(target);
    for (const Entry& entry : entries) {
        zip_int64_t index = -1;
        if (entry.directory) {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // With a last argument of 0 libzip neither copies nor frees the bytes. They are read
            // during zip_close(), so the entries must stay unchanged until then.
            zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            index = data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_RAW) : -1;
            // zip_file_add() takes over the source only when it succeeds.
            if (index < 0) zip_source_free(data);
        }
        if (index < 0 ||
            zip_set_file_compression(archive, index, libzipCompression(entry.compression), 0) != 0 ||
            zip_file_set_encryption(archive, index, libzipEncryption(entry.encryption),
                                    entry.password.empty() ? nullptr : entry.password.c_str()) != 0)
            abandon(archive, target, entry.name);
    }
    // A successful close frees the archive, while a failed one leaves it open for abandon() to
    // discard.
    if (zip_close(archive) != 0) abandon(archive, target, "writing the archive");
    std::vector<unsigned char> result = sourceBytes(target);
    zip_source_free(target);
    return result;
}
