#pragma once

#include <string>
#include <vector>

// The scrambling side of the package secrets, for building test packages
// that open with the configured tables.

// Keys.pack for a list of key names: one name per line, each ended by a line
// feed, scrambled with the key of the "User ID".
std::vector<unsigned char> scrambleKeysPack(const std::vector<std::string>& names, const std::string& userId);

// The package password text that turns into the given archive password.
std::string packagePasswordText(const std::string& password);
