// Where the tray and its record row keep the holed order: the running game's
// level data, or data of their own when no game runs (a test scene).
#pragma once

#include <memory>

namespace Tesk {

struct GameLevelAttrData;

// The game's level data, else `own` (made when first needed).
GameLevelAttrData* BallHoleLevelData(std::unique_ptr<GameLevelAttrData>& own);

}  // namespace Tesk
