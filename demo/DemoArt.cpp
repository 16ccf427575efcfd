/*
 * Draws the demo's pictures pixel by pixel or from filled rectangles, with captions in the pixel
 * font. Colours hold alpha in the top byte, then red, green and blue. Each function returns a new
 * image and keeps no state, so the same arguments give the same picture.
 */
#include "DemoArt.h"

#include "PixelFont.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kDesignWidth = 1136;
constexpr int kDesignHeight = 640;
constexpr int kTitleScale = 8;
constexpr int kCaptionScale = 3;
constexpr int kRim = 3;

// Level 200 gives red 66, green 100 and blue 200. The level must stay within 0 to 255, or it
// spills into the green bits.
std::uint32_t blue(int level) {
    return 0xFF000000u | std::uint32_t(level / 3) << 16 | std::uint32_t(level / 2) << 8 | std::uint32_t(level);
}

} // namespace

PixelImage emblem(int side, std::uint32_t outer, std::uint32_t inner, double turn) {
    PixelImage image(side, side);
    // Pixel positions run from 0 to side - 1, so a side of 64 has its centre at 31.5 and the badge
    // comes out symmetric.
    const double centre = (side - 1) / 2.0;
    const double radius = side / 2.0;
    const double c = std::cos(turn), s = std::sin(turn);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const double dx = x - centre, dy = y - centre;
            const double distance2 = dx * dx + dy * dy;
            // Corners outside the disc are skipped and keep the image's transparent ground.
            // Comparing squares spares a square root for each pixel.
            if (distance2 > radius * radius) continue;
            const bool ring = distance2 > (radius * 0.8) * (radius * 0.8) && distance2 < (radius * 0.9) * (radius * 0.9);
            // Turns the point, then sums its distances along both axes, which bounds a diamond.
            // Its tips reach 0.55 of the radius, well inside the ring at 0.8 to 0.9, so the two
            // never overlap.
            const bool diamond = std::abs(c * dx - s * dy) + std::abs(s * dx + c * dy) < radius * 0.55;
            image.setPixel(x, y, ring ? kWhite : diamond ? inner : outer);
        }
    }
    return image;
}

PixelImage buttonImage(const std::string& caption) {
    PixelImage image(kButtonWidth, kButtonHeight, 0xFFB0C8F0);
    // The panel is inset by 3 pixels on each side; what is left of the light ground forms the rim.
    image.fillRect(kRim, kRim, kButtonWidth - 2 * kRim, kButtonHeight - 2 * kRim, blue(200));
    drawPixelText(image, caption, (kButtonWidth - pixelTextWidth(caption, kCaptionScale)) / 2,
                  (kButtonHeight - PixelGlyph::kHeight * kCaptionScale) / 2, kCaptionScale, kWhite);
    return image;
}

PixelImage blockImage(int width, int height, std::uint32_t colour) {
    PixelImage image(width, height, colour);
    // Sets one bit in each colour channel, which can't overflow into the next: 0xFF30A040 becomes
    // 0xFF70E040. A channel that already has the bit doesn't change.
    const std::uint32_t lighter = colour | 0x00404040;
    image.fillRect(0, 0, width, height / 6, lighter);
    return image;
}

PixelImage characterImage(int width, int height) {
    PixelImage image(width, height, kCharacterOrange);
    // For a width of 60 the eyes are 10 pixels square and start at x = 10 and x = 40, centred on
    // the quarter lines.
    const int eye = width / 6;
    image.fillRect(width / 4 - eye / 2, height / 4, eye, eye, kWhite);
    image.fillRect(3 * width / 4 - eye / 2, height / 4, eye, eye, kWhite);
    return image;
}

PixelImage loadingImage(const std::string& title) {
    PixelImage image(kDesignWidth, kDesignHeight);
    // The level climbs from 40 at the top to 159 at the bottom. Multiplying before dividing keeps
    // the integer steps fine.
    for (int y = 0; y < kDesignHeight; ++y)
        image.fillRect(0, y, kDesignWidth, 1, blue(40 + 120 * y / kDesignHeight));
    const int titleHeight = PixelGlyph::kHeight * kTitleScale;
    drawPixelText(image, title, (kDesignWidth - pixelTextWidth(title, kTitleScale)) / 2,
                  (kDesignHeight - titleHeight) / 2, kTitleScale, kWhite);
    return image;
}
