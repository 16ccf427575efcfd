#pragma once

#include <map>
#include <set>
#include <string>

namespace cocos2d {

class CCSpriteFrame;
class CCTexture2D;
class PlistDictionary;

// Sprite frames by name, filled from atlas property lists (formats 1 to 3)
// whose texture is named in their metadata or lies beside them as a PNG.
class CCSpriteFrameCache {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    ~CCSpriteFrameCache();

    // Adds every frame of the atlas; a file already loaded is not read again.
    // A missing or broken atlas or texture adds nothing and logs why.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFrame(CCSpriteFrame* frame, const std::string& name);
    // The cached frame, or null for an unknown name.
    CCSpriteFrame* spriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();

private:
    bool addFrames(const PlistDictionary& atlas, const std::string& plist);
    static CCSpriteFrame* createFrame(const PlistDictionary& values, int format, CCTexture2D* texture);

    std::map<std::string, CCSpriteFrame*> m_frames;
    std::set<std::string> m_loadedFiles;
};

} // namespace cocos2d
