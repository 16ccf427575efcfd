#pragma once

#include "model/QVModel.h"

#include <string>
#include <vector>

// The model's attributes in their order, each as "<class name> <name>".
std::vector<std::string> attributeLine(const QVModel& model);
