/*
 * Serves files from a map of relative path to content, so that tests can mount a source without a
 * disk and can imitate a file that exists but fails to read.
 */
#pragma once

#include "CCFileSource.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

// A mounted source holding a few files in memory; "broken" files exist but cannot be read.
class MemorySource : public cocos2d::CCFileSource {
public:
    explicit MemorySource(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

    bool exists(const std::string& relativePath) override { return m_files.count(relativePath) > 0; }

    std::unique_ptr<unsigned char[]> read(const std::string& relativePath, unsigned long& size) override {
        // Cleared first, so that a failed read reports 0 bytes along with its null pointer.
        size = 0;
        auto found = m_files.find(relativePath);
        if (found == m_files.end() || found->second == "broken") return nullptr;
        size = found->second.size();
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
        std::copy(found->second.begin(), found->second.end(), bytes.get());
        return bytes;
    }

private:
    std::map<std::string, std::string> m_files;
};
