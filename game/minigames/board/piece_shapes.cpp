/*
 * Turns a piece type into a grid of ones and zeros. CreateShape builds rectangles through full,
 * which sizes a zeroed grid and has SetValue fill it, and writes the irregular pieces out as
 * literals. Each call builds a new grid, so a caller can change its copy without affecting later
 * pieces.
 */
#include "game/minigames/board/piece_shapes.h"

namespace Tesk {

namespace {
PieceShape full(int rows, int columns) {
    PieceShape s(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(columns), 0));
    PieceShapeFactory::SetValue(s);
    return s;
}
}  // namespace

PieceShapeFactory& PieceShapeFactory::SP() {
    static PieceShapeFactory f;
    return f;
}

// Overwrites zeros as well as ones, so an irregular shape passed in becomes its whole bounding
// rectangle.
void PieceShapeFactory::SetValue(PieceShape& shape) {
    for (auto& row : shape)
        for (int& c : row) c = 1;
}

std::optional<PieceShape> PieceShapeFactory::CreateShape(PieceShapeType type) const {
    switch (type) {
        case PieceShapeType::Shape1:
            return full(1, 1);
        case PieceShapeType::Shape2:
            return full(1, 2);
        case PieceShapeType::Shape3:
            return full(1, 3);
        case PieceShapeType::Shape4:
            return full(2, 1);
        case PieceShapeType::Shape5:
            return full(3, 1);
        case PieceShapeType::Shape6:
            return full(2, 2);
        case PieceShapeType::Shape7:
            return PieceShape{{0, 0, 0, 1}, {1, 1, 1, 1}};
        case PieceShapeType::Shape8:
            return PieceShape{{0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}, {1, 1, 1, 1, 1}};
        case PieceShapeType::Shape9:
            return full(2, 3);
        case PieceShapeType::Shape10:
            return PieceShape{{1, 1}, {0, 1}, {0, 1}};
        case PieceShapeType::Shape11:
            return full(3, 3);
        case PieceShapeType::Shape12:
            return PieceShape{{1, 1}, {0, 1}, {0, 1}, {0, 1}};
        case PieceShapeType::Shape13:
            // Column 0 covers rows 0 to 3 and column 1 rows 3 to 5; the two arms meet in row 3.
            return PieceShape{{1, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 1}};
        case PieceShapeType::Shape14:
            return full(4, 2);
    }
    return std::nullopt;
}

}  // namespace Tesk
