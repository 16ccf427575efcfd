#pragma once

#include "model/QVKeyDictionary.h"
#include "model/QVModel.h"
#include "model/QVPackMap.h"

#include <msgpack.hpp>

// Installs a key table of every name the models' records use, numbered
// from 0 in name order, as the writers themselves collect them.
inline void installKeysOf(const QVModel::List& models) {
    QVKeyDictionary::clear();
    QVKeyDictionary::setCollectingKeys(true);
    for (const QVModel::Pointer& model : models) {
        msgpack::zone zone;
        QVPackMap map(zone);
        model->registerKeys();
        model->pack(map);
        model->packConnections(map);
    }
    QVKeyDictionary::KeyTable table;
    for (const std::string& name : QVKeyDictionary::registeredKeys()) {
        table.emplace(name, static_cast<uint32_t>(table.size()));
    }
    QVKeyDictionary::clear();
    QVKeyDictionary::setKeys(table);
}
