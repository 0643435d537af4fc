#pragma once

namespace Tesk {
// Ball and holes, point and line, the Luban lock, the choice puzzles and the
// chained switches.
void registerTapPuzzleTypes();
}  // namespace Tesk
