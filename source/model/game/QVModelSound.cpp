/*
 * Builds the path of a sound's mp3 file from its id.
 */
#include "model/game/QVModelSound.h"

#include "model/game/QVMediaPath.h"

std::string QVBaseModelSound::soundPath() const {
    return qvMediaPath("/sounds/QVModelSound_ID", id(), ".mp3");
}
