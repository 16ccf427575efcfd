/*
 * Keeps settings as text in a map that is filled from an XML file when the shared object is first
 * created. Getters convert the stored text on each call and setters change only the map, so
 * nothing reaches the disk until flush turns the whole map into XML and has LocalFile replace the
 * file. Loading decides what flush may do: a missing file is a normal empty start, an unreadable
 * one is renamed away, and if that rename fails, saving is refused for the life of the object.
 */
#include "CCUserDefault.h"

#include "DebugLog.h"
#include "LocalFile.h"
#include "UserDataFolder.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <tinyxml2.h>

namespace cocos2d {

namespace {

CCUserDefault* instance = nullptr;

const char* const fileName = "UserDefault.xml";
const char* const rootName = "userDefault";
const char* const entryName = "entry";

std::string pathForCurrentGame() {
    std::string folder = UserDataFolder::path();
    // The name is appended without a separator, so the folder path has to end in a slash. An empty
    // folder gives an empty path, which load and flush take as having no file.
    return folder.empty() ? folder : folder + fileName;
}

// Numbers are written in the shortest form that reads back to the same value, whatever the locale.
template <typename Number> std::string formatNumber(Number value) {
    char text[64];
    // to_chars writes no terminating zero, so the string is built from the range up to the
    // returned pointer. The shortest form of a double needs far less than 64 characters.
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Reads a number as atoi and atof do, but whatever the locale: leading blanks and a '+' are skipped,
// text after the number is ignored, and text without a number (or out of range) gives 0.
template <typename Number> Number parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    // from_chars does not accept a leading '+', so it is skipped by hand. Thus " +42px" reads as
    // 42, and "3.7" read as an int gives 3.
    if (begin < end && *begin == '+') ++begin;
    Number value{};
    if (std::from_chars(begin, end, value).ec != std::errc()) return Number{};
    return value;
}

// Escapes text for an attribute value. tinyxml2 would write tabs, line ends and other control
// characters raw, which XML readers normalise to blanks; character references keep them.
std::string escapeAttribute(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
            // negative and be taken for control characters. A line feed becomes "&#10;".
            if (static_cast<unsigned char>(c) < 0x20)
                escaped += "&#" + std::to_string(static_cast<int>(c)) + ";";
            else
                escaped += c;
        }
    }
    return escaped;
}

} // namespace

CCUserDefault* CCUserDefault::sharedUserDefault() {
    // The path is fixed here. A game name set later does not move the file of an existing object;
    // it counts only after a purge.
    if (!instance) instance = new CCUserDefault(pathForCurrentGame());
    return instance;
}

void CCUserDefault::purgeSharedUserDefault() {
    delete instance;
    instance = nullptr;
}

void CCUserDefault::purgeAndDeleteXMLFile() {
    // Taken before the purge, because the path of the living object may differ from the one the
    // current game name gives.
    std::string path = getXMLFilePath();
    purgeSharedUserDefault();
    if (!path.empty()) std::remove(path.c_str());
}

void CCUserDefault::setGameName(const std::string& name) {
    UserDataFolder::setName(name);
}

std::string CCUserDefault::getXMLFilePath() {
    return instance ? instance->m_filePath : pathForCurrentGame();
}

bool CCUserDefault::isXMLFileExist() {
    return LocalFile::isRegularFile(getXMLFilePath());
}

CCUserDefault::CCUserDefault(std::string filePath) : m_filePath(std::move(filePath)) {
    load();
}

bool CCUserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const std::string* value = find(key);
    // Only the exact text "true" is true, so a stored "1" reads as false. The default stands in
    // for a missing key alone.
    return value ? *value == "true" : defaultValue;
}

int CCUserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const std::string* value = find(key);
    // A key whose text holds no number gives 0, not the default.
    return value ? parseNumber<int>(*value) : defaultValue;
}

float CCUserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    const std::string* value = find(key);
    return value ? parseNumber<float>(*value) : defaultValue;
}

double CCUserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const std::string* value = find(key);
    return value ? parseNumber<double>(*value) : defaultValue;
}

std::string CCUserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

void CCUserDefault::setBoolForKey(const std::string& key, bool value) {
    m_values[key] = value ? "true" : "false";
}

void CCUserDefault::setIntegerForKey(const std::string& key, int value) {
    m_values[key] = formatNumber(value);
}

void CCUserDefault::setFloatForKey(const std::string& key, float value) {
    m_values[key] = formatNumber(value);
}

void CCUserDefault::setDoubleForKey(const std::string& key, double value) {
    m_values[key] = formatNumber(value);
}

void CCUserDefault::setStringForKey(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

void CCUserDefault::removeAllKeys() {
    m_values.clear();
}

bool CCUserDefault::flush() {
    if (m_filePath.empty() || m_keepFile) {
        debugLog("[CCUserDefault] - nowhere to save: %s", m_filePath.c_str());
        return false;
    }
    // Cuts the file name off: "/data/game/UserDefault.xml" gives "/data/game", which is created if
    // needed before the write.
    std::string folder = m_filePath.substr(0, m_filePath.find_last_of('/'));
    if (!LocalFile::createFolders(folder) || !LocalFile::writeAtomically(m_filePath, toXml())) {
        debugLog("[CCUserDefault] - save failed, the previous file is kept: %s", m_filePath.c_str());
        return false;
    }
    return true;
}

void CCUserDefault::load() {
    if (m_filePath.empty()) return;
    std::unique_ptr<unsigned char[]> bytes;
    unsigned long size = 0;
    LocalFile::ReadResult result = LocalFile::read(m_filePath, maxFileSize, bytes, size);
    if (result == LocalFile::ReadResult::Missing) return;
    // An empty file fails to parse, so it is moved aside like a damaged one.
    if (result == LocalFile::ReadResult::Read && parse(reinterpret_cast<const char*>(bytes.get()), size))
        return;
    m_values.clear();
    moveAside();
}

bool CCUserDefault::parse(const char* text, unsigned long size) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        debugLog("[CCUserDefault] - %s in %s", document.ErrorStr(), m_filePath.c_str());
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // Well-formed XML with another root element is refused as well, so a foreign file is moved
    // aside rather than overwritten by the next flush.
    if (!root || std::strcmp(root->Name(), rootName) != 0) {
        debugLog("[CCUserDefault] - not a store file: %s", m_filePath.c_str());
        return false;
    }
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(entryName); entry;
         entry = entry->NextSiblingElement(entryName)) {
        const char* key = entry->Attribute("key");
        const char* value = entry->Attribute("value");
        // The text is copied into the map, since the attribute pointers die with the document. An
        // entry without a key is skipped, one without a value reads as empty, and of duplicate
        // keys the last wins.
        if (key) m_values[key] = value ? value : "";
    }
    return true;
}

void CCUserDefault::moveAside() {
    std::string aside = m_filePath + ".corrupt";
    // The rename replaces an earlier ".corrupt" file, so just the latest unreadable file is kept.
    if (std::rename(m_filePath.c_str(), aside.c_str()) == 0) {
        debugLog("[CCUserDefault] - unreadable file moved to %s", aside.c_str());
        return;
    }
    debugLog("[CCUserDefault] - unreadable file %s cannot be moved aside (%s); it will not be overwritten",
             m_filePath.c_str(), std::strerror(errno));
    m_keepFile = true;
}

std::string CCUserDefault::toXml() const {
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + rootName + ">\n";
    // The map iterates in key order, so equal contents always produce the same file.
    for (const auto& [key, value] : m_values) {
        xml += std::string("    <") + entryName + " key=\"" + escapeAttribute(key) + "\" value=\"" +
               escapeAttribute(value) + "\"/>\n";
    }
    return xml + "</" + rootName + ">\n";
}

// Null means the key is absent, which differs from a stored empty text. The pointer leads into the
// map and lasts only while that entry exists; the getters use it at once.
const std::string* CCUserDefault::find(const std::string& key) const {
    auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

} // namespace cocos2d
