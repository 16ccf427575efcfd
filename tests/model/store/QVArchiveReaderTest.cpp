/*
 * Runs the archive reader over small ZIP files that are built in memory, written to a temporary
 * folder and opened by path. The good archives cover walking, lookup by name and the mixes of
 * compression and encryption. The bad ones are made by patching bytes at fixed ZIP header offsets,
 * which works because the first entry's local header starts at offset 0. A missing name gives
 * false, while a damaged or refused entry throws, and the tests then check that the same reader
 * can still read a good entry.
 */
#include "model/store/QVArchiveReader.h"
#include "engine/TemporaryFolder.h"
#include "packagewriter/QVTestZipBuilder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <tuple>

namespace {

using Bytes = std::vector<unsigned char>;
using Compression = QVTestZipBuilder::Compression;
using Encryption = QVTestZipBuilder::Encryption;

const char kPassword[] = "entry password";

Bytes patternBytes(std::size_t size) {
    Bytes bytes(size);
    // Byte i is the low byte of i * 7919 / 8: 0 for i = 0, 221 for i = 1 (989 - 3 * 256), 187 for
    // i = 2. The sequence repeats after 2048 bytes, so deflate has something to shrink.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<unsigned char>((i * 7919) >> 3);
    return bytes;
}

// The message of the error that an operation raises, or "" when it raises none.
template <typename Operation> std::string errorOf(Operation operation) {
    // An exception with an empty message would look like success here, so a caller that expects a
    // failure must compare with a message or require a nonempty one.
    try {
        operation();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// Lowest byte first: 64 00 00 00 in hex reads as 100. The top byte is widened to unsigned before
// its shift, since a value of 0x80 or more shifted by 24 would not fit a signed int. The caller
// must leave four bytes from the offset on.
std::uint32_t readLe32(const Bytes& bytes, std::size_t offset) {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           std::uint32_t(bytes[offset + 3]) << 24;
}

// The inverse of readLe32: 101 is stored as 65 00 00 00 in hex.
void writeLe32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Compares exactly four bytes, so the signature must have at least four. EXPECT_NE records a miss
// but does not stop the test, and the result is then the size of the archive.
std::size_t find(const Bytes& bytes, const char* signature, std::size_t from = 0) {
    const auto at = std::search(bytes.begin() + from, bytes.end(), signature, signature + 4);
    EXPECT_NE(at, bytes.end()) << "no signature";
    return static_cast<std::size_t>(at - bytes.begin());
}

// Offset of the first entry's data: after its local header, name and extra field.
std::size_t firstEntryData(const Bytes& archive) {
    // A local header has 30 fixed bytes, with the name length at 26 and the extra field length at
    // 28. For the 31-character name "QVModelScreen.0.attributes.pack" without an extra field, the
    // data starts at 30 + 31 = 61.
    return 30 + (archive[26] | archive[27] << 8) + (archive[28] | archive[29] << 8);
}

// The uncompressed size is stored twice, at offset 22 of the local header and 24 of the
// central-directory record. Both get the same value, so the lie shows against the data and not as
// a disagreement between the headers.
void declareFirstEntrySize(Bytes& archive, std::uint32_t size) {
    writeLe32(archive, 22, size);
    writeLe32(archive, find(archive, "PK\x01\x02") + 24, size);
}

// The text becomes part of a test name, where googletest accepts letters and digits but no spaces
// or dashes.
std::string encryptionName(Encryption encryption) {
    switch (encryption) {
    case Encryption::Traditional:
        return "Traditional";
    case Encryption::Aes256:
        return "Aes256";
    default:
        return "None";
    }
}

// Joins both parameters into a distinct name such as "Aes256Deflated", because two variants of a
// suite may not share a name.
std::string methodName(const testing::TestParamInfo<std::tuple<Encryption, Compression>>& info) {
    const Compression compression = std::get<1>(info.param);
    return encryptionName(std::get<0>(info.param)) +
           (compression == Compression::Stored ? "Stored" : "Deflated");
}

void writeLe16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<unsigned char>(value);
    bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

// Sets a 16-bit field of the first entry in its local header and its
// central-directory record alike.
void setFirstEntryField(Bytes& archive, std::size_t localOffset, std::size_t centralOffset,
                        std::uint16_t value) {
    // The central record holds these fields two bytes further on than the local header, hence two
    // offsets. The first central signature found belongs to the first entry.
    writeLe16(archive, localOffset, value);
    writeLe16(archive, find(archive, "PK\x01\x02") + centralOffset, value);
}

// Puts archives and odd files into a folder that lives as long as the test. package() uses one
// fixed file name, so tests that call it in a loop keep the reader inside the loop body, where it
// is gone before the next archive is written.
class QVArchiveReaderTest : public testing::Test {
protected:
    std::string package(const QVTestZipBuilder& builder) { return package(builder.bytes()); }
    std::string package(const Bytes& archive) { return file("data.pkg", archive); }
    std::string file(const std::string& name, const Bytes& bytes) {
        return dir.write(name, std::string(bytes.begin(), bytes.end())).string();
    }

    // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer,
    // so the reader has to turn the path down without hanging.
    std::string pipe(const std::string& name) {
        const std::string path = (dir.path() / name).string();
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << std::strerror(errno);
        return path;
    }

    TemporaryFolder dir;
};

// Runs its tests once for each pair of encryption and compression, with the builder and the
// password both taken from the same parameter so that they match.
class QVArchiveReaderEachMethod : public QVArchiveReaderTest,
                                  public testing::WithParamInterface<std::tuple<Encryption, Compression>> {
protected:
    QVTestZipBuilder builder() const {
        const auto [encryption, compression] = GetParam();
        QVTestZipBuilder result;
        // Both settings are made before the builder is handed out, because they apply to the
        // entries added after them.
        result.compression(compression);
        if (encryption != Encryption::None) result.encryption(encryption, kPassword);
        return result;
    }
    std::string password() const { return std::get<0>(GetParam()) == Encryption::None ? "" : kPassword; }
};

TEST_P(QVArchiveReaderEachMethod, WalksFilesInArchiveOrderAndReadsEachWhole) {
    const Bytes image = patternBytes(40000); // three chunks: 16384, 16384, 7232
    QVArchiveReader reader(package(builder()
                                       .addDirectory("images/")
                                       .addFile("images/QVModelSprite_7.png", image)
                                       .addFile("Keys.pack", "id\nvalue\n")
                                       .addFile("QVModelScreen.0.attributes.pack", "")));

    Bytes bytes;
    // The directory entry comes first in the archive, but the walk passes over it.
    EXPECT_EQ(reader.goToFirstFile(), "images/QVModelSprite_7.png");
    // Reading the current file must leave the walk where it is: the next step below still goes to
    // Keys.pack.
    ASSERT_TRUE(reader.readFile("images/QVModelSprite_7.png", bytes, password()));
    EXPECT_EQ(bytes, image);
    EXPECT_EQ(reader.goToNextFile(), "Keys.pack");
    EXPECT_EQ(reader.getCurrentFileName(), "Keys.pack");
    EXPECT_EQ(reader.goToNextFile(), "QVModelScreen.0.attributes.pack");
    // An empty file is a successful read with no bytes, unlike a missing one, which returns false.
    ASSERT_TRUE(reader.readFile("QVModelScreen.0.attributes.pack", bytes, password()));
    EXPECT_TRUE(bytes.empty());
    // The end is stable: a further step gives "" again and does not wrap round to the first file.
    EXPECT_EQ(reader.goToNextFile(), "");
    EXPECT_EQ(reader.goToNextFile(), "");

    // Reading by name does not depend on the walk, which has ended here, and a second read starts
    // from the beginning of the entry.
    for (int time = 0; time < 2; ++time) {
        ASSERT_TRUE(reader.readFile("Keys.pack", bytes, password()));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "id\nvalue\n");
    }
    ASSERT_TRUE(reader.readFile("images/QVModelSprite_7.png", bytes, password()));
    EXPECT_EQ(bytes, image);
}

TEST_P(QVArchiveReaderEachMethod, MissingNamesAreFalseWithNoBytes) {
    QVArchiveReader reader(package(builder().addFile("Keys.pack", "id\n")));
    // Starts with bytes in it, so that the first miss shows that the reader clears the buffer.
    Bytes bytes = {1, 2, 3};
    // Near misses: another case, a letter short, a slash after or before, and no name. The match
    // must be exact.
    for (const char* name : {"keys.pack", "Keys.pac", "Keys.pack/", "", "/Keys.pack"}) {
        EXPECT_FALSE(reader.readFile(name, bytes, password())) << name;
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_TRUE(reader.readFile("Keys.pack", bytes, password()));
}

TEST_F(QVArchiveReaderTest, HasFileFindsFilesWithoutMovingTheWalk) {
    QVArchiveReader reader(package(QVTestZipBuilder()
                                       .addDirectory("images/")
                                       .addFile("images/a.png", "png")
                                       .addFile("Keys.pack", "id\n")));
    EXPECT_EQ(reader.goToFirstFile(), "images/a.png");
    EXPECT_TRUE(reader.hasFile("Keys.pack"));
    EXPECT_FALSE(reader.hasFile("keys.pack"));
    // "images/" is the exact name of an entry, yet a directory does not count as a file.
    EXPECT_FALSE(reader.hasFile("images/"));
    EXPECT_FALSE(reader.hasFile("images"));
    EXPECT_EQ(reader.getCurrentFileName(), "images/a.png");
    EXPECT_EQ(reader.goToNextFile(), "Keys.pack");
}

class QVArchiveReaderEachEncryption : public QVArchiveReaderTest,
                                      public testing::WithParamInterface<Encryption> {};

TEST_P(QVArchiveReaderEachEncryption, EncryptedEntriesNeedThePassword) {
    QVArchiveReader reader(
        package(QVTestZipBuilder().encryption(GetParam(), kPassword).addFile("Keys.pack", "id\n")));
    Bytes bytes;
    // No password and a refused password share one message, so the text alone cannot tell a caller
    // which it was.
    EXPECT_EQ(errorOf([&] { reader.readFile("Keys.pack", bytes, ""); }), "Unable to open a file: Error P17");

    // A wrong password fails the entry's password check, or in rare cases
    // passes it and then fails the content check.
    const std::string wrong = errorOf([&] { reader.readFile("Keys.pack", bytes, "wrong password"); });
    EXPECT_TRUE(wrong == "Unable to open a file: Error P17" ||
                wrong == "Unable to read the file: Bad archive")
        << wrong;
    EXPECT_TRUE(bytes.empty());

    // The failed attempts must not spoil the reader: the same object now reads the entry.
    EXPECT_TRUE(reader.readFile("Keys.pack", bytes, kPassword));
}

INSTANTIATE_TEST_SUITE_P(, QVArchiveReaderEachEncryption,
                         testing::Values(Encryption::Traditional, Encryption::Aes256),
                         [](const testing::TestParamInfo<Encryption>& info) {
                             return encryptionName(info.param);
                         });

// Three encryptions times two compressions give six variants of each test in the suite.
INSTANTIATE_TEST_SUITE_P(, QVArchiveReaderEachMethod,
                         testing::Combine(testing::Values(Encryption::None, Encryption::Traditional,
                                                          Encryption::Aes256),
                                          testing::Values(Compression::Stored, Compression::Deflated)),
                         methodName);

// A caller may pass the package password for any entry, since a plain entry is read without regard
// to it.
TEST_F(QVArchiveReaderTest, ReadsAnUnencryptedEntryWithAPassword) {
    QVArchiveReader reader(package(QVTestZipBuilder().addFile("Keys.pack", "id\n")));
    Bytes bytes;
    ASSERT_TRUE(reader.readFile("Keys.pack", bytes, kPassword));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "id\n");
}

TEST_F(QVArchiveReaderTest, EachEntryOpensWithItsOwnEncryption) {
    QVTestZipBuilder builder;
    // The builder's encryption holds from the call onwards: plain.png is added before the first
    // call and stays unencrypted, a.pack takes "one" and b.pack takes "two".
    builder.addFile("plain.png", "plain")
        .encryption(Encryption::Traditional, "one")
        .addFile("a.pack", "traditional")
        .encryption(Encryption::Aes256, "two")
        .addFile("b.pack", "aes");
    QVArchiveReader reader(package(builder));
    Bytes bytes;
    EXPECT_TRUE(reader.readFile("a.pack", bytes, "one"));
    EXPECT_TRUE(reader.readFile("b.pack", bytes, "two"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "aes");
    EXPECT_TRUE(reader.readFile("plain.png", bytes, "two"));
}

TEST_F(QVArchiveReaderTest, DirectoriesAloneWalkToTheEnd) {
    QVArchiveReader reader(package(QVTestZipBuilder().addDirectory("images/").addDirectory("sounds/")));
    // Entries exist but none is a file, so the walk ends at once without an error. An archive with
    // no entries throws instead, as the next test shows.
    EXPECT_EQ(reader.goToFirstFile(), "");
    EXPECT_EQ(reader.goToNextFile(), "");
}

TEST_F(QVArchiveReaderTest, ArchiveWithoutEntriesHasNoFirstFile) {
    QVArchiveReader reader(package(QVTestZipBuilder()));
    EXPECT_EQ(errorOf([&] { reader.goToFirstFile(); }), "Unable to locate the first file: Unknown error");
    Bytes bytes;
    // Only the walk throws on an empty archive; a lookup by name just reports that the file is
    // missing.
    EXPECT_FALSE(reader.readFile("Keys.pack", bytes, ""));
}

TEST_F(QVArchiveReaderTest, MissingOrForeignArchiveIsASystemError) {
    try {
        QVArchiveReader reader((dir.path() / "data.pkg").string());
        FAIL() << "opened a missing archive";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::error_code(ENOENT, std::generic_category()));
        // rfind with position 0 can match only at the start, so this is a prefix check that leaves
        // the rest of the message free.
        EXPECT_EQ(std::string(error.what()).rfind("Unable to open the archive", 0), 0u) << error.what();
    }
    // In order: bytes that are no ZIP, a file of length zero, a directory and a pipe.
    const std::string notArchives[] = {file("notzip.pkg", patternBytes(1000)), file("empty.pkg", {}),
                                       dir.path().string(), pipe("pipe.pkg")};
    for (const std::string& notZip : notArchives) {
        try {
            QVArchiveReader reader(notZip);
            ADD_FAILURE() << "opened " << notZip << ", which is not an archive";
        } catch (const std::system_error& error) {
            // The exact code differs with the kind of file, so it only has to be an error and not
            // zero.
            EXPECT_NE(error.code().value(), 0);
            EXPECT_EQ(std::string(error.what()).rfind("Unable to open the archive", 0), 0u) << error.what();
        }
    }
}

// A failed read leaves no entry open: reading it again fails the same way
// instead of returning what is left of it, and other entries still read.
void expectReadFailsTwice(QVArchiveReader& reader, const std::string& name) {
    // The archive must also hold an unencrypted Keys.pack, which serves as the entry that still
    // reads.
    Bytes bytes;
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(errorOf([&] { reader.readFile(name, bytes, ""); }), "Unable to read the file: Bad archive");
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_TRUE(reader.readFile("Keys.pack", bytes, ""));
}

TEST_F(QVArchiveReaderTest, DamagedDeflatedEntryIsABadArchive) {
    Bytes archive = QVTestZipBuilder()
                        .compression(Compression::Deflated)
                        .addFile("QVModelScreen.0.attributes.pack", patternBytes(5000))
                        .addFile("Keys.pack", "id\n")
                        .bytes();
    const std::size_t data = firstEntryData(archive);
    // XOR with a nonzero value changes every byte it touches, here bytes 4 to 11 of the compressed
    // data. The headers stay intact, so the entry opens and the fault shows up during the read.
    for (std::size_t i = 0; i < 8; ++i)
        archive[data + 4 + i] ^= 0x5A;
    QVArchiveReader reader(package(archive));
    expectReadFailsTwice(reader, "QVModelScreen.0.attributes.pack");
}

TEST_F(QVArchiveReaderTest, CrcMismatchIsABadArchive) {
    Bytes archive = QVTestZipBuilder()
                        .compression(Compression::Stored)
                        .addFile("QVModelScreen.0.attributes.pack", patternBytes(40000))
                        .addFile("Keys.pack", "id\n")
                        .bytes();
    // Flips one bit in the last byte of a stored entry. Sizes and structure still fit, so only the
    // checksum can tell, and only after the final chunk of 7232 bytes has been read.
    archive[firstEntryData(archive) + 39999] ^= 1;
    QVArchiveReader reader(package(archive));
    expectReadFailsTwice(reader, "QVModelScreen.0.attributes.pack");
}

TEST_F(QVArchiveReaderTest, EntryWhoseDeclaredSizeLiesIsABadArchive) {
    // The true size is 100. The lies are one too few, one too many, none, a value just under the
    // 0xFFFFFFFF that ZIP reserves for 64-bit sizes, and one past the reader's own limit.
    const std::uint32_t lies[] = {99, 101, 0, 0xFFFFFFFE, QVArchiveReader::kMaxEntrySize + 1};
    for (Compression compression : {Compression::Stored, Compression::Deflated}) {
        for (std::uint32_t declared : lies) {
            Bytes archive = QVTestZipBuilder()
                                .compression(compression)
                                .addFile("QVModelScreen.0.attributes.pack", patternBytes(100))
                                .addFile("Keys.pack", "id\n")
                                .bytes();
            // Makes sure that offset 22 really holds the size before it is overwritten.
            ASSERT_EQ(readLe32(archive, 22), 100u);
            declareFirstEntrySize(archive, declared);
            SCOPED_TRACE(declared);
            QVArchiveReader reader(package(archive));
            expectReadFailsTwice(reader, "QVModelScreen.0.attributes.pack");
        }
    }
}

TEST_F(QVArchiveReaderTest, UnsupportedMethodsAreRefusedWhenTheEntryOpens) {
    struct Patch {
        const char* what;
        std::size_t localOffset, centralOffset;
        std::uint16_t value;
    };
    // The first row changes the method field, the second the flags field. 0x0041 sets bit 0,
    // encrypted, and bit 6, strong encryption.
    const Patch patches[] = {
        {"unknown compression method", 8, 10, 0xA7D6},
        {"strong encryption", 6, 8, 0x0041},
    };
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.what);
        Bytes archive = QVTestZipBuilder()
                            .compression(Compression::Stored)
                            .addFile("QVModelScreen.0.attributes.pack", "record")
                            .addFile("Keys.pack", "id\n")
                            .bytes();
        setFirstEntryField(archive, patch.localOffset, patch.centralOffset, patch.value);
        QVArchiveReader reader(package(archive));
        Bytes bytes;
        // Without a password the message may be a different one, so the loop asks only for some
        // error. The exact text is checked below for the call with a password.
        for (const char* password : {"", kPassword}) {
            EXPECT_NE(errorOf([&] { reader.readFile("QVModelScreen.0.attributes.pack", bytes, password); }),
                      "");
        }
        EXPECT_EQ(errorOf([&] { reader.readFile("QVModelScreen.0.attributes.pack", bytes, kPassword); }),
                  "Unable to open a file: Unknown error");
        EXPECT_TRUE(reader.readFile("Keys.pack", bytes, ""));
    }
}

} // namespace
