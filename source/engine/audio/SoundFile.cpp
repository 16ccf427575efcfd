/*
 * Takes over the byte array the file utility returns and lends it to SDL streams that read it in
 * place.
 */
#include "SoundFile.h"

#include "CCFileUtils.h"

#include <SDL_rwops.h>

namespace cocos2d {

SoundFile::SoundFile(const std::string& path) {
    mBytes.reset(CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &mSize));
}

SDL_RWops* SoundFile::openStream() const {
    return SDL_RWFromConstMem(mBytes.get(), static_cast<int>(mSize));
}

} // namespace cocos2d
