/*
 * Runs the registration function of the engine and then of each layer above it, from one place.
 * The work is done inside the called functions; this one only fixes which layers take part and in
 * what sequence.
 */
#include "tesk/register_types.h"

#include "audio/audio_layer.h"
#include "effects/effects_types.h"
#include "engine/engine.h"
#include "game/flow/game_types.h"
#include "game/hints/hints_types.h"
#include "game/minigames/balance/balance_types.h"
#include "game/minigames/blockplace/blockplace_types.h"
#include "game/minigames/levelparts/levelparts_types.h"
#include "game/minigames/core/minigame_types.h"
#include "game/minigames/drag_puzzles_types.h"
#include "game/minigames/tap_puzzle_types.h"
#include "game/rooms/rooms_types.h"
#include "game/story/dialog_types.h"
#include "game/story/guide_types.h"
#include "platform/platform_layer.h"
#include "ui/ui_types.h"

namespace tesk {

// A layer whose registration is not called from here, directly or through another call, stays
// unknown to the programs that rely on this function.
void registerAllTypes() {
    eng::registerEngineTypes();
    Vantor::registerUiTypes();
    Tesk::registerAudioLayerTypes();
    Tesk::registerGameTypes();
    Tesk::registerRoomsTypes();
    Tesk::registerEffectsTypes();
    Tesk::registerHintsTypes();
    // Besides types, this fills the platform hooks and Launch::initChannel, so it has to run
    // before the start-up code calls them.
    Tesk::registerPlatformTypes();
    Tesk::registerDialogTypes();
    Tesk::registerGuideTypes();
    Tesk::registerBalanceTypes();
    Tesk::registerBlockPlaceTypes();
    Tesk::registerLevelPartsTypes();
    Tesk::registerMiniGameTypes();
    Tesk::registerDragPuzzleTypes();
    Tesk::registerTapPuzzleTypes();
}

}  // namespace tesk
