/*
 * Stands in for the current drawing backend and stores draw calls for tests to inspect. State
 * calls such as bindTexture and setBlendFunc only update members, and drawArrays copies that state
 * into its record together with the current program's uniforms. Quad draws carry their own
 * texture, program and blend, so they do not use the tracked state.
 */
#include "support/engine/RecordingDrawingBackend.h"

#include "CCGLProgram.h"
#include "CCTexture2D.h"

using namespace cocos2d;

namespace {

std::vector<CCPoint> points(const float* values, unsigned int count) {
    std::vector<CCPoint> result;
    if (!values) return result;
    result.reserve(count);
    // Coordinates come as x, y pairs, so point 2 reads values 4 and 5; a null array gives an empty
    // list.
    for (unsigned int i = 0; i < count; ++i)
        result.emplace_back(values[2 * i], values[2 * i + 1]);
    return result;
}

std::map<std::string, std::vector<float>> uniformValues(const CCGLProgram* program) {
    std::map<std::string, std::vector<float>> values;
    if (!program) return values;
    const std::vector<std::string>& names = program->getUniformNames();
    // The index in the name list serves as the uniform's location.
    for (size_t location = 0; location < names.size(); ++location)
        values[names[location]] = program->getUniformValue(int(location));
    return values;
}

} // namespace

RecordingDrawingBackend::RecordingDrawingBackend() : m_previous(CCDrawingBackend::current()) {
    CCDrawingBackend::setCurrent(this);
}

RecordingDrawingBackend::~RecordingDrawingBackend() {
    // Restores the earlier backend only while this one is still current, so one installed later is
    // not displaced.
    if (CCDrawingBackend::current() == this) CCDrawingBackend::setCurrent(m_previous);
}

// Compiled programs, the open pass count and the texture name counter are kept as well as the
// bound state.
void RecordingDrawingBackend::clear() {
    m_arrayDraws.clear();
    m_quadDraws.clear();
    m_passes.clear();
}

void RecordingDrawingBackend::drawQuads(CCTexture2D* texture, CCGLProgram* program, const ccBlendFunc& blend,
                                        const ccV3F_C4B_T2F_Quad* quads, unsigned int count) {
    // A null pointer with count 0 forms an empty range, so the call is still recorded, without
    // quads.
    if (!quads) count = 0;
    m_quadDraws.push_back({texture, program, blend, std::vector<ccV3F_C4B_T2F_Quad>(quads, quads + count)});
}

void RecordingDrawingBackend::beginTexturePass(CCTexture2D* target, const ccColor4F*) {
    m_passes.push_back(target);
    ++m_openPasses;
}

void RecordingDrawingBackend::endTexturePass() {
    // An end without a begin leaves the count at 0 instead of making it negative.
    if (m_openPasses > 0) --m_openPasses;
}

void RecordingDrawingBackend::drawArrays(Primitive primitive, const float* positions, const float* texCoords,
                                         unsigned int count) {
    CCGLProgram* program = CCGLProgram::current();
    m_arrayDraws.push_back({primitive, points(positions, count), points(texCoords, count), m_texture, m_blend,
                            m_vertexAttribs, program, uniformValues(program)});
}

bool RecordingDrawingBackend::compileProgram(CCGLProgram& program) {
    m_compiled.push_back(&program);
    return true;
}

void RecordingDrawingBackend::textureLoaded(CCTexture2D& texture) {
    // Names count up from 1 because 0 marks a texture without a name; one that already has a name
    // keeps it.
    if (texture.getName() == 0) texture.setName(++m_nextTextureName);
}
