/*
 * Writes a rule's state to the debug log, labelled with its kind and record ID.
 */
#include "game/minigames/core/i_game_play.h"

#include "engine/core/log.h"

namespace Tesk {

void IGamePlay::LogState([[maybe_unused]] const char* kind,
                         [[maybe_unused]] const std::vector<int>& state) const {
    ENG_DEBUG(kind, " ", mVo.ID, ": ", minigame::IntsText(state));
}

}  // namespace Tesk
