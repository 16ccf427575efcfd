#pragma once

#include "player/world/QVPObjectAsset.h"

#include <memory>

namespace cocos2d {
class CCRenderTexture;
}
class QVModelObjectMirror;

// A water mirror: the world scene draws itself a second time into the
// mirror's texture (the area of the mirror's size above it, the mirror and
// the interface hidden), and the mirror shows that texture upside down at its
// own place, tinted by "Color" through "/shaders/WaterReflection.fsh" when the
// game has a shader there that compiles. Texture and shader are made at the
// first drawing.
class QVPObjectAssetMirror : public QVPObjectAsset {
public:
    // The name of the tint colour in the game's shader.
    static constexpr const char* kShadeColorUniform = "u_shadeColor";
    static constexpr const char* kShaderFile = "/shaders/WaterReflection.fsh";

    // Autoreleased.
    static QVPObjectAssetMirror* create(std::shared_ptr<QVModelObjectMirror> model);
    explicit QVPObjectAssetMirror(std::shared_ptr<QVModelObjectMirror> model);
    // Leaves the mirror list of the world scene that holds its world layer.
    ~QVPObjectAssetMirror() override;
    QVPObjectAssetMirror(const QVPObjectAssetMirror&) = delete;
    QVPObjectAssetMirror& operator=(const QVPObjectAssetMirror&) = delete;

    // Around the world scene's second drawing for this mirror.
    void beginRender();
    void endRender();
    // The mirror, then its texture flipped at its place.
    void visit() override;
    // A mirror does nothing per frame.
    void update(float) override {}
    // Leaving the scene graph for good, it leaves the mirror list too and
    // forgets the world layer, which may go before the mirror does.
    void cleanup() override;

    // Null until the first beginRender.
    cocos2d::CCRenderTexture* getRenderTexture() const { return mRenderTexture; }
    int getShadeColorLocation() const { return mShadeColorLocation; }
    bool isSetUp() const { return mSetUp; }

    // Texture pixels for a scale: scale x 100, NaN and negative giving 0,
    // at most the largest side the engine makes.
    static int textureSide(float scale);

private:
    void setUp();
    void applyShader();
    void applyPassTransform();
    void leaveMirrorList();

    cocos2d::CCRenderTexture* mRenderTexture = nullptr;
    int mShadeColorLocation = -1;
    bool mSetUp = false;
};
