#pragma once

#include <cstdint>

// The number that stands for a class at run time. Ids are handed out by one
// process-wide counter, once per class on first use, so two classes never
// share an id. They are never stored and may differ between runs.
using QVTypeId = uint32_t;

QVTypeId qvNextTypeId();

// The id of class T; T may be incomplete. Thread-safe: the first call from any
// thread takes the id under the language's static initialisation guarantee.
template <class T>
QVTypeId qvTypeIdOf() {
    static const QVTypeId id = qvNextTypeId();
    return id;
}
