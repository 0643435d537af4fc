// The fourteen piece shapes: rows top to bottom, 1 where the piece covers.
#pragma once

#include <optional>
#include <vector>

namespace Tesk {

enum class PieceShapeType : int {
    Shape1 = 0,
    Shape2,
    Shape3,
    Shape4,
    Shape5,
    Shape6,
    Shape7,
    Shape8,
    Shape9,
    Shape10,
    Shape11,
    Shape12,
    Shape13,
    Shape14,
};

using PieceShape = std::vector<std::vector<int>>;

class PieceShapeFactory {
public:
    static PieceShapeFactory& SP();
    // No shape for a value outside the table.
    std::optional<PieceShape> CreateShape(PieceShapeType type) const;
    static void SetValue(PieceShape& shape);
};

}  // namespace Tesk
