/*
 * Gives both grids the same [column][row] shape, with every point uncovered and a negative size
 * taken as zero. With begin (1, 5) and offsets 2 and -1, point [2][3] lies at (5, 2).
 */
#include "game/minigames/blockplace/j_point_conver_layout.h"

namespace Tesk {

void JPointConverLayout::Build(int widthSize, int heightSize, eng::Vec2 begin, float offsetX,
                               float offsetY) {
    const int w = widthSize > 0 ? widthSize : 0, h = heightSize > 0 ? heightSize : 0;
    pointConverLayout.assign(w, std::vector<int>(h, 0));
    posConverLayout.assign(w, std::vector<eng::Vec2>(h));
    for (int i = 0; i < w; ++i)
        for (int j = 0; j < h; ++j)
            posConverLayout[i][j] = {begin.x + offsetX * i, begin.y + offsetY * j};
}

}  // namespace Tesk
