/*
 * Loads atlas property lists into a table of named, retained frames. A list passes through
 * parsing, a format check and a texture lookup in the shared texture cache before its first frame
 * is stored, so a failure at those stages leaves the table as it was. The paths of loaded lists
 * are kept beside the frames, and the two are emptied together.
 */
#include "CCSpriteFrameCache.h"

#include "CCSpriteFrame.h"
#include "CCTextureCache.h"
#include "DebugLog.h"
#include "MediaFile.h"
#include "PlistDictionary.h"

namespace cocos2d {

namespace {

CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

constexpr unsigned long kMaxPlistSize = 16ul << 20;

// The texture named in the metadata, beside the list; else the list's own
// path with ".png" in place of its extension.
std::string texturePath(const PlistDictionary& atlas, const std::string& plist) {
    const std::string name = atlas.dictionary("metadata").text("textureFileName");
    const size_t slash = plist.find_last_of('/');
    // A named texture replaces the last path component: "ui/menu.plist" naming "a.png" gives
    // "ui/a.png".
    if (!name.empty()) return slash == std::string::npos ? name : plist.substr(0, slash + 1) + name;
    const size_t dot = plist.find_last_of('.');
    // A dot counts as an extension only after the last slash. "ui/menu.plist" becomes
    // "ui/menu.png", while "ui.v2/menu" has its dot in the folder name and becomes
    // "ui.v2/menu.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

} // namespace

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) s_sharedSpriteFrameCache = new CCSpriteFrameCache();
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    delete s_sharedSpriteFrameCache;
    s_sharedSpriteFrameCache = nullptr;
}

CCSpriteFrameCache::~CCSpriteFrameCache() {
    removeSpriteFrames();
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_loadedFiles.count(plist)) return;
    MediaFile file;
    if (!file.read(plist, kMaxPlistSize, "CCSpriteFrameCache")) return;
    tinyxml2::XMLDocument document;
    const auto* text = reinterpret_cast<const char*>(file.data());
    if (document.Parse(text, file.size()) != tinyxml2::XML_SUCCESS) {
        debugLog("[CCSpriteFrameCache] - %s is not a property list", plist.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("plist");
    // The path is recorded only on success, so an atlas that failed is tried again by the next
    // call.
    if (addFrames(PlistDictionary(root ? root->FirstChildElement("dict") : nullptr), plist))
        m_loadedFiles.insert(plist);
}

bool CCSpriteFrameCache::addFrames(const PlistDictionary& atlas, const std::string& plist) {
    const PlistDictionary frames = atlas.dictionary("frames");
    const int format = atlas.dictionary("metadata").integer("format");
    if (!frames.isValid() || format < 1 || format > 3) {
        debugLog("[CCSpriteFrameCache] - %s has no frames of a known format", plist.c_str());
        return false;
    }
    // The texture is borrowed from the texture cache; each frame created below retains it, so the
    // frames outlive a purge of that cache.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePath(atlas, plist));
    if (!texture) {
        debugLog("[CCSpriteFrameCache] - no texture for %s", plist.c_str());
        return false;
    }
    frames.forEach([&](const std::string& name, const tinyxml2::XMLElement* entry) {
        // Entries that are not dictionaries are skipped without failing the atlas.
        if (std::string(entry->Name()) == "dict")
            addSpriteFrame(createFrame(PlistDictionary(entry), format, texture), name);
    });
    return true;
}

CCSpriteFrame* CCSpriteFrameCache::createFrame(const PlistDictionary& values, int format,
                                               CCTexture2D* texture) {
    // Format 3 has its own key names. Formats 1 and 2 share theirs, but the rotation flag is read
    // only for format 2, so a format 1 frame is never rotated.
    if (format == 3) {
        return CCSpriteFrame::createWithTexture(texture, CCRectFromString(values.text("textureRect").c_str()),
                                                values.boolean("textureRotated"),
                                                CCPointFromString(values.text("spriteOffset").c_str()),
                                                CCSizeFromString(values.text("spriteSourceSize").c_str()));
    }
    return CCSpriteFrame::createWithTexture(texture, CCRectFromString(values.text("frame").c_str()),
                                            format == 2 && values.boolean("rotated"),
                                            CCPointFromString(values.text("offset").c_str()),
                                            CCSizeFromString(values.text("sourceSize").c_str()));
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // The retain comes before the release of the old frame, so adding the same frame again under
    // its name cannot destroy it. A new name starts with a null slot, which has nothing to
    // release.
    frame->retain();
    auto& slot = m_frames[name];
    if (slot) slot->release();
    slot = frame;
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const std::string& name) const {
    // The frame is lent, not retained for the caller; replacing its name or emptying the cache
    // drops the cache's reference.
    const auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

void CCSpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : m_frames)
        entry.second->release();
    m_frames.clear();
    // The paths must go too, or a later addSpriteFramesWithFile would return early and leave the
    // frames missing.
    m_loadedFiles.clear();
}

} // namespace cocos2d
