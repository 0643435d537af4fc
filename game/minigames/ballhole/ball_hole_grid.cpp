/*
 * Keeps holes and barriers in one flat array and works out where a roll ends without moving
 * anything.
 */
#include "game/minigames/ballhole/ball_hole_grid.h"

#include <algorithm>

namespace Tesk {

// The sizes are declared before the array, so their clamped values are ready when it is made; a
// negative size gives an empty grid.
BallHoleGrid::BallHoleGrid(int columns, int lines)
    : columns_(std::max(columns, 0)),
      lines_(std::max(lines, 0)),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(lines_)) {}

BallHoleGrid::Entry* BallHoleGrid::at(BallHoleCell c) {
    // Stored row by row: with 5 columns, cell (2, 3) is entry 3 * 5 + 2 = 17.
    return inside(c) ? &cells_[static_cast<size_t>(c.y) * columns_ + c.x] : nullptr;
}

const BallHoleGrid::Entry* BallHoleGrid::at(BallHoleCell c) const {
    return inside(c) ? &cells_[static_cast<size_t>(c.y) * columns_ + c.x] : nullptr;
}

bool BallHoleGrid::place(BallHoleCell c, Entry e) {
    Entry* slot = at(c);
    if (!slot || slot->kind != Entry::Empty) return false;
    *slot = e;
    return true;
}

BallHoleGrid::Roll BallHoleGrid::roll(BallHoleCell from, JHoleDir dir) const {
    int dx = 0, dy = 0;
    JHoleDir facing = JHoleDir::Bottom;  // the opening a hole needs to take the ball
    switch (dir) {
        case JHoleDir::Top:
            dy = 1, facing = JHoleDir::Bottom;
            break;
        case JHoleDir::Bottom:
            dy = -1, facing = JHoleDir::Top;
            break;
        case JHoleDir::Left:
            dx = -1, facing = JHoleDir::Right;
            break;
        case JHoleDir::Right:
            dx = 1, facing = JHoleDir::Left;
            break;
    }
    BallHoleCell c{from.x + dx, from.y + dy};
    BallHoleCell last = from;
    // `last` trails one cell behind, so a blocked ball rests on the last free cell, or on `from`
    // when the first step is blocked.
    for (; inside(c); last = c, c = {c.x + dx, c.y + dy}) {
        const Entry* e = at(c);
        if (e->kind == Entry::Empty) continue;
        // A ball rolling right enters only an unfilled hole open on the left; other holes stop it
        // like a barrier.
        if (e->kind == Entry::Hole && e->open == facing && !e->filled) return {c, e->item};
        return {last, -1};
    }
    return {last, -1};
}

}  // namespace Tesk
