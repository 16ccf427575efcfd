#pragma once

#include "ccTypes.h"
#include "kmMat4.h"

#include <vector>

namespace cocos2d {

// Quads gathered for one draw call: their corners are moved into one space
// (by each quad's model-view matrix) as they arrive, so quads of different
// nodes that share texture, program and blend become one draw.
class GlQuadBatch {
public:
    // Quads in one draw; the indices are 16-bit.
    static constexpr unsigned int kMaxQuads = 16000;

    GlQuadBatch();

    bool empty() const { return m_vertices.empty(); }
    // How many more quads fit.
    unsigned int room() const { return kMaxQuads - quadCount(); }
    unsigned int quadCount() const { return static_cast<unsigned int>(m_vertices.size() / 4); }

    void add(const ccV3F_C4B_T2F_Quad* quads, unsigned int count, const kmMat4& modelView);
    void clear() { m_vertices.clear(); }
    // Draws the quads from client memory through the position, colour and
    // texture-coordinate attributes, and empties the batch.
    void draw();

private:
    std::vector<ccV3F_C4B_T2F> m_vertices;
    std::vector<unsigned short> m_indices;
};

} // namespace cocos2d
