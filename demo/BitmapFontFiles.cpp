/*
 * Draws the pixel font's characters into a grid on one page and writes the matching text
 * description. The page is sized from the character count before the constructor's body runs,
 * since the header lines quote its width and height. One loop then draws each glyph and writes its
 * line from the same x and y, which keeps the two in step.
 */
#include "BitmapFontFiles.h"

#include "PixelFont.h"
#include "TextureSide.h"

#include <sstream>

namespace {

constexpr int kColumns = 16;
constexpr int kPadding = 2;
// A cell is 24 + 2 = 26 pixels wide and 32 + 2 = 34 high; the padding keeps neighbours apart.
constexpr int kCellWidth = BitmapFontFiles::kAdvance + kPadding;
constexpr int kCellHeight = BitmapFontFiles::kLineHeight + kPadding;
constexpr std::uint32_t kGlyphColour = 0xFFFFFFFF;
constexpr std::uint32_t kShadowColour = 0xC0101830;

int pageWidth() {
    return textureSide(kColumns * kCellWidth);
}

int pageHeight() {
    // Rounds up so that a part-filled last row still gets its space: 96 characters need 6 rows, 97
    // need 7.
    const int rows = (int(pixelFontCharacters().size()) + kColumns - 1) / kColumns;
    return textureSide(rows * kCellHeight);
}

} // namespace

BitmapFontFiles::BitmapFontFiles(const std::string& pageFile) : page(pageWidth(), pageHeight()) {
    const std::string characters = pixelFontCharacters();
    std::ostringstream text;
    text << "info face=\"QVPlayer Pixel\" size=" << kLineHeight << " bold=0 italic=0 unicode=1 padding=0,0,0,0\n"
         << "common lineHeight=" << kLineHeight << " base=" << 7 * kScale << " scaleW=" << page.width()
         << " scaleH=" << page.height() << " pages=1 packed=0\n"
         << "page id=0 file=\"" << pageFile << "\"\n"
         << "chars count=" << characters.size() << "\n";
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Character 17 falls in column 1 of row 1, so its cell starts at (26, 34).
        const int x = int(i % kColumns) * kCellWidth;
        const int y = int(i / kColumns) * kCellHeight;
        const std::string glyph(1, characters[i]);
        // The shadow goes first, 2 pixels right and down, so that the glyph is drawn over it.
        drawPixelText(page, glyph, x + kScale / 2, y + kScale / 2, kScale, kShadowColour);
        drawPixelText(page, glyph, x, y, kScale, kGlyphColour);
        // The cast keeps a character code above 127 from turning negative where char is signed.
        text << "char id=" << int(static_cast<unsigned char>(characters[i])) << " x=" << x << " y=" << y
             << " width=" << kAdvance << " height=" << kLineHeight << " xoffset=0 yoffset=0 xadvance=" << kAdvance
             << " page=0 chnl=15\n";
    }
    fnt = text.str();
}
