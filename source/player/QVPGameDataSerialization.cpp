/*
 * Takes over four maps of saved values and writes them to the user defaults, one kind after
 * another.
 */
#include "player/QVPGameDataSerialization.h"

#include "CCUserDefault.h"

// Inside each pair of parentheses the name means the parameter, not the member it hides. The
// members are const, so this list is the one place where they can be filled.
QVPGameDataSerialization::QVPGameDataSerialization(std::map<std::string, std::string> strings,
                                                   std::map<std::string, float> floats,
                                                   std::map<std::string, int32_t> integers,
                                                   std::map<std::string, bool> booleans)
    : strings(std::move(strings)), floats(std::move(floats)), integers(std::move(integers)),
      booleans(std::move(booleans)) {}

// A key present in two maps goes to the same prefixed key twice, and the later kind is written
// last.
void QVPGameDataSerialization::writeToUserDefault(cocos2d::CCUserDefault& store, const std::string& prefix) const {
    for (const auto& [key, value] : strings) {
        store.setStringForKey(prefix + key, value);
    }
    for (const auto& [key, value] : floats) {
        store.setFloatForKey(prefix + key, value);
    }
    for (const auto& [key, value] : integers) {
        store.setIntegerForKey(prefix + key, value);
    }
    for (const auto& [key, value] : booleans) {
        store.setBoolForKey(prefix + key, value);
    }
}
