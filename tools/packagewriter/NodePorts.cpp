/*
 * Joins two nodes by connecting an attribute of one to the other's "Load", reusing the port's
 * attribute when it already exists.
 */
#include "packagewriter/NodePorts.h"

#include "model/QVAttribute.h"

namespace NodePorts {

void link(QVModel& from, const std::string& port, const QVModel& to) {
    QVBaseAttribute* input = from.attribute(port);
    if (input == nullptr) {
        input = new QVAttribute(port, &from);
        input->setConnectionType(QVBaseAttribute::kConnectionInput, true);
    }
    input->connect(to.attribute("Load"), true);
}

}  // namespace NodePorts
