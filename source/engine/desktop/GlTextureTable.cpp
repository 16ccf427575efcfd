/*
 * Creates GL textures on demand and keeps a map from each GL name to its texture. prepare()
 * uploads only a texture without a name, while upload() always sends the pixels. A dying texture
 * reports its name through the releaser hook, which removes the entry before the name is deleted.
 */
#include "desktop/GlTextureTable.h"

#include "CCTexture2D.h"

#include <GL/glew.h>

namespace cocos2d {

namespace {
// The releaser is a plain function without an object, so it finds the table through this pointer.
GlTextureTable* s_table = nullptr;
} // namespace

GlTextureTable::GlTextureTable() {
    s_table = this;
    CCTexture2D::setNameReleaser(&GlTextureTable::textureDied);
}

// Runs while the GL context is still current, since it deletes names.
GlTextureTable::~GlTextureTable() {
    CCTexture2D::setNameReleaser(nullptr);
    if (s_table == this) s_table = nullptr;
    // Textures that live on are uploaded again into the next context.
    for (auto& [name, texture] : m_textures) {
        texture->setName(0);
        glDeleteTextures(1, &name);
    }
}

unsigned int GlTextureTable::prepare(CCTexture2D& texture) {
    return texture.getName() != 0 ? texture.getName() : upload(texture);
}

unsigned int GlTextureTable::upload(CCTexture2D& texture) {
    GLuint name = texture.getName();
    if (name == 0) glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const ccTexParams& params = texture.getTexParameters();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(params.wrapT));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto& pixels = texture.getPixels();
    // A texture without pixels gets storage with undefined contents.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(texture.getPixelsWide()),
                 GLsizei(texture.getPixelsHigh()), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.empty() ? nullptr : pixels.data());
    texture.setName(name);
    m_textures[name] = &texture;
    return name;
}

// Names this table does not hold are left alone.
void GlTextureTable::textureDied(unsigned int name) {
    if (!s_table || !s_table->m_textures.erase(name)) return;
    glDeleteTextures(1, &name);
}

} // namespace cocos2d
