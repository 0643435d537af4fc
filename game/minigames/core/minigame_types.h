#pragma once

namespace Tesk {

// The table-driven puzzles: the context, cells, add-ons, drivers, the
// growing line, the machine actions and the replay check `puzzleState`.
// Called from tesk/register_types.cpp.
void registerMiniGameTypes();

}  // namespace Tesk
