#pragma once

#include "packagewriter/PixelImage.h"

#include <string>
#include <vector>

// A sprite atlas: the frames side by side in rows of one sheet image and the frame
// list (an XML property list of format 2) that names each frame's rectangle.
struct AtlasFiles {
    struct Frame {
        std::string name;
        PixelImage image;
    };

    std::string plist;
    PixelImage sheet;

    // textureFile: the sheet image's name beside the frame list.
    AtlasFiles(const std::vector<Frame>& frames, const std::string& textureFile);
};
