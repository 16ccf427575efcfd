/*
 * Formats models and attributes for notice lines, with "null" for a missing model and "none" for a
 * missing owner.
 */
#include "support/model/NoticeLog.h"

std::string describe(const QVModel::Pointer& model) {
    return model ? std::to_string(model->id()) : "null";
}

std::string describe(const QVBaseAttribute* attribute) {
    const QVModel* owner = attribute->owner();
    return (owner != nullptr ? std::to_string(owner->id()) : "none") + "." + attribute->name();
}
