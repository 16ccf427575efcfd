#pragma once

#include <cstdint>
#include <string>

// A media name made from a model id: the prefix, the id in unsigned decimal,
// the suffix.
std::string qvMediaName(const std::string& prefix, uint32_t id, const char* suffix = "");

// A media file of the data directory: its folder and name prefix (such as
// "/images/QVModelSprite_ID"), the id and the extension.
std::string qvMediaPath(const char* folderAndPrefix, uint32_t id, const char* extension);
