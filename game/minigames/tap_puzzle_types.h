#pragma once

namespace Tesk {
// Ball and holes, point and line, the Luban lock, the choice puzzles and the
// chained switches.
void registerTapPuzzleTypes();
// The replay checks spriteIs, ballHole and pointLines (registered with the types).
void addTapPuzzleChecks();
}  // namespace Tesk
