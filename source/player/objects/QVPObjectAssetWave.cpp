/*
 * Gives effect objects a textured triangle strip: the constructor resolves the texture through the
 * effect shader, and a derived class computes its vertices and passes them to drawStrip.
 */
#include "player/objects/QVPObjectAssetWave.h"

#include "model/objects/QVModelObjectAsset.h"

#include <utility>

using namespace cocos2d;

namespace {

constexpr float kBoundsSide = 100.0f;

} // namespace

QVPObjectAssetWave::QVPObjectAssetWave(std::shared_ptr<QVModelObjectAsset> model,
                                       const std::shared_ptr<QVModelSpriteContainer>& sprite, const char* dataFile)
    : QVPObjectAsset(std::move(model)), mShader(QVPEffectShader::effectTexture(sprite, dataFile)) {
    setTypeFlags(kTypeEffect);
    setLinearMovement(true);
}

// The position is the square's centre, so an object at (200, 300) covers 150 to 250 across and 250
// to 350 up.
CCRect QVPObjectAssetWave::boundingRect() {
    const CCPoint position = getPositionInWorldLayer();
    return CCRect(position.x - kBoundsSide / 2, position.y - kBoundsSide / 2, kBoundsSide, kBoundsSide);
}

// All four channels are the opacity: the texture is premultiplied.
void QVPObjectAssetWave::drawStrip(const float* positions, const float* texCoords, unsigned int count) const {
    // A model opacity of 0.5 with a factor of 0.5 draws at 0.25.
    const float opacity = getModel()->getOpacity(0, 0) * getOpacityFactor();
    mShader.draw(CCDrawingBackend::Primitive::TriangleStrip, positions, texCoords, count,
                 ccColor4F{opacity, opacity, opacity, opacity});
}
