/*
 * Turns a model's attributes into strings, so one vector comparison checks classes, names and
 * order together.
 */
#include "support/model/AttributeLine.h"

std::vector<std::string> attributeLine(const QVModel& model) {
    std::vector<std::string> line;
    for (const QVBaseAttribute* attribute : model.attributes()) {
        line.push_back(attribute->className() + " " + attribute->name());
    }
    return line;
}
