#include "player/world/QVPRuntimeObjectFactory.h"

#include "player/world/QVPObject.h"

QVPObject* createRuntimeObject(const std::shared_ptr<QVModel>&, QVPInputController*) { return nullptr; }
