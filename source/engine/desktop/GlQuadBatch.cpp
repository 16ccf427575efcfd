/*
 * Gathers textured quads on the CPU and sends them to GL as one indexed draw. add() appends four
 * transformed vertices for each quad, and draw() points the attributes at that array, draws it and
 * empties it. The index list is built once for the largest batch, so a draw uses only the front
 * part of it.
 */
#include "desktop/GlQuadBatch.h"

#include "CCGLProgram.h"

#include <GL/glew.h>

#include <cstddef>

namespace cocos2d {

namespace {

// The matrix is column-major with the translation in elements 12 to 14. The fourth row is ignored,
// so only affine matrices come out right.
ccVertex3F transformed(const kmMat4& m, const ccVertex3F& v) {
    const float* a = m.mat;
    return {a[0] * v.x + a[4] * v.y + a[8] * v.z + a[12], a[1] * v.x + a[5] * v.y + a[9] * v.z + a[13],
            a[2] * v.x + a[6] * v.y + a[10] * v.z + a[14]};
}

} // namespace

// Each quad is two triangles over its corners tl, bl, tr, br.
GlQuadBatch::GlQuadBatch() {
    m_indices.reserve(kMaxQuads * 6);
    for (unsigned int quad = 0; quad < kMaxQuads; ++quad) {
        // Quad 2 starts at vertex 8 and gets the indices 8, 9, 10 and 11, 10, 9. The last vertex
        // of a full batch is 63999, which still fits 16 bits.
        const auto first = static_cast<unsigned short>(quad * 4);
        for (unsigned short corner : {0, 1, 2, 3, 2, 1})
            m_indices.push_back(first + corner);
    }
}

// The caller keeps count within room(), because indices exist for kMaxQuads quads only.
void GlQuadBatch::add(const ccV3F_C4B_T2F_Quad* quads, unsigned int count, const kmMat4& modelView) {
    for (unsigned int i = 0; i < count; ++i) {
        for (const ccV3F_C4B_T2F* corner : {&quads[i].tl, &quads[i].bl, &quads[i].tr, &quads[i].br})
            m_vertices.push_back(
                {transformed(modelView, corner->vertices), corner->colors, corner->texCoords});
    }
}

void GlQuadBatch::draw() {
    if (m_vertices.empty()) return;
    const auto* base = reinterpret_cast<const unsigned char*>(m_vertices.data());
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    // GL_TRUE scales the colour bytes from 0..255 to 0..1.
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount() * 6), GL_UNSIGNED_SHORT, m_indices.data());
    m_vertices.clear();
}

} // namespace cocos2d
