#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class CCGLProgram;

// The GL programs of one context, compiled from the program records: each
// record's desktop sources are compiled and linked with its attribute
// bindings the first time it is used, and its uniform values are uploaded
// by name each time.
class GlProgramTable {
public:
    GlProgramTable() = default;
    ~GlProgramTable();
    GlProgramTable(const GlProgramTable&) = delete;
    GlProgramTable& operator=(const GlProgramTable&) = delete;

    // Makes the record's program current with the record's uniform values.
    // False (once with a log line) when its sources do not compile or link.
    bool use(CCGLProgram& record);
    // Compiles the record now when it has not been; false (with the log line) when it does not build.
    bool compile(CCGLProgram& record);

private:
    struct Uniform {
        int recordLocation;
        int location;
        unsigned int type;
        int size;
    };
    struct Program {
        std::string vertexSource;
        std::string fragmentSource;
        unsigned int name = 0;
        std::vector<Uniform> uniforms;
    };

    // Null when the record does not compile.
    const Program* find(CCGLProgram& record);
    static bool build(const CCGLProgram& record, Program& program);
    static void readUniforms(const CCGLProgram& record, Program& program);
    static void upload(const CCGLProgram& record, const Program& program);

    // By record; a record that died and whose address came back is known by its other sources.
    std::unordered_map<const CCGLProgram*, Program> m_programs;
};

} // namespace cocos2d
