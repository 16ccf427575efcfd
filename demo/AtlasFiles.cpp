/*
 * Packs a list of images into one sheet and writes the property list that tells a reader where
 * each one lies. The constructor first lets placeInRows choose a top-left corner for each frame,
 * because the sheet can't be sized before the rows are known. It then walks the frames once,
 * drawing each image and writing its entry from the same placement, so picture and text agree. The
 * placements share the frames' order and are matched by index.
 */
#include "AtlasFiles.h"

#include "TextureSide.h"

#include <algorithm>
#include <sstream>

namespace {

// Empty pixels kept between neighbouring frames and along the sheet's edges.
constexpr int kPadding = 4;
// The atlas model's smallest side.
constexpr int kMinSide = 128;
// Rows break before this width, well inside every driver's texture size.
constexpr int kMaxRowWidth = 2048;

struct Placement {
    int x;
    int y;
};

// Frames left to right in rows, each row as high as its highest frame.
std::vector<Placement> placeInRows(const std::vector<AtlasFiles::Frame>& frames, int& width, int& height) {
    std::vector<Placement> placements;
    int x = kPadding, y = kPadding, rowHeight = 0;
    width = 0;
    for (const AtlasFiles::Frame& frame : frames) {
        // The first frame of a row never breaks it, so a frame wider than the limit gets a row of
        // its own. With frames 1000 wide, x goes from 4 to 1008 to 2012; the third would end past
        // 2048 and starts a new row.
        if (x > kPadding && x + frame.image.width() + kPadding > kMaxRowWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placements.push_back({x, y});
        x += frame.image.width() + kPadding;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, frame.image.height());
    }
    // Adds the last row, which no break has closed. An empty list gives width 0 and height 8, so
    // the caller applies a smallest side.
    height = y + rowHeight + kPadding;
    return placements;
}

std::string keyed(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

std::string sizeText(int width, int height) {
    return "{" + std::to_string(width) + "," + std::to_string(height) + "}";
}

} // namespace

AtlasFiles::AtlasFiles(const std::vector<Frame>& frames, const std::string& textureFile) : sheet(1, 1) {
    int width = 0, height = 0;
    const std::vector<Placement> placements = placeInRows(frames, width, height);
    sheet = PixelImage(textureSide(width, kMinSide), textureSide(height, kMinSide));
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        sheet.draw(frame.image, placements[i].x, placements[i].y);
        // Frames are stored whole and upright, so one size serves as the rectangle's size, the
        // source size and the source rectangle, with no offset.
        const std::string size = sizeText(frame.image.width(), frame.image.height());
        text << "<key>" << frame.name << "</key>\n<dict>"
             << keyed("frame", "{" + sizeText(placements[i].x, placements[i].y) + "," + size + "}")
             << keyed("offset", "{0,0}") << "<key>rotated</key><false/>"
             << keyed("sourceColorRect", "{{0,0}," + size + "}") << keyed("sourceSize", size) << "</dict>\n";
    }
    // The size written here is the finished sheet's, not the packed width and height, which may be
    // smaller.
    text << "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer>"
         << keyed("size", sizeText(sheet.width(), sheet.height())) << keyed("textureFileName", textureFile)
         << "</dict>\n</dict>\n</plist>\n";
    plist = text.str();
}
