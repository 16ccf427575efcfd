/*
 * Builds a GL program for each program record on first need and copies the record's uniform values
 * into it. use() and compile() both go through find(), which reuses an entry as long as the
 * record's sources are unchanged and otherwise rebuilds it. A build compiles, binds attributes,
 * links and then pairs the record's uniform locations with GL's own. use() makes the program
 * current and uploads the stored values, so values set on a record take effect at its next use.
 */
#include "desktop/GlProgramTable.h"

#include "CCGLProgram.h"
#include "DebugLog.h"

#include <GL/glew.h>

#include <algorithm>

namespace cocos2d {

namespace {

// The driver's log on one line: line ends and tabs become single blanks.
std::string oneLine(const std::string& text) {
    std::string line;
    for (char ch : text) {
        const bool blank = ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ';
        // A blank is added only after a non-blank, so leading blanks vanish and runs shrink: "a",
        // two line ends, a tab and "b" become "a b".
        if (!blank)
            line += ch;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null. At least one byte is kept, so a missing log reads as an
    // empty string.
    std::string log(length > 0 ? length : 1, '\0');
    isProgram ? glGetProgramInfoLog(object, GLsizei(log.size()), nullptr, log.data())
              : glGetShaderInfoLog(object, GLsizei(log.size()), nullptr, log.data());
    // c_str() ends the text at the first null, which leaves out the terminator and any unused
    // bytes.
    return oneLine(log.c_str());
}

GLuint compileShader(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    // The record keeps its sources as desktop GL compiles them.
    const char* lines = source.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    debugLog("[GlProgramTable] - %s shader does not compile: %s",
             kind == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false).c_str());
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgramTable::~GlProgramTable() {
    for (auto& [record, program] : m_programs)
        glDeleteProgram(program.name);
}

bool GlProgramTable::use(CCGLProgram& record) {
    const Program* program = find(record);
    // On failure the previously current program stays in use, so callers must not draw.
    if (!program || program->name == 0) return false;
    glUseProgram(program->name);
    // glUniform calls act on the current program, hence after glUseProgram.
    upload(record, *program);
    return true;
}

bool GlProgramTable::compile(CCGLProgram& record) {
    const Program* program = find(record);
    // Builds through find(), so a later use() with the same sources finds the result and does not
    // compile again.
    return program && program->name != 0;
}

const GlProgramTable::Program* GlProgramTable::find(CCGLProgram& record) {
    auto found = m_programs.find(&record);
    // The address alone does not identify a program: a record may get new sources, or another
    // record may later occupy the same address. Comparing both texts catches either case.
    if (found != m_programs.end() && found->second.vertexSource == record.getVertexSource() &&
        found->second.fragmentSource == record.getFragmentSource())
        return &found->second;
    // GL ignores the name 0, so an entry whose build failed needs no check here.
    if (found != m_programs.end()) glDeleteProgram(found->second.name);
    Program& program = m_programs[&record];
    // Drops the old name and uniform list, whose locations mean nothing in a newly linked program.
    program = Program();
    program.vertexSource = record.getVertexSource();
    program.fragmentSource = record.getFragmentSource();
    // A program that does not build stays in the table without a name, so it is tried once.
    if (build(record, program)) record.setProgram(program.name);
    return &program;
}

bool GlProgramTable::build(const CCGLProgram& record, Program& program) {
    if (!record.isLinked()) {
        debugLog("[GlProgramTable] - a program is used before it is linked");
        return false;
    }
    GLuint vertex = compileShader(GL_VERTEX_SHADER, record.getVertexSource());
    // Compiled even if the vertex shader failed, so that one run logs the errors of both.
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, record.getFragmentSource());
    GLuint name = vertex && fragment ? glCreateProgram() : 0;
    if (name) {
        glAttachShader(name, vertex);
        glAttachShader(name, fragment);
        // Attribute bindings count only from the next link, so they precede it. They give each
        // attribute the index under which the drawing code supplies its array.
        for (const auto& [attribute, index] : record.getAttributes())
            glBindAttribLocation(name, index, attribute.c_str());
        glLinkProgram(name);
        GLint linked = GL_FALSE;
        glGetProgramiv(name, GL_LINK_STATUS, &linked);
        if (!linked) {
            debugLog("[GlProgramTable] - program does not link: %s", infoLog(name, true).c_str());
            glDeleteProgram(name);
            name = 0;
        }
    }
    // Attached shaders are only marked and live on until their program is deleted. A shader that
    // failed is 0, which GL ignores.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Set before readUniforms(), which queries GL by this name.
    program.name = name;
    if (name) readUniforms(record, program);
    return name != 0;
}

void GlProgramTable::readUniforms(const CCGLProgram& record, Program& program) {
    GLint count = 0;
    // Counts active uniforms only: one that the linker found unused is not listed and costs no
    // upload.
    glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.name, GLuint(i), sizeof name, nullptr, &size, &type, name);
        // Arrays are listed as "name[0]".
        std::string base(name);
        if (std::size_t bracket = base.find('['); bracket != std::string::npos) base.resize(bracket);
        // Two separate numberings meet here: the record's location finds the stored value, GL's
        // location receives it. Uniforms unknown to the record are left out.
        int recordLocation = record.getUniformLocationForName(base.c_str());
        if (recordLocation >= 0)
            program.uniforms.push_back(
                {recordLocation, glGetUniformLocation(program.name, name), type, size});
    }
}

void GlProgramTable::upload(const CCGLProgram& record, const Program& program) {
    for (const Uniform& uniform : program.uniforms) {
        const std::vector<float>& value = record.getUniformValue(uniform.recordLocation);
        // Whole elements only, and no more than the uniform holds.
        auto elements = [&](std::size_t width) {
            // Ten floats for a vec4 array of 3 hold two whole elements, so 2 are sent; a single
            // vec4 takes 1. Three floats make 0 elements, and GL changes nothing.
            return GLsizei(std::min<std::size_t>(value.size() / width, uniform.size));
        };
        // A value not set yet leaves the uniform as it is in GL, and value[0] below needs at least
        // one float.
        if (value.empty()) continue;
        switch (uniform.type) {
        case GL_SAMPLER_2D:
        case GL_INT:
        case GL_BOOL:
            // The record stores floats, while samplers, ints and bools take an integer: a stored
            // 1.0 selects texture unit 1.
            glUniform1i(uniform.location, GLint(value[0]));
            break;
        case GL_FLOAT:
            glUniform1fv(uniform.location, elements(1), value.data());
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(uniform.location, elements(2), value.data());
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(uniform.location, elements(3), value.data());
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(uniform.location, elements(4), value.data());
            break;
        case GL_FLOAT_MAT4:
            // GL_FALSE means that the 16 floats are already in column order, as GL expects.
            glUniformMatrix4fv(uniform.location, elements(16), GL_FALSE, value.data());
            break;
        // Types without a case, such as mat3, keep the value they have in GL.
        default:
            break;
        }
    }
}

} // namespace cocos2d
