#pragma once

#include <memory>
#include <string>

namespace cocos2d {

// A read-only tree of files that CCFileUtils consults first for the names under the prefix where it
// is mounted (for instance the entries of a game package mounted at "data/"). Paths are relative to
// that prefix, with '/' between components and never a "." or ".." component. Both calls may come
// from several threads at once.
class CCFileSource {
public:
    virtual ~CCFileSource() = default;

    virtual bool exists(const std::string& relativePath) = 0;

    // The whole file, or null when it cannot be read; size gets its length (0 on failure). The source
    // refuses files larger than it is willing to hold in memory.
    virtual std::unique_ptr<unsigned char[]> read(const std::string& relativePath, unsigned long& size) = 0;
};

} // namespace cocos2d
