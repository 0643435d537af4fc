/*
 * Puts the game's components, state-machine actions and conditions into the engine's registries
 * under their names, partly here and partly through the registration functions of the other flow
 * sources.
 */
#include "game/flow/game_types.h"

#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "game/flow/chapter_done.h"
#include "game/flow/flow_scenes.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/j_language_com.h"
#include "game/flow/j_scene_tip.h"
#include "game/flow/j_screen_fade_fsm.h"
#include "game/flow/kl_init_state.h"
#include "game/flow/launch.h"
#include "game/flow/level_scene.h"

namespace Tesk {

void registerGameTypes() {
    eng::Types::add<JGloamGame>("JGloamGame");
    registerLanguageTypes();
    registerInitStateActions();
    // Each param call ties a name to a member of the action, so renaming the string breaks data
    // that uses it.
    eng::FsmActions::add<JSceneTip>("JSceneTip")
        .param("sceneIndex", &JSceneTip::sceneIndex)
        .param("dir", &JSceneTip::dir);
    registerFlowSceneTypes();
    registerChapterDoneTypes();
    registerFlowConditions();
    registerLevelSceneTypes();
    registerScreenFadeTypes();
    registerLaunch();
}

}  // namespace Tesk
