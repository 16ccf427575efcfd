/*
 * Gives a test its own directory, made on construction and deleted on destruction, with whole-file
 * binary reads and writes inside it. Failures to create, write or read throw, so a test stops at
 * the cause.
 */
#include "support/QVTestTempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <stdlib.h>

QVTestTempDir::QVTestTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be writable and holds the
    // real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("QVTestTempDir: cannot create " + pattern);
    root = pattern;
}

QVTestTempDir::~QVTestTempDir() {
    // With an error code, remove_all reports a failed deletion here instead of throwing a
    // filesystem error out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string QVTestTempDir::file(const std::string& name) const {
    return root + "/" + name;
}

std::string QVTestTempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string target = file(name);
    // The name may contain folders, as in "a/b.bin"; opening a stream would not create them.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("QVTestTempDir: cannot write " + target);
    return target;
}

std::vector<unsigned char> QVTestTempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in) throw std::runtime_error("QVTestTempDir: cannot read " + file(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
