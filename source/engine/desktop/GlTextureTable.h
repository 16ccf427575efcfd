#pragma once

#include <unordered_map>

namespace cocos2d {

class CCTexture2D;

// The GL textures of one context: a texture's pixels are uploaded the first
// time it is drawn (or drawn into), and its name is deleted when it dies or
// the context ends, whichever comes first.
class GlTextureTable {
public:
    GlTextureTable();
    ~GlTextureTable();
    GlTextureTable(const GlTextureTable&) = delete;
    GlTextureTable& operator=(const GlTextureTable&) = delete;

    // The texture's GL name, uploaded now when it has none.
    unsigned int prepare(CCTexture2D& texture);
    // Sends the texture's pixels (again), under a new name when it has none.
    unsigned int upload(CCTexture2D& texture);

private:
    static void textureDied(unsigned int name);

    std::unordered_map<unsigned int, CCTexture2D*> m_textures;
};

} // namespace cocos2d
