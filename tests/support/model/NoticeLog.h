#pragma once

#include "model/QVModel.h"

#include <string>
#include <vector>

// The notices a listener or controller heard, one line each, such as
// "attributeChanged 3.Out 1" (owner id, attribute name, kind) or
// "childAdded 3 4" (model id, child id).
using NoticeLog = std::vector<std::string>;

std::string describe(const QVModel::Pointer& model);
std::string describe(const QVBaseAttribute* attribute);
