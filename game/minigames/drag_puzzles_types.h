// Registers the drag puzzles: Tower of Hanoi, sliding blocks, the boards and
// their pieces, the jigsaw.
#pragma once

namespace Tesk {
void registerDragPuzzleTypes();
}
