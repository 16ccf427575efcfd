#pragma once

#include <cstdint>
#include <sstream>
#include <string>

// The model id that an id text names, read as a stream reads a number
// (leading blanks skipped, digits up to the first other character); 0 when
// the text does not begin with a number.
inline int32_t qvIdFromText(const std::string& text) {
    int32_t id = 0;
    std::istringstream(text) >> id;
    return id;
}
