#pragma once

#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes away.
class QVTestTempDir {
public:
    QVTestTempDir();
    ~QVTestTempDir();

    QVTestTempDir(const QVTestTempDir&) = delete;
    QVTestTempDir& operator=(const QVTestTempDir&) = delete;

    const std::string& path() const { return root; }
    // The path of a name inside the directory.
    std::string file(const std::string& name) const;

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::vector<unsigned char> read(const std::string& name) const;

private:
    std::string root;
};
