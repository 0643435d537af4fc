// Replay conditions on the game's saved state, for runs that check what a
// second start of the game restores.
#include "engine/replay/conditions.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_scene.h"

namespace Tesk {

void registerFlowConditions() {
    // progress {level: id of the chapter's saved level, chapter = 0, coins, muted,
    //           selected: the chosen chapter, entered: id of the level being played}
    eng::replay_conditions::add(
        "progress", [](const eng::Json& args, std::string& error) -> eng::Condition {
            if (!args.is_object()) {
                error = "progress needs an object";
                return {};
            }
            const eng::Json a = args;
            return [a](eng::World&) -> eng::ConditionResult {
                JGloamGame* game = JGloamGame::Instance();
                JGameSaveDataManager* s = game ? game->mJGameSaveDataManager() : nullptr;
                if (!s) return {false, "no game root"};
                const int chapter = a.value("chapter", 0);
                if (a.contains("level") && s->GetSceneID(chapter) != a["level"].get<int>())
                    return {false, "chapter " + std::to_string(chapter) + " is on level " +
                                       std::to_string(s->GetSceneID(chapter))};
                if (a.contains("coins") && s->GetCoins() != a["coins"].get<int>())
                    return {false, "coins are " + std::to_string(s->GetCoins())};
                if (a.contains("muted") && s->IsSound() != a["muted"].get<bool>())
                    return {false, std::string("IsSound is ") + (s->IsSound() ? "true" : "false")};
                if (a.contains("selected") && game->partIndex != a["selected"].get<int>())
                    return {false, "chapter " + std::to_string(game->partIndex) + " is selected"};
                const LevelVo& entered = LevelManager::SP().CurLevelVo();
                if (a.contains("entered") &&
                    (entered.SceneUrl.empty() || entered.ID != a["entered"].get<int>()))
                    return {false, "the level manager is on level " + std::to_string(entered.ID) +
                                       (entered.SceneUrl.empty() ? " (none entered)" : "")};
                return {true, {}};
            };
        });
}

}  // namespace Tesk
