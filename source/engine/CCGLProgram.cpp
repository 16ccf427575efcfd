/*
 * Keeps a shader program as text, names and float values, and passes it to the drawing backend
 * when there is one. The order is init, optional addAttribute calls, then link, which scans the
 * sources for uniforms and gives them locations. A location is an index shared by m_uniformNames
 * and m_uniformValues, so setters have an effect only after link. Values are recorded whether or
 * not the program is current, but the backend is told of a change only for the current one.
 */
#include "CCGLProgram.h"

#include "CCDrawingBackend.h"
#include "CCMatrixStack.h"
#include "DebugLog.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace cocos2d {

namespace {

// Not an owning pointer: use sets it without retaining the program, and the destructor clears it
// so that it does not dangle.
CCGLProgram* s_currentProgram = nullptr;

// declareUniforms sees these declarations too. As they open the vertex source, the built-in
// uniforms take locations 0 to 6 in this order, whether or not the shader uses them.
const char* const kDesktopPrelude =
    "#define lowp\n#define mediump\n#define highp\n"
    "uniform mat4 CC_PMatrix;\nuniform mat4 CC_MVMatrix;\nuniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\nuniform vec4 CC_SinTime;\nuniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n";

// getUniformValue returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<float> kNoValue;

bool startsWith(const std::string& line, const char* word) {
    const size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, std::string(word).size(), word) == 0;
}

// The source's identifiers and punctuation, comments and preprocessor lines left out.
std::vector<std::string> tokens(const std::string& source) {
    std::vector<std::string> result;
    size_t at = 0;
    while (at < source.size()) {
        const char ch = source[at];
        if (source.compare(at, 2, "//") == 0 || ch == '#')
            at = std::min(source.find('\n', at), source.size());
        else if (source.compare(at, 2, "/*") == 0)
            at = std::min(source.find("*/", at + 2), source.size() - 2) + 2;
        else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
            const size_t start = at;
            while (at < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[at])) || source[at] == '_'))
                ++at;
            result.push_back(source.substr(start, at - start));
        } else {
            if (!std::isspace(static_cast<unsigned char>(ch))) result.push_back(std::string(1, ch));
            ++at;
        }
    }
    return result;
}

bool isPrecision(const std::string& token) {
    return token == "lowp" || token == "mediump" || token == "highp";
}

} // namespace

CCGLProgram::~CCGLProgram() {
    if (s_currentProgram == this) s_currentProgram = nullptr;
}

bool CCGLProgram::initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !*vertexSource || !fragmentSource || !*fragmentSource) {
        debugLog("[CCGLProgram] - a shader source is missing");
        return false;
    }
    m_vertexSource = desktopSource(vertexSource);
    m_fragmentSource = desktopSource(fragmentSource);
    // New sources make the earlier link result stale, so the program counts as unlinked until link
    // runs again.
    m_linked = false;
    return true;
}

void CCGLProgram::addAttribute(const char* name, unsigned int index) {
    m_attributes[name] = index;
}

bool CCGLProgram::link() {
    if (m_vertexSource.empty()) {
        debugLog("[CCGLProgram] - link without sources");
        return false;
    }
    // emplace leaves an existing entry alone, so an index the caller bound under one of these
    // names is kept.
    m_attributes.emplace(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    m_attributes.emplace(kCCAttributeNameColor, kCCVertexAttrib_Color);
    m_attributes.emplace(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    m_uniformNames.clear();
    declareUniforms(m_vertexSource);
    declareUniforms(m_fragmentSource);
    // Gives each name an empty value at the same index. Values set before a repeated link are lost
    // and must be set again.
    m_uniformValues.assign(m_uniformNames.size(), {});
    // Without a backend this stays true, so linking succeeds on the record alone.
    m_linked = true;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) m_linked = backend->compileProgram(*this);
    return m_linked;
}

// For "uniform lowp vec4 a, b[4];" the precision word and the type are passed over, a and b are
// added, and the brackets are skipped. A name already in the list is not added again, so a uniform
// declared in both shaders has one location.
void CCGLProgram::declareUniforms(const std::string& source) {
    const std::vector<std::string> words = tokens(source);
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "uniform") continue;
        size_t at = i + 1;
        while (at < words.size() && isPrecision(words[at]))
            ++at;
        // Past the type, names separated by commas up to the semicolon; arrays skip their brackets.
        for (++at; at < words.size() && words[at] != ";"; ++at) {
            if (words[at] == "[")
                at = std::find(words.begin() + at, words.end(), std::string("]")) - words.begin();
            else if (words[at] != "," && std::find(m_uniformNames.begin(), m_uniformNames.end(), words[at]) ==
                                             m_uniformNames.end())
                m_uniformNames.push_back(words[at]);
            if (at >= words.size()) break;
        }
        i = at;
    }
}

// Needs a preceding link: before it the sampler has no location, and the call is ignored.
void CCGLProgram::updateUniforms() {
    setUniformLocationWith1i(getUniformLocationForName(kCCUniformSampler_s), 0);
}

void CCGLProgram::use() {
    s_currentProgram = this;
    if (CCDrawingBackend* backend = CCDrawingBackend::current()) backend->useProgram(*this);
}

CCGLProgram* CCGLProgram::current() {
    return s_currentProgram;
}

void CCGLProgram::setUniformsForBuiltins() {
    kmMat4 projection, modelView, mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelView);
    // The projection is the left factor, so a vertex goes through the model-view matrix first.
    kmMat4Multiply(&mvp, &projection, &modelView);
    setUniformLocationWithMatrix4fv(getUniformLocationForName(kCCUniformPMatrix_s), projection.mat, 1);
    setUniformLocationWithMatrix4fv(getUniformLocationForName(kCCUniformMVMatrix_s), modelView.mat, 1);
    setUniformLocationWithMatrix4fv(getUniformLocationForName(kCCUniformMVPMatrix_s), mvp.mat, 1);
}

int CCGLProgram::getUniformLocationForName(const char* name) const {
    if (!name) return -1;
    const auto found = std::find(m_uniformNames.begin(), m_uniformNames.end(), name);
    return found == m_uniformNames.end() ? -1 : static_cast<int>(found - m_uniformNames.begin());
}

// Integers share the float storage of the other uniforms, which is exact up to 16777216 in
// magnitude.
void CCGLProgram::setUniformLocationWith1i(int location, int value) {
    const float converted = static_cast<float>(value);
    setUniform(location, &converted, 1);
}

void CCGLProgram::setUniformLocationWith1f(int location, float value) {
    setUniform(location, &value, 1);
}

void CCGLProgram::setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4) {
    const float values[4] = {f1, f2, f3, f4};
    setUniform(location, values, 4);
}

// count is in vectors of four floats: 2 reads 8 floats from values.
void CCGLProgram::setUniformLocationWith4fv(int location, const float* values, unsigned int count) {
    setUniform(location, values, 4 * count);
}

// count is in matrices of sixteen floats, so 1 reads 16.
void CCGLProgram::setUniformLocationWithMatrix4fv(int location, const float* matrices, unsigned int count) {
    setUniform(location, matrices, 16 * count);
}

// Locations that are not ours are ignored, as GL ignores -1.
void CCGLProgram::setUniform(int location, const float* values, unsigned int count) {
    if (location < 0 || static_cast<size_t>(location) >= m_uniformValues.size() || !values) return;
    // The old value is replaced whole, so its length follows the latest call.
    m_uniformValues[location].assign(values, values + count);
    CCDrawingBackend* backend = CCDrawingBackend::current();
    if (backend && s_currentProgram == this) backend->programValuesChanged(*this);
}

const std::vector<float>& CCGLProgram::getUniformValue(int location) const {
    if (location < 0 || static_cast<size_t>(location) >= m_uniformValues.size()) return kNoValue;
    return m_uniformValues[location];
}

std::string CCGLProgram::desktopSource(const std::string& source) {
    std::istringstream lines(source);
    std::string line, version, body;
    while (std::getline(lines, line)) {
        // GLSL wants #version ahead of everything but blanks and comments, so it is lifted out to
        // stand before the prelude. It is recognised only while the body is still blank. A dropped
        // precision line leaves an empty line, which keeps the spacing of the lines after it.
        if (version.empty() && body.find_first_not_of(" \t\n") == std::string::npos &&
            startsWith(line, "#version"))
            version = line + "\n";
        else
            body += (startsWith(line, "precision") ? "" : line) + "\n";
    }
    return version + kDesktopPrelude + body;
}

} // namespace cocos2d
