// Arbitrary bytes as a game package: open, walk, and read every entry.
#include "model/store/QVArchiveReader.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// The entry password of the seed packages.
const char kPassword[] = "fuzz";

// The input as a file: an in-memory file reopened through its /proc path.
std::string inputFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("package", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) std::abort();
        done += static_cast<std::size_t>(written);
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

void readEveryEntry(QVArchiveReader& reader) {
    std::vector<unsigned char> bytes;
    for (std::string name = reader.goToFirstFile(); !name.empty(); name = reader.goToNextFile()) {
        try {
            reader.readFile(name, bytes, kPassword);
        } catch (const std::exception&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        QVArchiveReader reader(inputFile(data, size));
        std::vector<unsigned char> bytes;
        try {
            reader.readFile("Keys.pack", bytes, "");
        } catch (const std::exception&) {
        }
        readEveryEntry(reader);
    } catch (const std::exception&) {
    }
    return 0;
}
