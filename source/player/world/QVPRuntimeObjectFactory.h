#pragma once

#include <memory>

class QVModel;
class QVModelObjectAssetCharacter;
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

// The model a placed character is built from: a copy of its own, outside
// the model store, linked to the character asset selected in the saved
// progress (with a valid selection) or to its own asset; empty when that
// asset has no collision shape usable at the placed scale.
std::shared_ptr<QVModelObjectAssetCharacter> selectCharacterModel(const std::shared_ptr<QVModelObjectAssetCharacter>& placed);

// Whether a powerup of that appearance chance (percent) appears for the
// draw (0 to 99); a chance of 100 or more needs no draw.
bool powerupAppears(int chance, int draw);
