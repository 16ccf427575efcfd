#include "player/world/QVPWorldUtilities.h"

#include "CCDirector.h"
#include "CCEGLView.h"
#include "CCRandom.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

#include <array>
#include <cmath>

using namespace cocos2d;

CCPoint closestPointOnLine(const CCPoint& a, const CCPoint& b, const CCPoint& p) {
    // The shift keeps a vertical line from dividing by zero.
    const double ax = double(a.x) + 0.00001;
    const double m = (double(b.y) - double(a.y)) / (double(b.x) - ax);
    const double k = double(a.y) - ax * m;
    const double px = p.x;
    const double py = p.y;
    const double d = m * m + 1.0;
    return CCPoint(float((px + m * py - m * k) / d), float((m * px + m * m * py + k) / d));
}

CCPoint getContentOffset() {
    CCDirector* director = CCDirector::sharedDirector();
    const CCEGLView* view = director->getOpenGLView();
    if (!view || view->getResolutionPolicy() != kResolutionNoBorder) return director->contentOffset();
    const CCSize& frame = view->getFrameSize();
    const CCSize& design = view->getDesignResolutionSize();
    if (frame.width / frame.height > design.width / design.height)
        return CCPoint(0, (frame.height / view->getScaleX() - design.height) * 0.5f);
    return CCPoint((frame.width / view->getScaleY() - design.width) * 0.5f, 0);
}

CCSprite* createSolidColorSprite(const CCSize& size, const ccColor4B& colour) {
    CCSprite* sprite = CCSprite::create();
    const unsigned char pixel[4] = {colour.r, colour.g, colour.b, colour.a};
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixel, kCCTexture2DPixelFormat_RGB5A1, 1, 1, size);
    sprite->setTexture(texture);
    texture->release();
    sprite->setTextureRect(CCRect(0, 0, size.width, size.height));
    return sprite;
}

namespace {

constexpr int kNoiseSize = 256;
constexpr int kNoiseMask = kNoiseSize - 1;

double noiseGradientDraw() { return double(random15() % (2 * kNoiseSize) - kNoiseSize) / kNoiseSize; }

// The permutation and the gradients; lookups mask their index.
struct NoiseTables {
    std::array<int, kNoiseSize> permutation{};
    std::array<double, kNoiseSize> gradient{};

    NoiseTables() {
        for (int i = 0; i < kNoiseSize; ++i) {
            permutation[i] = i;
            gradient[i] = noiseGradientDraw();
            // The two- and three-dimensional gradients: drawn so that the
            // sequence stays the one the game's noise was made with, unused.
            for (int unused = 0; unused < 2 + 3; ++unused) noiseGradientDraw();
        }
        for (int i = kNoiseSize - 1; i > 0; --i) std::swap(permutation[i], permutation[random15() % kNoiseSize]);
    }
};

const NoiseTables& noiseTables() {
    static const NoiseTables tables;
    return tables;
}

} // namespace

double noise1D(double x) {
    const NoiseTables& tables = noiseTables();
    // Reduced modulo 256 (exact, keeping the sign), so any size of input
    // gives the integer part's low byte and the fraction without an
    // out-of-range integer conversion. NaN and infinity give NaN here.
    const double t = std::fmod(x + 4096.0, double(kNoiseSize));
    if (std::isnan(t)) return 0.0;
    const double whole = std::trunc(t);
    const int i0 = int(whole) & kNoiseMask;
    const int i1 = (i0 + 1) & kNoiseMask;
    const double f = t - whole;
    const double u = f * tables.gradient[tables.permutation[i0]];
    const double v = (f - 1.0) * tables.gradient[tables.permutation[i1]];
    const double s = f * f * (3.0 - 2.0 * f);
    return u + s * (v - u);
}
