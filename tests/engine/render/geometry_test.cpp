#include <gtest/gtest.h>

#include "engine/render/draw_list.h"

namespace {

// SDL drops a whole batch when one texture coordinate leaves [0, 1]; clipping
// against a mask can produce 1.000001, which must reach SDL as 1.
TEST(Geometry, TextureCoordinatesStayInsideTheTexture) {
    eng::render::DrawCommand c;
    c.corners[0] = {0, 10};
    c.corners[1] = {10, 10};
    c.corners[2] = {10, 0};
    c.corners[3] = {0, 0};
    c.u0 = -0.000001f, c.u1 = 1.000001f, c.v0 = -0.00002f, c.v1 = 1.00002f;
    c.color = eng::Color::white();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    eng::render::appendGeometry(c, 0, vertices, indices);
    ASSERT_FALSE(vertices.empty());
    for (const SDL_Vertex& v : vertices) {
        EXPECT_GE(v.tex_coord.x, 0.0f);
        EXPECT_LE(v.tex_coord.x, 1.0f);
        EXPECT_GE(v.tex_coord.y, 0.0f);
        EXPECT_LE(v.tex_coord.y, 1.0f);
    }
}

}  // namespace
