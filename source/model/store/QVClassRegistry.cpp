/*
 * Looks up creators by exact name, with null for unregistered names.
 */
#include "model/store/QVClassRegistry.h"

QVClassRegistry::Creator QVClassRegistry::find(const std::string& name) const {
    const auto found = mCreators.find(name);
    return found == mCreators.end() ? nullptr : found->second;
}
