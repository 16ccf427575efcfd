/*
 * Maps keys to shader programs and holds one reference to each. The shared instance is built on
 * first request, and its constructor compiles and links the built-in programs, so later lookups
 * only search the map. Purging deletes the instance, and the next request builds a new one with
 * just the built-ins.
 */
#include "CCShaderCache.h"

#include "CCGLProgram.h"
#include "ccShaders.h"

namespace cocos2d {

namespace {

CCShaderCache* s_sharedShaderCache = nullptr;

struct BuiltInProgram {
    const char* key;
    const char* vertexSource;
    const char* fragmentSource;
};

} // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (!s_sharedShaderCache) s_sharedShaderCache = new CCShaderCache();
    return s_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
    delete s_sharedShaderCache;
    s_sharedShaderCache = nullptr;
}

CCShaderCache::CCShaderCache() {
    loadDefaultShaders();
}

CCShaderCache::~CCShaderCache() {
    // A program that others have retained outlives the cache.
    for (auto& entry : m_programs)
        entry.second->release();
}

void CCShaderCache::loadDefaultShaders() {
    const BuiltInProgram programs[] = {
        {kCCShader_PositionTextureColor, ccPositionTextureColor_vert, ccPositionTextureColor_frag},
        {kCCShader_PositionTextureA8Color, ccPositionTextureA8Color_vert, ccPositionTextureA8Color_frag},
        {kCCShader_PositionTexture_uColor, ccPositionTexture_uColor_vert, ccPositionTexture_uColor_frag},
        {kCCShader_Position_uColor, ccPosition_uColor_vert, ccPosition_uColor_frag},
    };
    for (const BuiltInProgram& builtIn : programs) {
        auto* program = new CCGLProgram();
        program->initWithVertexShaderByteArray(builtIn.vertexSource, builtIn.fragmentSource);
        program->link();
        program->updateUniforms();
        addProgram(program, builtIn.key);
        // addProgram took its own reference, so the one from new is dropped and the cache is the
        // sole owner.
        program->release();
    }
}

CCGLProgram* CCShaderCache::programForKey(const std::string& key) const {
    const auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before the release below keeps a program alive when it is added again under its
    // own key.
    program->retain();
    // A new key gets a null slot, so there is nothing to release.
    auto& slot = m_programs[key];
    if (slot) slot->release();
    slot = program;
}

} // namespace cocos2d
