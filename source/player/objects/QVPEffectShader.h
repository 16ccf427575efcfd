#pragma once

#include "CCDrawingBackend.h"
#include "CCGeometry.h"
#include "ccTypes.h"

#include <memory>

namespace cocos2d {
class CCGLProgram;
class CCNode;
class CCTexture2D;
} // namespace cocos2d
class QVModelSpriteContainer;

// What the light, trail and flag draw with: the engine's cached
// "ShaderPositionTexture_uColor" program with its "u_color" uniform and one
// texture. Both are retained, so that a purge of the caches leaves a live
// effect drawing. Effects draw through the drawing backend; headless there is
// none and nothing is drawn.
class QVPEffectShader {
public:
    // The texture may be null: then nothing is drawn.
    explicit QVPEffectShader(cocos2d::CCTexture2D* texture);
    ~QVPEffectShader();
    QVPEffectShader(const QVPEffectShader&) = delete;
    QVPEffectShader& operator=(const QVPEffectShader&) = delete;

    bool canDraw() const { return mProgram && mTexture; }
    // The arrays (two floats a vertex) in the current model-view space, with
    // "u_color" set to the colour and the engine's default blend.
    void draw(cocos2d::CCDrawingBackend::Primitive primitive, const float* positions, const float* texCoords,
              unsigned int count, const cocos2d::ccColor4F& colour) const;

    cocos2d::CCTexture2D* getTexture() const { return mTexture; }

    // Inside the node's draw: the model-view matrix then draws in the axes of
    // the scene with the origin at that point of the scene, whatever the
    // node's and its ancestors' transforms.
    static void drawInSceneAxes(cocos2d::CCNode& node, const cocos2d::CCPoint& origin);

    // The texture of the sprite's first frame; without one, the file of the
    // game's data directory (a path such as "/fx/trailMap.png") through the
    // texture cache. Null when neither exists.
    static cocos2d::CCTexture2D* effectTexture(const std::shared_ptr<QVModelSpriteContainer>& sprite,
                                               const char* dataFile);

private:
    cocos2d::CCGLProgram* mProgram;
    int mColorLocation;
    cocos2d::CCTexture2D* mTexture;
};
