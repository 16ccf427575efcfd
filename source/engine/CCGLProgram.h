#pragma once

#include "CCObject.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {

// Vertex attribute indices and names every program binds.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
};
inline constexpr const char* kCCAttributeNamePosition = "a_position";
inline constexpr const char* kCCAttributeNameColor = "a_color";
inline constexpr const char* kCCAttributeNameTexCoord = "a_texCoord";

// Built-in uniforms.
inline constexpr const char* kCCUniformPMatrix_s = "CC_PMatrix";
inline constexpr const char* kCCUniformMVMatrix_s = "CC_MVMatrix";
inline constexpr const char* kCCUniformMVPMatrix_s = "CC_MVPMatrix";
inline constexpr const char* kCCUniformTime_s = "CC_Time";
inline constexpr const char* kCCUniformSinTime_s = "CC_SinTime";
inline constexpr const char* kCCUniformCosTime_s = "CC_CosTime";
inline constexpr const char* kCCUniformRandom01_s = "CC_Random01";
inline constexpr const char* kCCUniformSampler_s = "CC_Texture0";

// A shader program as it is set up, kept as a record: the sources as the
// desktop compiles them, the attribute bindings, the uniforms with a
// location each and the values last set. The backend compiles the record
// and uploads the values by uniform name; without it nothing is drawn, but
// every call works and can be inspected.
class CCGLProgram : public CCObject {
public:
    ~CCGLProgram() override;

    // False with a log line for a missing or empty source.
    bool initWithVertexShaderByteArray(const char* vertexSource, const char* fragmentSource);
    void addAttribute(const char* name, unsigned int index);
    // Also binds the standard attributes (position 0, colour 1, texture
    // coordinates 2) the caller left unbound, and gives every uniform
    // declared in the sources a location. With a backend the program is
    // compiled at once, and false means it does not compile or link.
    bool link();
    // Sets the sampler to texture unit 0.
    void updateUniforms();
    // Makes this the current program.
    void use();
    // The matrices of the matrix stacks into the built-in uniforms.
    void setUniformsForBuiltins();

    // -1 for a name the sources do not declare.
    int getUniformLocationForName(const char* name) const;
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWith4f(int location, float f1, float f2, float f3, float f4);
    void setUniformLocationWith4fv(int location, const float* values, unsigned int count);
    void setUniformLocationWithMatrix4fv(int location, const float* matrices, unsigned int count);

    static CCGLProgram* current();
    bool isLinked() const { return m_linked; }
    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    const std::map<std::string, unsigned int>& getAttributes() const { return m_attributes; }
    // The names by location.
    const std::vector<std::string>& getUniformNames() const { return m_uniformNames; }
    // The values last set at the location; empty when none.
    const std::vector<float>& getUniformValue(int location) const;

    // The backend's program name; 0 until compiled.
    unsigned int getProgram() const { return m_program; }
    void setProgram(unsigned int program) { m_program = program; }

    // The source as desktop GL compiles it: precision statements dropped,
    // precision words defined away and the built-in uniforms declared, after
    // the source's own #version line when it has one.
    static std::string desktopSource(const std::string& source);

private:
    void setUniform(int location, const float* values, unsigned int count);
    void declareUniforms(const std::string& source);

    std::string m_vertexSource;
    std::string m_fragmentSource;
    std::map<std::string, unsigned int> m_attributes;
    std::vector<std::string> m_uniformNames;
    std::vector<std::vector<float>> m_uniformValues;
    bool m_linked = false;
    unsigned int m_program = 0;
};

} // namespace cocos2d
