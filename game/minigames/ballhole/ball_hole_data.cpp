/*
 * The caller does not own the returned pointer; it leads to the game's data or into `own`.
 */
#include "game/minigames/ballhole/ball_hole_data.h"

#include "game/flow/j_gloam_game.h"

namespace Tesk {

GameLevelAttrData* BallHoleLevelData(std::unique_ptr<GameLevelAttrData>& own) {
    if (JGloamGame* game = JGloamGame::Instance()) return &game->GetGameLevelData();
    if (!own) own = std::make_unique<GameLevelAttrData>();
    return own.get();
}

}  // namespace Tesk
