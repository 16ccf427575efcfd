#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {
class CCUserDefault;
}

// The progress bundle: the saved values by key, in four kinds, as platforms
// with cloud saves keep them.
class QVPGameDataSerialization {
public:
    QVPGameDataSerialization(std::map<std::string, std::string> strings, std::map<std::string, float> floats,
                             std::map<std::string, int32_t> integers, std::map<std::string, bool> booleans);

    // Writes every entry under prefix + key: texts, floats, integers, then
    // booleans, each in key order. Does not flush.
    void writeToUserDefault(cocos2d::CCUserDefault& store, const std::string& prefix) const;

    const std::map<std::string, std::string> strings;
    const std::map<std::string, float> floats;
    const std::map<std::string, int32_t> integers;
    const std::map<std::string, bool> booleans;
};
