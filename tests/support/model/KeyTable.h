#pragma once

#include "model/QVModel.h"

#include <initializer_list>

// Installs a key table of every name the models use, numbered from 1.
void installKeysOf(std::initializer_list<const QVModel*> models);
