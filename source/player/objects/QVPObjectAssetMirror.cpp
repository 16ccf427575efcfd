#include "player/objects/QVPObjectAssetMirror.h"

#include "player/world/QVPScreenScene.h"

#include "model/QVSaturate.h"
#include "model/objects/QVModelObjectMirror.h"
#include "model/store/QVModelController.h"

#include "CCDrawingBackend.h"
#include "CCFileUtils.h"
#include "CCGLProgram.h"
#include "CCImage.h"
#include "CCMatrixStack.h"
#include "CCRenderTexture.h"
#include "CCSprite.h"
#include "ccShaders.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

constexpr double kRadiansPerDegree = 0.01745329238474369;
// Points per unit of the mirror's scale, and half of it.
constexpr float kUnit = 100.0f;
constexpr float kHalfUnit = 50.0f;

// The file's text; empty when it is missing or empty.
std::string readShaderSource(const std::string& path) {
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &size);
    std::string text = data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
    delete[] data;
    return text;
}

// The game's fragment source over the engine's vertex shader; false when
// it does not compile or link.
bool linkReflection(CCGLProgram& program, const std::string& source) {
    if (!program.initWithVertexShaderByteArray(ccPositionTextureA8Color_vert, source.c_str())) return false;
    program.addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program.addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    return program.link();
}

} // namespace

QVPObjectAssetMirror* QVPObjectAssetMirror::create(std::shared_ptr<QVModelObjectMirror> model) {
    auto* mirror = new QVPObjectAssetMirror(std::move(model));
    mirror->autorelease();
    return mirror;
}

QVPObjectAssetMirror::QVPObjectAssetMirror(std::shared_ptr<QVModelObjectMirror> model) : QVPObjectAsset(model) {
    QVPObject::setTypeFlags(kTypeMirror);
    setCollisionType(kNoCollision);
    setLinearMovement(true);
}

QVPObjectAssetMirror::~QVPObjectAssetMirror() {
    leaveMirrorList();
    if (mRenderTexture) mRenderTexture->release();
}

void QVPObjectAssetMirror::cleanup() {
    leaveMirrorList();
    setWorldLayer(nullptr);
    QVPObjectAsset::cleanup();
}

// The list of the scene that holds the world layer, never the current world's.
void QVPObjectAssetMirror::leaveMirrorList() {
    CCNode* layer = getWorldLayer();
    if (auto* scene = layer ? dynamic_cast<QVPScreenScene*>(layer->getParent()) : nullptr) scene->removeMirror(this);
}

int QVPObjectAssetMirror::textureSide(float scale) {
    return std::clamp(qvSaturate<int>(double(scale) * kUnit), 0, int(CCImage::kMaxSide));
}

void QVPObjectAssetMirror::setUp() {
    mSetUp = true;
    const CCPoint scale = getModel()->getScale(0, 0);
    mRenderTexture = CCRenderTexture::create(textureSide(scale.x), textureSide(scale.y));
    mRenderTexture->retain();
    applyShader();
}

// Without a shader that compiles the texture keeps the engine's default program.
void QVPObjectAssetMirror::applyShader() {
    const std::string source = readShaderSource(QVModelController::shared().getDataPath() + kShaderFile);
    if (source.empty()) return;
    auto* program = new CCGLProgram();
    if (linkReflection(*program, source)) {
        program->updateUniforms();
        program->use();
        mRenderTexture->getSprite()->setShaderProgram(program);
        mShadeColorLocation = program->getUniformLocationForName(kShadeColorUniform);
        const ccColor4F& colour = std::static_pointer_cast<QVModelObjectMirror>(getModel())->getColor();
        program->setUniformLocationWith4f(mShadeColorLocation, colour.r / 255, colour.g / 255, colour.b / 255,
                                          colour.a / 255);
    }
    program->release();
}

void QVPObjectAssetMirror::beginRender() {
    if (!mSetUp) setUp();
    setVisible(false);
    // What the frame drew so far goes out under its own projection before the
    // pass changes it.
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->flush();
    mRenderTexture->beginWithClear(0, 0, 0, 0);
    applyPassTransform();
}

// Brings the area of the mirror's size above it, in the direction of its
// rotation, onto the texture.
void QVPObjectAssetMirror::applyPassTransform() {
    const CCPoint s = getModel()->getScale(0, 0);
    const float r = getRotation();
    const CCPoint& p = getPosition();
    const CCPoint& w = getWorldLayer() ? getWorldLayer()->getPosition() : CCPointZero;
    kmGLTranslatef(s.x * kHalfUnit, s.y * kHalfUnit, 0);
    kmGLRotatef(r, 0, 0, 1);
    kmGLTranslatef(-s.x * kHalfUnit, -s.y * kHalfUnit, 0);
    const double angle = (90.0 - double(r)) * kRadiansPerDegree;
    const CCPoint d(float(std::cos(angle)), float(std::sin(angle)));
    const CCPoint o(s.x * kHalfUnit - s.y * kUnit * d.x - p.x, s.y * kHalfUnit - s.y * kUnit * d.y - p.y);
    kmGLTranslatef(o.x - w.x, o.y - w.y, 0);
}

void QVPObjectAssetMirror::endRender() {
    if (mRenderTexture) mRenderTexture->end();
    setVisible(true);
}

void QVPObjectAssetMirror::visit() {
    QVPObjectAsset::visit();
    if (!isVisible() || !mRenderTexture) return;
    mRenderTexture->setPosition(getPosition());
    mRenderTexture->setRotation(getRotation());
    mRenderTexture->setScaleY(-1);
    mRenderTexture->visit();
}
