#include "AtlasFiles.h"

#include "TextureSide.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kPadding = 4;
// The atlas model's smallest side.
constexpr int kMinSide = 128;

int sheetWidth(const std::vector<AtlasFiles::Frame>& frames) {
    int width = kPadding;
    for (const AtlasFiles::Frame& frame : frames)
        width += frame.image.width() + kPadding;
    return textureSide(width, kMinSide);
}

int sheetHeight(const std::vector<AtlasFiles::Frame>& frames) {
    int height = 0;
    for (const AtlasFiles::Frame& frame : frames)
        height = std::max(height, frame.image.height());
    return textureSide(height + 2 * kPadding, kMinSide);
}

std::string keyed(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
}

std::string sizeText(int width, int height) {
    return "{" + std::to_string(width) + "," + std::to_string(height) + "}";
}

} // namespace

AtlasFiles::AtlasFiles(const std::vector<Frame>& frames, const std::string& textureFile)
    : sheet(sheetWidth(frames), sheetHeight(frames)) {
    std::ostringstream text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    int x = kPadding;
    for (const Frame& frame : frames) {
        sheet.draw(frame.image, x, kPadding);
        const std::string size = sizeText(frame.image.width(), frame.image.height());
        text << "<key>" << frame.name << "</key>\n<dict>"
             << keyed("frame", "{" + sizeText(x, kPadding) + "," + size + "}") << keyed("offset", "{0,0}")
             << "<key>rotated</key><false/>" << keyed("sourceColorRect", "{{0,0}," + size + "}")
             << keyed("sourceSize", size) << "</dict>\n";
        x += frame.image.width() + kPadding;
    }
    text << "</dict>\n<key>metadata</key>\n<dict><key>format</key><integer>2</integer>"
         << keyed("size", sizeText(sheet.width(), sheet.height())) << keyed("textureFileName", textureFile)
         << "</dict>\n</dict>\n</plist>\n";
    plist = text.str();
}
