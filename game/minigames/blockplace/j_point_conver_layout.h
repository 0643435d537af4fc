// The point grid of the block placement: which points are covered, and where
// each point lies (in the puzzle root's own space).
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Tesk {

class JPointConverManager;

struct JPointConverLayout {
    std::vector<std::vector<int>> pointConverLayout;  // [column][row], 1 = covered
    std::vector<std::vector<eng::Vec2>> posConverLayout;
    JPointConverManager* manager = nullptr;  // the manager that holds this layout

    void Build(int widthSize, int heightSize, eng::Vec2 begin, float offsetX, float offsetY);
    int Width() const { return static_cast<int>(pointConverLayout.size()); }
    int Height() const {
        return pointConverLayout.empty() ? 0 : static_cast<int>(pointConverLayout[0].size());
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
};

}  // namespace Tesk
