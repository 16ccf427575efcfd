/*
 * Joins prefix, decimal id and suffix into media names; paths start with the controller's data
 * path, and no separator is added between them.
 */
#include "model/game/QVMediaPath.h"

#include "model/store/QVModelController.h"

#include <sstream>

std::string qvMediaName(const std::string& prefix, uint32_t id, const char* suffix) {
    std::ostringstream name;
    name << prefix << id << suffix;
    return name.str();
}

std::string qvMediaPath(const char* folderAndPrefix, uint32_t id, const char* extension) {
    return qvMediaName(QVModelController::shared().getDataPath() + folderAndPrefix, id, extension);
}
