/*
 * Exercises mirror objects against a drawing backend that records passes and quads, so textures,
 * matrices and shader programs can be checked without looking at pixels. The first fixture handles
 * a mirror by itself: beginRender() and endRender() fill its render texture, and a later visit()
 * shows that texture as a quad, so a visit before the first pass shows nothing. Shader files are
 * installed through the media object before the mirror is made. The second fixture puts mirrors
 * into a running world and follows the world's mirror list as objects are drawn, culled, destroyed
 * and made anew by a reset.
 */
#include "ObjectFixture.h"

#include "player/objects/QVPObjectAssetMirror.h"
#include "player/screens/QVPScreenUi.h"
#include "player/world/QVPGameFieldCamera.h"
#include "player/world/QVPScreenScene.h"
#include "support/engine/RecordingDrawingBackend.h"
#include "support/model/ModelTest.h"
#include "support/world/EffectMedia.h"
#include "support/world/WorldHarness.h"

#include "model/QVAttributeColor.h"
#include "model/QVAttributeFloat.h"
#include "model/QVAttributePoint.h"
#include "model/objects/QVModelObjectMirror.h"

#include "CCGLProgram.h"
#include "CCMatrixStack.h"
#include "CCRenderTexture.h"
#include "CCShaderCache.h"
#include "CCSprite.h"
#include "CCTexture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace cocos2d;

namespace {

constexpr const char* kShaderPath = EffectMedia::kShaderPath;

std::shared_ptr<QVModelObjectMirror> mirrorModel(const CCPoint& scale) {
    const auto model = QVModelObjectMirror::create();
    // Set silently: the model keeps edited scales within 0..40.96, loaded ones stay as stored.
    model->attribute<QVAttributePoint>("Scale")->setValue(scale, true);
    return model;
}

// Call only after a first pass: until then getRenderTexture() is null and the chain would go
// through a null pointer.
CCTexture2D* textureOf(const QVPObjectAssetMirror& mirror) {
    return mirror.getRenderTexture()->getSprite()->getTexture();
}

// Where the current model-view matrix takes a point.
CCPoint modelViewOf(const CCPoint& point) {
    // kmMat4 is stored by columns, so elements 12 and 13 hold the translation and 0, 1, 4 and 5
    // the rotation and scale in the plane. The point is taken at z = 0, which is why the third
    // column is left out.
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    return CCPoint(m.mat[0] * point.x + m.mat[4] * point.y + m.mat[12],
                   m.mat[1] * point.x + m.mat[5] * point.y + m.mat[13]);
}

class QVPObjectAssetMirrorTest : public ObjectFixture {
protected:
    // The default sides differ, 200 by 100 pixels, so swapping width and height would change the
    // results.
    QVPObjectAssetMirror* mirror(const CCPoint& scale = CCPoint(2, 1)) {
        return QVPObjectAssetMirror::create(mirrorModel(scale));
    }

    // One pass into the mirror's texture.
    static void render(QVPObjectAssetMirror& mirror) {
        mirror.beginRender();
        mirror.endRender();
    }

    // The draws of the mirror's texture in one visit.
    std::vector<RecordingDrawingBackend::QuadDraw> texturedDraws(QVPObjectAssetMirror& mirror) {
        // Earlier passes and visits leave their draws in the backend; without the clearing they
        // would be counted with this visit.
        backend.clear();
        mirror.visit();
        std::vector<RecordingDrawingBackend::QuadDraw> found;
        // Comparing textures drops whatever else the visit sends. A mirror without a render
        // texture gives an empty list, as the null check comes before textureOf().
        for (const auto& draw : backend.quadDraws())
            if (mirror.getRenderTexture() && draw.texture == textureOf(mirror)) found.push_back(draw);
        return found;
    }

    RecordingDrawingBackend backend;
    EffectMedia media;
};

// One unit of scale is 100 pixels, so 2.5 by 0.5 becomes 250 by 50. The second call counts as a
// pass of its own, yet has to reuse the texture object of the first.
TEST_F(QVPObjectAssetMirrorTest, TheTextureIsMadeAtTheFirstDrawingAtTheModelsScale) {
    QVPObjectAssetMirror* made = mirror(CCPoint(2.5f, 0.5f));
    EXPECT_EQ(made->getRenderTexture(), nullptr);
    EXPECT_FALSE(made->isSetUp());
    render(*made);
    ASSERT_TRUE(made->isSetUp());
    EXPECT_EQ(textureOf(*made)->getPixelsWide(), 250u);
    EXPECT_EQ(textureOf(*made)->getPixelsHigh(), 50u);
    CCRenderTexture* first = made->getRenderTexture();
    render(*made);
    EXPECT_EQ(made->getRenderTexture(), first);
    EXPECT_EQ(backend.passes().size(), 2u);
    EXPECT_EQ(backend.openPasses(), 0);
}

// A side is the scale times 100 in whole pixels, held within 0..8192: 0.004 gives 0.4 and so 0, 50
// gives 5000, and 1e6 would give 100000000 but stops at 8192. NaN needs care because it fails
// every ordered comparison, and converting it to an integer is undefined.
TEST_F(QVPObjectAssetMirrorTest, TextureSidesAreClampedToWhatTheEngineMakes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float scale;
        int side;
    } rows[] = {{0, 0}, {-3, 0}, {nan, 0}, {0.004f, 0}, {1.5f, 150}, {50, 5000}, {1e6f, 8192},
                {std::numeric_limits<float>::infinity(), 8192}};
    for (const auto& row : rows) EXPECT_EQ(QVPObjectAssetMirror::textureSide(row.scale), row.side) << row.scale;
}

TEST_F(QVPObjectAssetMirrorTest, AZeroScaleGivesAnEmptyTextureThatShowsNothing) {
    QVPObjectAssetMirror* made = mirror(CCPoint(0, 0));
    render(*made);
    EXPECT_EQ(textureOf(*made)->getPixelsWide(), 0u);
    EXPECT_EQ(textureOf(*made)->getPixelsHigh(), 0u);
    // Whatever the sprite sends covers no area.
    for (const auto& draw : texturedDraws(*made)) {
        // bl and tr are opposite corners, so equal x and equal y mean no width and no height.
        // Sending no draw at all passes too.
        const ccV3F_C4B_T2F_Quad& quad = draw.quads.at(0);
        EXPECT_EQ(quad.bl.vertices.x, quad.tr.vertices.x);
        EXPECT_EQ(quad.bl.vertices.y, quad.tr.vertices.y);
    }
    EXPECT_EQ(backend.openPasses(), 0);
}

// Drawn in its own pass, the mirror would sample the texture being written, which OpenGL leaves
// undefined. The clear colour has alpha 0, so parts of the texture that nothing covers stay
// transparent.
TEST_F(QVPObjectAssetMirrorTest, TheMirrorIsHiddenOnlyDuringItsOwnPass) {
    QVPObjectAssetMirror* made = mirror();
    made->beginRender();
    EXPECT_FALSE(made->isVisible());
    EXPECT_TRUE(made->getRenderTexture()->isDrawing());
    EXPECT_EQ(made->getRenderTexture()->getClearColor(), ccc4f(0, 0, 0, 0));
    made->endRender();
    EXPECT_TRUE(made->isVisible());
    EXPECT_FALSE(made->getRenderTexture()->isDrawing());
}

TEST_F(QVPObjectAssetMirrorTest, ThePassBringsTheAreaAboveTheMirrorOntoTheTexture) {
    const CCPoint s(2, 1), p(400, 200), w(-100, 20);
    const float r = 30;
    QVPObjectAssetMirror* made = mirror(s);
    made->setPosition(p);
    made->setRotation(r);
    CCNode* layer = CCNode::create();
    layer->setPosition(w);
    made->setWorldLayer(layer);
    // Starting from identity lets the check after endRender() expect (7, 9) to map to itself once
    // the pass has put the matrix back.
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    made->beginRender();
    // Translate to the texture's centre, turn by r, translate back, then shift by o - w.
    const double angle = (90.0 - r) * 0.01745329238474369;
    // Here the angle is 60 degrees and o is about (-350, -236.6). The point that lands on the
    // texture's centre (100, 50) is therefore (350, 306.6): the mirror's position plus its height
    // of 100 along its own up direction, (450, 286.6), shifted by the layer's (-100, 20).
    const CCPoint o(float(s.x * 50 - s.y * 100 * std::cos(angle) - p.x), float(s.y * 50 - s.y * 100 * std::sin(angle) - p.y));
    const auto expected = [&](const CCPoint& q) {
        // x and y are measured from the texture's centre, the point the turn goes around. Cocos2d
        // turns nodes clockwise for a positive rotation; this formula turns counterclockwise by
        // the same 30 degrees, so the tilted mirror's up direction ends upright in the texture.
        const double x = q.x + o.x - w.x - s.x * 50, y = q.y + o.y - w.y - s.y * 50;
        const double turn = r * 3.14159265358979 / 180;
        return CCPoint(float(x * std::cos(turn) - y * std::sin(turn) + s.x * 50),
                       float(x * std::sin(turn) + y * std::cos(turn) + s.y * 50));
    };
    for (const CCPoint& q : {CCPoint(0, 0), CCPoint(400, 250), CCPoint(-30, 900)}) {
        const CCPoint got = modelViewOf(q), want = expected(q);
        EXPECT_NEAR(got.x, want.x, 1e-2) << q.x << ", " << q.y;
        EXPECT_NEAR(got.y, want.y, 1e-2) << q.x << ", " << q.y;
    }
    made->endRender();
    EXPECT_EQ(modelViewOf(CCPoint(7, 9)), CCPoint(7, 9));
}

// The render texture is what gets drawn, so it has to take over the mirror's position and
// rotation; both are read after a visit. Only y is negated, which turns the image over top to
// bottom and leaves left and right alone.
TEST_F(QVPObjectAssetMirrorTest, TheTextureIsShownFlippedAtTheMirrorOnlyWhenVisibleAndSetUp) {
    QVPObjectAssetMirror* made = mirror();
    made->setPosition(CCPoint(300, 120));
    made->setRotation(15);
    EXPECT_TRUE(texturedDraws(*made).empty());
    render(*made);
    EXPECT_EQ(texturedDraws(*made).size(), 1u);
    EXPECT_EQ(made->getRenderTexture()->getPosition(), CCPoint(300, 120));
    EXPECT_EQ(made->getRenderTexture()->getRotation(), 15);
    EXPECT_EQ(made->getRenderTexture()->getScaleY(), -1);
    EXPECT_EQ(made->getRenderTexture()->getScaleX(), 1);
    made->setVisible(false);
    EXPECT_TRUE(texturedDraws(*made).empty());
}

TEST_F(QVPObjectAssetMirrorTest, OnlyAShaderFileWithContentReplacesTheDefaultProgram) {
    CCGLProgram* standard = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor);
    const struct {
        const char* name;
        // Kept as a function so that each change to the media waits for its row. Run while the
        // table is built, all three would take effect at once and the last would win.
        std::function<void()> install;
        bool tinted;
    } rows[] = {
        {"missing", [this] { media.removeFile(kShaderPath); }, false},
        {"empty", [this] { media.addFile(kShaderPath, ""); }, false},
        {"a tint shader", [this] { media.addTintShader(); }, true},
    };
    for (const auto& row : rows) {
        row.install();
        const auto model = mirrorModel(CCPoint(1, 1));
        // The model holds components in 0..255 and the shader gets them divided by 255: 127.5
        // becomes 0.5 and 51 becomes 0.2.
        model->attribute<QVAttributeColor>("Color")->setValue(ccc4f(255, 127.5f, 51, 0), true);
        QVPObjectAssetMirror* made = QVPObjectAssetMirror::create(model);
        render(*made);
        const std::vector<RecordingDrawingBackend::QuadDraw> draws = texturedDraws(*made);
        ASSERT_EQ(draws.size(), 1u) << row.name;
        EXPECT_EQ(draws[0].program == standard, !row.tinted) << row.name;
        if (!row.tinted) {
            EXPECT_EQ(made->getShadeColorLocation(), -1) << row.name;
            continue;
        }
        CCGLProgram* program = draws[0].program;
        ASSERT_NE(program, nullptr);
        // Cocos2d feeds a sprite's positions through attribute 0 and its texture coordinates
        // through attribute 2, so a custom program needs the same bindings to receive them.
        EXPECT_EQ(program->getAttributes().at("a_position"), 0u);
        EXPECT_EQ(program->getAttributes().at("a_texCoord"), 2u);
        const std::vector<float>& shade = program->getUniformValue(made->getShadeColorLocation());
        ASSERT_EQ(shade.size(), 4u);
        EXPECT_FLOAT_EQ(shade[0], 1);
        EXPECT_FLOAT_EQ(shade[1], 0.5f);
        EXPECT_FLOAT_EQ(shade[2], 0.2f);
        EXPECT_FLOAT_EQ(shade[3], 0);
    }
}

// A uniform the program lacks has location -1, and OpenGL ignores values sent there, so the
// missing colour is no reason to fall back to the default program.
TEST_F(QVPObjectAssetMirrorTest, AShaderWithoutTheShadeColourIsStillUsed) {
    media.addFile(kShaderPath, "void main() { gl_FragColor = vec4(1.0); }");
    QVPObjectAssetMirror* made = mirror();
    render(*made);
    EXPECT_EQ(made->getShadeColorLocation(), -1);
    const auto draws = texturedDraws(*made);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NE(draws[0].program, CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
}

// Mirrors in a world's start section, drawn by the director.
class QVPObjectAssetMirrorWorldTest : public ModelTest {
protected:
    QVPObjectAssetMirrorWorldTest() {
        harness.worldModel()->attribute<QVAttributeFloat>("Game Speed Min")->setValue(0, true);
    }

    // Call before harness.enter() for the mirror to be part of the run. The returned model is the
    // key by which harness.objectFor() finds the object made from it.
    std::shared_ptr<QVModelObjectMirror> placeMirror(const CCPoint& position) {
        const auto model = mirrorModel(CCPoint(1, 1));
        model->setPosition(position);
        start->addChild(model, true);
        return model;
    }

    // This is the world's own list and not a copy, so writing through it changes the world.
    std::vector<QVPObject*>& mirrors() const { return harness.world()->getMirrors(); }

    // Members are built in this order and destroyed in reverse: the backend and media outlast the
    // harness, and start needs the harness to be there already.
    RecordingDrawingBackend backend;
    EffectMedia media;
    WorldHarness harness;
    std::shared_ptr<QVModelLevelSection> start = harness.addSection("Start", 2000);
};

TEST_F(QVPObjectAssetMirrorWorldTest, EachMirrorDrawsTheSceneOnceMoreWithoutTheOverlay) {
    placeMirror(CCPoint(300, 100));
    placeMirror(CCPoint(700, 100));
    ASSERT_TRUE(harness.enter());
    ASSERT_EQ(mirrors().size(), 2u);
    backend.clear();
    harness.tick();
    // One pass per mirror and frame, each into its own texture.
    ASSERT_EQ(backend.passes().size(), 2u);
    EXPECT_NE(backend.passes()[0], backend.passes()[1]);
    EXPECT_EQ(backend.openPasses(), 0);
    for (QVPObject* mirror : mirrors()) EXPECT_TRUE(mirror->isVisible());
    ASSERT_NE(harness.world()->getUiLayer(), nullptr);
    EXPECT_TRUE(harness.world()->getUiLayer()->isVisible());
}

TEST_F(QVPObjectAssetMirrorWorldTest, AMirrorLeavesTheListOnEveryWayOut) {
    const auto culled = placeMirror(CCPoint(300, 100));
    const auto destroyed = placeMirror(CCPoint(500, 100));
    placeMirror(CCPoint(700, 100));
    ASSERT_TRUE(harness.enter());
    ASSERT_EQ(mirrors().size(), 3u);
    // Far behind the view the step culls it.
    harness.objectFor(culled)->setPosition(CCPoint(-5000, 100));
    // Culling and destruction are both settled by the same tick, which leaves only the mirror at x
    // = 700.
    harness.objectFor(destroyed)->setState(QVPObject::kStateDestroyed);
    harness.tick();
    ASSERT_EQ(mirrors().size(), 1u);
    EXPECT_EQ(mirrors()[0]->getPositionX(), 700);
    // A reset takes every mirror of the last run and makes the section's anew.
    ASSERT_TRUE(harness.enter());
    // All three are back although two had left the list, since their models are still in the
    // section.
    harness.tick(2);
    EXPECT_EQ(mirrors().size(), 3u);
    for (QVPObject* mirror : mirrors()) EXPECT_EQ(mirror->getParent(), harness.camera());
}

TEST_F(QVPObjectAssetMirrorWorldTest, RemovingAMirrorTakesEveryOccurrenceAndIgnoresOtherObjects) {
    placeMirror(CCPoint(300, 100));
    ASSERT_TRUE(harness.enter());
    QVPObject* mirror = mirrors().at(0);
    QVPObjectAssetMirror* notAMirror = QVPObjectAssetMirror::create(mirrorModel(CCPoint(1, 1)));
    // The object is a mirror by class but no longer by its flags, and removeMirror() has to leave
    // it in the list.
    notAMirror->setTypeFlags(QVPObject::kTypeEffect);
    mirrors() = {mirror, notAMirror, mirror};
    harness.world()->removeMirror(notAMirror);
    EXPECT_EQ(mirrors().size(), 3u);
    harness.world()->removeMirror(mirror);
    EXPECT_EQ(mirrors(), std::vector<QVPObject*>{notAMirror});
    // The list holds plain pointers, and the one left was never added to the world, so it is taken
    // out before the harness is torn down.
    mirrors().clear();
}

} // namespace
