#pragma once

#include <cstddef>

// Counts the heap that the program takes through malloc and its family
// (operator new and msgpack's zones both end there) while a counter is
// alive: the most bytes held at once above what was held when it began.
// One counter at a time.
class QVAllocationCounter {
public:
    QVAllocationCounter();
    ~QVAllocationCounter();
    QVAllocationCounter(const QVAllocationCounter&) = delete;
    QVAllocationCounter& operator=(const QVAllocationCounter&) = delete;

    std::size_t peakBytes() const;
};
