#pragma once

#include "CCObject.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace cocos2d {

inline CCObject* objectOfElement(CCObject* object) {
    return object;
}

// The elements of a container as they were when a loop began, each retained
// until the loop ends. The loop body may add, remove or release elements of
// the container: every element present at the start is visited once and stays
// alive during its visit; elements added meanwhile are not visited.
template <class Element> class CCForeachSnapshot {
public:
    CCForeachSnapshot(std::vector<Element> elements, bool reverse)
        : m_elements(std::move(elements)), m_reverse(reverse) {
        for (Element& element : m_elements)
            objectOfElement(element)->retain();
    }
    CCForeachSnapshot(const CCForeachSnapshot&) = delete;
    CCForeachSnapshot& operator=(const CCForeachSnapshot&) = delete;
    ~CCForeachSnapshot() {
        for (Element& element : m_elements)
            objectOfElement(element)->release();
    }

    // Copies the next element into `out`; false after the last.
    bool nextValue(Element& out) {
        Element* element = advance();
        if (element) out = *element;
        return element != nullptr;
    }
    // Points `out` at the next element of the snapshot; false after the last.
    bool nextPointer(Element*& out) {
        out = advance();
        return out != nullptr;
    }

private:
    Element* advance() {
        if (m_visited == m_elements.size()) return nullptr;
        size_t index = m_reverse ? m_elements.size() - 1 - m_visited : m_visited;
        ++m_visited;
        return &m_elements[index];
    }

    std::vector<Element> m_elements;
    bool m_reverse;
    size_t m_visited = 0;
};

} // namespace cocos2d
