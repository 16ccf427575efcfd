/*
 * Derives both atlas file paths from the model id, so they differ only in extension.
 */
#include "model/game/QVModelAtlas.h"

#include "model/game/QVMediaPath.h"

std::string QVBaseModelAtlas::imagePath() const {
    return qvMediaPath("/atlases/atlas_ID", id(), ".png");
}

std::string QVBaseModelAtlas::plistPath() const {
    return qvMediaPath("/atlases/atlas_ID", id(), ".plist");
}
