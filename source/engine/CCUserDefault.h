#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace cocos2d {

// The persistent key-value store of the running game: text values by text key, kept in memory and
// written to an XML file by flush. The file is "UserDefault.xml" in the game's data folder (see
// UserDataFolder); keys and values may be any text. A file that cannot be read is moved aside to
// "<file>.corrupt" and the store starts empty. Main thread only.
class CCUserDefault {
public:
    static CCUserDefault* sharedUserDefault();
    // Drops the shared object without writing it; the next use reads the file again.
    static void purgeSharedUserDefault();
    // Drops the shared object and deletes its file, so the next use starts from an empty store.
    static void purgeAndDeleteXMLFile();

    // Names the game whose folder holds the file; call before the first use.
    static void setGameName(const std::string& name);
    // The file of the shared object, or the file it will use; empty when there is no home folder.
    static std::string getXMLFilePath();
    static bool isXMLFileExist();

    // Files larger than this are treated as unreadable.
    static constexpr unsigned long maxFileSize = 64ul << 20;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Forgets every value in memory; the file stays as it is until the next flush replaces it, so a
    // crash before that flush still finds the old file whole.
    void removeAllKeys();
    // How many keys the store holds.
    std::size_t getKeyCount() const { return m_values.size(); }

    // Writes every value to a temporary file and renames it over the file, replacing it whole; false (with a log line) when the file could
    // not be written, in which case the previous file stays as it was.
    bool flush();

private:
    explicit CCUserDefault(std::string filePath);
    void load();
    bool parse(const char* text, unsigned long size);
    void moveAside();
    std::string toXml() const;
    const std::string* find(const std::string& key) const;

    std::string m_filePath;
    std::map<std::string, std::string> m_values;
    // Set when an unreadable file could not be moved aside: it is then never overwritten.
    bool m_keepFile = false;
};

} // namespace cocos2d
