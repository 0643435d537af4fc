/*
 * Looks up a level by sceneIndex, translates its name and sends it with the machine's object in
 * E_LoadSceneTip. A missing game root or config manager is treated like an unknown level and
 * logged.
 */
#include "game/flow/j_scene_tip.h"

#include "engine/core/log.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/kl_event.h"
#include "game/flow/lang_utils.h"

namespace Tesk {

void JSceneTip::enter() {
    JGloamGame* game = JGloamGame::Instance();
    const LevelVo* level = game && game->mJConfigsManager()
                               ? game->mJConfigsManager()->GetLevelVoCfgMgr().GetConfig(sceneIndex)
                               : nullptr;
    if (!level) {
        eng::log::warn("JSceneTip: level ", sceneIndex, " is not in the level table (", where(),
                       ")");
    } else {
        const std::string name = Utils::GetLang(KLHelpUtils::SystemLanguage(), level->LangTxt);
        Vantor::VTEventManager::SP().ExecuteEvent(JEvents::E_LoadSceneTip,
                                                  {true, name, &owner(), sceneIndex, dir});
    }
    // Reached on both branches, so a missing level does not hold up the machine.
    finish();
}

}  // namespace Tesk
