#pragma once

#include <cstdint>
#include <sstream>
#include <string>

// The model id that an id text names, read as a stream reads a number of
// type T (leading blanks skipped, digits up to the first other character); 0
// when the text does not begin with a number.
template <class T = int32_t> T qvIdFromText(const std::string& text) {
    T id = 0;
    std::istringstream(text) >> id;
    return id;
}
