#pragma once

#include "player/objects/QVPEffectShader.h"
#include "player/world/QVPObjectAsset.h"

#include <memory>

class QVModelSpriteContainer;

// The base of the trail and the flag: effects that draw a textured triangle
// strip, with the texture of the model's "Texture" sprite or a file of the
// game's "/fx/" folder, tinted by the model's "Opacity" and the opacity
// factor. Its bounds are the 100 x 100 square around its position.
class QVPObjectAssetWave : public QVPObjectAsset {
public:
    cocos2d::CCRect boundingRect() override;
    cocos2d::CCTexture2D* getTexture() const { return mShader.getTexture(); }

protected:
    QVPObjectAssetWave(std::shared_ptr<QVModelObjectAsset> model, const std::shared_ptr<QVModelSpriteContainer>& sprite,
                       const char* dataFile);

    bool hasTexture() const { return mShader.canDraw(); }
    void drawStrip(const float* positions, const float* texCoords, unsigned int count) const;

private:
    QVPEffectShader mShader;
};
