/*
 * Hands out class ids from one atomic counter, starting at 1.
 */
#include "model/QVTypeId.h"

#include <atomic>

QVTypeId qvNextTypeId() {
    static std::atomic<QVTypeId> counter{0};
    return ++counter;
}
