// The ball-and-holes grid as plain data: which cell holds a hole or a
// barrier, and where a roll from a cell ends. The manager draws it.
#pragma once

#include <optional>
#include <vector>

namespace Tesk {

enum class BallHoleType { Ball = 0, Hole = 1, Barrier = 2 };
enum class JHoleDir { Top = 0, Bottom = 1, Left = 2, Right = 3 };

struct BallHoleCell {
    int x = 0, y = 0;
    bool operator==(const BallHoleCell&) const = default;
};

class BallHoleGrid {
public:
    struct Entry {
        enum Kind { Empty, Hole, Barrier } kind = Empty;
        JHoleDir open = JHoleDir::Top;  // the side a hole is open on
        bool filled = false;
        int item = -1;  // the caller's item number
    };
    struct Roll {
        BallHoleCell target;
        int hole = -1;  // the item number of the hole entered, -1 none
    };

    // `columns` across (x), `lines` up (y).
    BallHoleGrid(int columns, int lines);
    int columns() const { return columns_; }
    int lines() const { return lines_; }
    bool inside(BallHoleCell c) const {
        return c.x >= 0 && c.y >= 0 && c.x < columns_ && c.y < lines_;
    }
    Entry* at(BallHoleCell c);
    const Entry* at(BallHoleCell c) const;
    // False (and nothing placed) outside the grid or on a taken cell.
    bool place(BallHoleCell c, Entry e);
    // Where a ball at `from` rolling towards `dir` stops.
    Roll roll(BallHoleCell from, JHoleDir dir) const;

private:
    int columns_, lines_;
    std::vector<Entry> cells_;
};

}  // namespace Tesk
