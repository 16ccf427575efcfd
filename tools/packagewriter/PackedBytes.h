#pragma once

#include "model/QVPackMap.h"

#include <string>

// The msgpack bytes of what a writer put into a map: one record of a pack file.
std::string bytesOf(const QVPackMap& map);
