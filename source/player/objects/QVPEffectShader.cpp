/*
 * Draws one textured primitive in a single colour through the current drawing backend. The
 * constructor looks up the shared program and holds it and the texture for the object's life; draw
 * then sets up program, uniforms, attributes, texture and blending before it hands over the
 * caller's arrays. The two static helpers serve the steps around that: effectTexture picks the
 * texture to construct with, and drawInSceneAxes changes the matrix stack, so it has to run before
 * draw passes the matrices to the program.
 */
#include "player/objects/QVPEffectShader.h"

#include "model/game/QVModelSpriteContainer.h"
#include "model/store/QVModelController.h"

#include "CCAffineTransform.h"
#include "CCGLProgram.h"
#include "CCMatrixStack.h"
#include "CCNode.h"
#include "CCShaderCache.h"
#include "CCTexture2D.h"
#include "CCTextureCache.h"
#include "ccGLStateCache.h"

using namespace cocos2d;

QVPEffectShader::QVPEffectShader(CCTexture2D* texture)
    : mProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor)),
      mColorLocation(mProgram ? mProgram->getUniformLocationForName("u_color") : -1), mTexture(texture) {
    if (mProgram) mProgram->retain();
    if (mTexture) mTexture->retain();
}

QVPEffectShader::~QVPEffectShader() {
    if (mProgram) mProgram->release();
    if (mTexture) mTexture->release();
}

void QVPEffectShader::draw(CCDrawingBackend::Primitive primitive, const float* positions, const float* texCoords,
                           unsigned int count, const ccColor4F& colour) const {
    CCDrawingBackend* backend = CCDrawingBackend::current();
    if (!backend || !canDraw()) return;
    // A texture made before the backend existed gets its name now.
    if (mTexture->getName() == 0) backend->textureLoaded(*mTexture);
    // Uniform writes go to the program in use, so this comes before them.
    mProgram->use();
    mProgram->setUniformsForBuiltins();
    mProgram->setUniformLocationWith4f(mColorLocation, colour.r, colour.g, colour.b, colour.a);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    ccGLBindTexture2D(mTexture->getName());
    // The source is added unscaled, so the colour must already be multiplied by its alpha.
    ccGLBlendFunc(CC_GL_ONE, CC_GL_ONE_MINUS_SRC_ALPHA);
    backend->drawArrays(primitive, positions, texCoords, count);
}

CCTexture2D* QVPEffectShader::effectTexture(const std::shared_ptr<QVModelSpriteContainer>& sprite,
                                            const char* dataFile) {
    if (sprite)
        if (CCTexture2D* texture = sprite->textureAt(0)) return texture;
    return CCTextureCache::sharedTextureCache()->addImage(QVModelController::shared().getDataPath() + dataFile);
}

void QVPEffectShader::drawInSceneAxes(CCNode& node, const CCPoint& origin) {
    // Multiplying by the inverse cancels the node's whole transform chain.
    const CCAffineTransform back = CCAffineTransformInvert(node.nodeToWorldTransform());
    const kmMat4 undo{{back.a, back.b, 0, 0, back.c, back.d, 0, 0, 0, 0, 1, 0, back.tx, back.ty, 0, 1}};
    kmGLMultMatrix(&undo);
    kmGLTranslatef(origin.x, origin.y, 0);
}
