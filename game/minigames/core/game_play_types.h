// The shared vocabulary of the table-driven puzzles: which rule a context
// plays, the argument arrays that travel from a cell to the rule and on to
// the add-ons, and the small readers that take values back out of them.
#pragma once

#include <cstddef>
#include <vector>

#include "framework/events/vt_box.h"

namespace Tesk {

// Picks the rule object a JGamePlayContext builds (the scene's `playType`).
enum class PlayType : int {
    GameAnge = 0,
    GameMms = 1,
    GamePinTu = 2,
    GameOrderCount = 3,
    GameMmAn = 4,
    GameAnge2 = 5,
    GameOrderCount2 = 6,
    GameAnge3 = 7,
};
inline constexpr int kPlayTypeCount = 8;

// What GamePlayAddtion_Trans does with its value.
enum class JGamePlaySelfType : int { Rotate = 0, MoveY = 1, MoveX = 2 };

// A swipe direction, counted anticlockwise from the right.
enum class AngleDir : int {
    Right = 1,
    RightTop = 2,
    Top = 3,
    LeftTop = 4,
    Left = 5,
    LeftBottom = 6,
    Bottom = 7,
    RightBottom = 8,
};

// Cell input [index, isUp, value]; add-on start [index, isUp, value, context];
// add-on change [index, isUp, current] where current is an int or, for a code
// pad, the entered list (std::vector<int>). A value of -1 means none.
using GamePlayArgs = Vantor::VTEventArgs;

namespace minigame {

GamePlayArgs CellArgs(int index, bool isUp, int value);
// Element i as an int (ints, floats and bools are read; anything else or a
// missing element gives `fallback`).
int ArgInt(const GamePlayArgs& args, size_t i, int fallback = -1);
bool ArgBool(const GamePlayArgs& args, size_t i, bool fallback = false);
// Element i as a list of ints (a code pad's entries), or null.
const std::vector<int>* ArgInts(const GamePlayArgs& args, size_t i);
// A list of ints boxed as an add-on change value.
Vantor::VTBox BoxInts(std::vector<int> values);
// "[1, 2, 3]", for log lines.
std::string IntsText(const std::vector<int>& values);

}  // namespace minigame
}  // namespace Tesk
