#pragma once

#include "model/QVModel.h"

#include <string>

namespace NodePorts {

// The port of the node (made as an input when absent) leads to the target's "Load".
void link(QVModel& from, const std::string& port, const QVModel& to);

}  // namespace NodePorts
