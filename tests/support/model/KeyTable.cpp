/*
 * Collects the key names that the given models register and installs them as a numbered table.
 */
#include "support/model/KeyTable.h"

#include "model/QVKeyDictionary.h"

void installKeysOf(std::initializer_list<const QVModel*> models) {
    QVKeyDictionary::clear();
    for (const QVModel* model : models) {
        model->registerKeys();
    }
    QVKeyDictionary::KeyTable table;
    for (const std::string& name : QVKeyDictionary::registeredKeys()) {
        // The size is read before the insertion, so the first name gets 1 and the second 2.
        table.emplace(name, static_cast<uint32_t>(table.size() + 1));
    }
    QVKeyDictionary::setKeys(table);
}
