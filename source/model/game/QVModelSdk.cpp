/*
 * Answers from a network's stored attributes whether it delivers an ad format and which arguments
 * its initialisation takes, the latter merged from two maps.
 */
#include "model/game/QVModelSdk.h"

#include <iostream>

namespace {

void addArguments(const QVPackMap::StringMap& entries, const char* prefix,
                  std::map<std::string, std::string>& arguments) {
    for (const auto& [key, value] : entries) {
        std::cout << prefix << key << " = " << value << std::endl;
        // An existing key is left as it is, so the order of the calls decides: app = 1 followed by
        // app = 2 prints both lines but keeps 1.
        arguments.emplace(key, value);
    }
}

} // namespace

bool QVModelSdk::supportsFormat(std::string format) const {
    if (format.empty()) {
        return false;
    }
    const std::string formats = mSupportedFormats->value();
    // Counts the characters of the format matched so far in the current item; it stays below the
    // format's size because a full match returns at once.
    size_t position = 0;
    bool skipping = false;
    for (const char character : formats) {
        if (skipping) {
            skipping = character != ',';
        } else if (character == format[position]) {
            if (++position == format.size()) {
                return true;
            }
        } else {
            skipping = true;
            position = 0;
        }
    }
    return false;
}

std::map<std::string, std::string> QVModelSdk::buildInitArguments() const {
    std::map<std::string, std::string> arguments;
    addArguments(mFieldMap->value(), "add field: ", arguments);
    addArguments(mIntegratorArgMap->value(), "add integratorarg: ", arguments);
    return arguments;
}
