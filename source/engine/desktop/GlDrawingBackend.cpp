/*
 * Collects quads on the CPU and sends them to GL in as few draw calls as their texture, program
 * and blend function allow. Quads take the model-view matrix when they are added, while the
 * projection is read when the batch goes out. Other drawing and state changes go through flush()
 * first, which keeps the drawing order and leaves GL state free to change. Uniform values are set
 * on the program record and reach GL through the program table's use(). Texture passes form a
 * stack whose top decides the framebuffer and viewport.
 */
#include "desktop/GlDrawingBackend.h"

#include "CCDirector.h"
#include "CCGLProgram.h"
#include "CCMatrixStack.h"
#include "CCShaderCache.h"
#include "CCTexture2D.h"
#include "DebugLog.h"
#include "desktop/GlState.h"

#include <GL/glew.h>

namespace cocos2d {

namespace {

CCGLProgram* builtInProgram(const char* key) {
    return CCShaderCache::sharedShaderCache()->programForKey(key);
}

// Quads arrive with their corners already in the projection's space.
void setPretransformedBuiltins(CCGLProgram& program) {
    // With an identity model-view, the combined matrix equals the projection, so the shader does
    // not transform the corners a second time.
    kmMat4 projection, identity;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmMat4Identity(&identity);
    program.setUniformLocationWithMatrix4fv(program.getUniformLocationForName(kCCUniformPMatrix_s),
                                            projection.mat, 1);
    program.setUniformLocationWithMatrix4fv(program.getUniformLocationForName(kCCUniformMVMatrix_s),
                                            identity.mat, 1);
    program.setUniformLocationWithMatrix4fv(program.getUniformLocationForName(kCCUniformMVPMatrix_s),
                                            projection.mat, 1);
}

void applyBlend(const ccBlendFunc& blend) {
    glBlendFunc(blend.src, blend.dst);
}

void restoreDefaultBlend() {
    // Fits premultiplied colours: source 0.4 with alpha 0.5 over 0.6 gives 0.4 + 0.6 * 0.5 = 0.7.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// An attribute without an array is switched off, so that GL never reads a stale pointer.
void setArray(unsigned int index, const float* values) {
    if (!values) {
        glDisableVertexAttribArray(index);
        return;
    }
    glEnableVertexAttribArray(index);
    // Stride 0 means tightly packed pairs. The pointer is client memory that GL reads at the draw
    // call, so the values must live until then and no array buffer may be bound.
    glVertexAttribPointer(index, 2, GL_FLOAT, GL_FALSE, 0, values);
}

} // namespace

GlDrawingBackend::GlDrawingBackend() {
    CCDrawingBackend::setCurrent(this);
    ccDrawSetRenderer(this);
}

GlDrawingBackend::~GlDrawingBackend() {
    // Releases the batch's texture and program. Quads still waiting are dropped, not drawn.
    startBatch(nullptr, nullptr, {0, 0});
    for (const Pass& pass : m_passes)
        glDeleteFramebuffers(1, &pass.frameBuffer);
    ccDrawSetRenderer(nullptr);
    if (CCDrawingBackend::current() == this) CCDrawingBackend::setCurrent(nullptr);
}

void GlDrawingBackend::drawQuads(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend,
                                 const ccV3F_C4B_T2F_Quad* quads, unsigned int count) {
    if (!texture || !quads || count == 0) return;
    if (!program) program = builtInProgram(kCCShader_PositionTextureColor);
    if (!continuesBatch(texture, program, blend)) {
        // Waiting quads must go out under the old key before startBatch() replaces it.
        flush();
        startBatch(texture, program, blend);
    }
    kmMat4 modelView;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // Splits a run that does not fit. With room for 100 in an empty batch, 250 quads go in as 100,
    // 100 and 50, with a flush before the second and third part; the last 50 wait for more.
    while (count > 0) {
        if (m_batch.room() == 0) flush();
        const unsigned int taken = std::min(count, m_batch.room());
        m_batch.add(quads, taken, modelView);
        quads += taken;
        count -= taken;
    }
    if (!m_batching) flush();
}

// Comparing addresses is enough, because the retained texture and program cannot be freed and
// their addresses reused while they are the key.
bool GlDrawingBackend::continuesBatch(const CCTexture2D* texture, const CCGLProgram* program,
                                      const ccBlendFunc& blend) const {
    return m_key.texture == texture && m_key.program == program && m_key.blend.src == blend.src &&
           m_key.blend.dst == blend.dst;
}

// The batch holds its texture and program until it is replaced.
void GlDrawingBackend::startBatch(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend) {
    // Retains before releasing: when only the blend function changes, old and new texture are the
    // same object, and releasing first could destroy it.
    if (texture) texture->retain();
    if (program) program->retain();
    if (m_key.texture) m_key.texture->release();
    if (m_key.program) m_key.program->release();
    m_key = {texture, program, blend};
}

void GlDrawingBackend::flush() {
    // The flag also stops re-entry, as setting uniforms below can call back into this backend.
    if (m_batch.empty() || m_flushing) return;
    m_flushing = true;
    // Must come before use(), which uploads the values stored on the program.
    setPretransformedBuiltins(*m_key.program);
    if (m_programs.use(*m_key.program)) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures.prepare(*m_key.texture));
        applyBlend(m_key.blend);
        m_batch.draw();
        restoreDefaultBlend();
        CC_INCREMENT_GL_DRAWS(1);
    }
    // Cleared even when the program is unusable, or drawQuads() would find no room after flushing
    // and loop forever.
    m_batch.clear();
    m_flushing = false;
}

void GlDrawingBackend::useProgram(CCGLProgram& program) {
    flush();
    m_programs.use(program);
}

void GlDrawingBackend::programValuesChanged(CCGLProgram& program) {
    // During a flush the matrices are uploaded by the use() that follows, so reacting to each
    // would only repeat the work.
    if (m_flushing) return;
    useProgram(program);
}

void GlDrawingBackend::enableVertexAttribs(unsigned int flags) {
    flush();
    // The attribute's index is its bit position: index 2 is switched on when flags contains 4.
    for (unsigned int index : {kCCVertexAttrib_Position, kCCVertexAttrib_Color, kCCVertexAttrib_TexCoords})
        (flags >> index) & 1 ? glEnableVertexAttribArray(index) : glDisableVertexAttribArray(index);
}

void GlDrawingBackend::bindTexture(unsigned int name) {
    flush();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
}

void GlDrawingBackend::setBlendFunc(unsigned int source, unsigned int destination) {
    // Flushing afterwards would undo the new setting, because a flush ends by restoring the
    // default blend.
    flush();
    glBlendFunc(source, destination);
}

void GlDrawingBackend::drawArrays(Primitive primitive, const float* positions, const float* texCoords,
                                  unsigned int count) {
    CCGLProgram* program = CCGLProgram::current();
    if (!positions || count == 0 || !program) return;
    flush();
    // A program that did not compile draws nothing.
    if (!m_programs.use(*program)) return;
    setArray(kCCVertexAttrib_Position, positions);
    setArray(kCCVertexAttrib_TexCoords, texCoords);
    // With its array off, the colour attribute has one constant value for all vertices, so no old
    // colour array is read.
    glDisableVertexAttribArray(kCCVertexAttrib_Color);
    glDrawArrays(primitive == Primitive::TriangleFan ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, GLsizei(count));
    CC_INCREMENT_GL_DRAWS(1);
}

bool GlDrawingBackend::compileProgram(CCGLProgram& program) {
    return m_programs.compile(program);
}

void GlDrawingBackend::textureLoaded(CCTexture2D& texture) {
    // Waiting quads are drawn with the texture's old pixels before the new ones replace them.
    flush();
    m_textures.upload(texture);
}

void GlDrawingBackend::drawPolygon(const std::vector<CCPoint>& vertices, const ccColor4F& colour,
                                   bool filled) {
    CCGLProgram* program = builtInProgram(kCCShader_Position_uColor);
    if (vertices.empty() || !program) return;
    flush();
    // The points go out untransformed, unlike quads, so the program needs its ordinary matrices
    // again. These and the colour are stored before use() uploads them.
    program->setUniformsForBuiltins();
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), colour.r, colour.g,
                                      colour.b, colour.a);
    if (!m_programs.use(*program)) return;
    std::vector<GLfloat> points;
    points.reserve(vertices.size() * 2);
    for (const CCPoint& vertex : vertices)
        points.insert(points.end(), {vertex.x, vertex.y});
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glDisableVertexAttribArray(kCCVertexAttrib_Color);
    glDisableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, 0, points.data());
    // A fan joins every triangle to the first vertex, 0-1-2 then 0-2-3 for four points, so filling
    // suits convex outlines. The line loop adds the closing edge itself.
    glDrawArrays(filled ? GL_TRIANGLE_FAN : GL_LINE_LOOP, 0, GLsizei(vertices.size()));
    CC_INCREMENT_GL_DRAWS(1);
}

void GlDrawingBackend::beginTexturePass(CCTexture2D* target, const ccColor4F* clear) {
    flush();
    Pass pass{0, target ? int(target->getPixelsWide()) : 0, target ? int(target->getPixelsHigh()) : 0};
    // An empty texture takes the pass into a viewport of no pixels.
    if (pass.width > 0 && pass.height > 0) {
        // The texture needs its storage in GL before it can be attached to a framebuffer.
        const GLuint name = m_textures.prepare(*target);
        glGenFramebuffers(1, &pass.frameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, pass.frameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            debugLog("[GlDrawingBackend] - cannot draw into a %d x %d texture", pass.width, pass.height);
            // Only the size is zeroed; the framebuffer name stays in the pass so that
            // endTexturePass() deletes it.
            pass.width = pass.height = 0;
        }
    }
    // Pushed even when the target is unusable, so each begin still has a pass for its end to
    // remove.
    m_passes.push_back(pass);
    bindPass();
    // glClear ignores the viewport, so without the size check a pass on an empty texture would
    // clear the window.
    if (clear && pass.width > 0 && pass.height > 0) {
        glClearColor(clear->r, clear->g, clear->b, clear->a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

void GlDrawingBackend::endTexturePass() {
    if (m_passes.empty()) return;
    // The last quads belong to this pass and must go out while its framebuffer is still bound.
    flush();
    glDeleteFramebuffers(1, &m_passes.back().frameBuffer);
    m_passes.pop_back();
    bindPass();
}

// The innermost pass, or the window with the design viewport.
void GlDrawingBackend::bindPass() const {
    if (m_passes.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GlState::restoreDesignViewport();
        return;
    }
    // Returning from a nested pass sets the outer pass's viewport again: after a 64 x 64 pass
    // inside a 256 x 256 one, drawing covers 256 x 256.
    const Pass& pass = m_passes.back();
    glBindFramebuffer(GL_FRAMEBUFFER, pass.frameBuffer);
    glViewport(0, 0, pass.width, pass.height);
}

} // namespace cocos2d
