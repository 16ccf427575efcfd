/*
 * Parses the text of "Affected asset" into an unsigned id.
 */
#include "model/objects/QVModelComponentMotor.h"

#include "model/QVIdText.h"

unsigned int QVBaseModelComponentMotor::getAffectedAsset() const {
    return qvIdFromText<unsigned int>(mAffectedAsset->value());
}
