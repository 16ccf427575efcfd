#pragma once

#include "player/QVPSavedText.h"

#include <set>
#include <string>

// The items of a saved text as a set: the stores' iteration order carries no meaning.
inline std::set<std::string> itemsOf(const std::string& text) {
    std::set<std::string> items;
    for (std::string_view item : QVPSavedText::splitItems(text)) {
        items.emplace(item);
    }
    return items;
}
