#pragma once

#include <memory>
#include <string>

struct SDL_RWops;

namespace cocos2d {

// The bytes of a sound file, read through the file utility so that the
// sounds inside a mounted game package play as well as loose files.
class SoundFile {
public:
    // Empty when the file cannot be read or holds nothing.
    explicit SoundFile(const std::string& path);

    bool empty() const { return mSize == 0; }
    // A new stream over the bytes; it must be closed before this object goes.
    SDL_RWops* openStream() const;

private:
    std::unique_ptr<unsigned char[]> mBytes;
    unsigned long mSize = 0;
};

} // namespace cocos2d
