#pragma once

#include <map>
#include <string>

namespace cocos2d {

class CCGLProgram;

inline constexpr const char* kCCShader_PositionTextureColor = "ShaderPositionTextureColor";
inline constexpr const char* kCCShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
inline constexpr const char* kCCShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
inline constexpr const char* kCCShader_Position_uColor = "ShaderPosition_uColor";

// The shared shader programs by key; the built-in ones are linked when the
// cache is first used.
class CCShaderCache {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    ~CCShaderCache();

    // Null for an unknown key.
    CCGLProgram* programForKey(const std::string& key) const;
    // Retains the program; a program under the same key is released.
    void addProgram(CCGLProgram* program, const std::string& key);

private:
    CCShaderCache();
    void loadDefaultShaders();

    std::map<std::string, CCGLProgram*> m_programs;
};

} // namespace cocos2d
