// Ids of the mouse buttons where pointers are kept by id; touches use their
// finger id (0, 1, ...), so the two never meet.
#pragma once

namespace eng {

constexpr int kMouseLeftId = -1;
constexpr int kMouseRightId = -2;
constexpr int kMouseMiddleId = -3;

}  // namespace eng
