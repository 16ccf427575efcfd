/*
 * Loads a file into memory for its owner and, if it is over the limit, drops the bytes again.
 */
#include "MediaFile.h"

#include "CCFileUtils.h"
#include "DebugLog.h"

namespace cocos2d {

bool MediaFile::read(const std::string& path, unsigned long maxSize, const char* owner) {
    // Takes ownership of the returned array; the bytes of an earlier read are freed here.
    m_bytes.reset(CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &m_size));
    if (!m_bytes || m_size == 0) {
        debugLog("[%s] - unable to read %s", owner, path.c_str());
        return false;
    }
    if (m_size > maxSize) {
        debugLog("[%s] - %s is larger than %lu bytes", owner, path.c_str(), maxSize);
        m_bytes.reset();
        m_size = 0;
        return false;
    }
    return true;
}

} // namespace cocos2d
