#pragma once

#include <memory>

class QVModel;
class QVPInputController;
class QVPObject;

// The runtime object for one object model of a world, chosen by the
// model's exact class; autoreleased, or null when nothing is to be made
// (other classes, a unit without an obstacle asset, a character without a
// usable collision shape, a powerup that loses its appearance draw). A
// character is built from the selected character asset and joins the
// controlled characters of input (none when null). The caller adds the
// object to the scene graph and creates its body.
QVPObject* createRuntimeObject(const std::shared_ptr<QVModel>& model, QVPInputController* input);
