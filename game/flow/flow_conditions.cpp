// Replay conditions on the game's saved state, for runs that check what a
// second start of the game restores.
#include <optional>

#include "engine/core/json.h"
#include "engine/replay/conditions.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_scene.h"

namespace Tesk {

// Registers "progress" in two stages: the outer lambda turns the arguments into values once, and
// the lambda it returns compares them with the game's state whenever the condition is evaluated. A
// key left out of the arguments stays an empty optional and is not compared, so {"coins": 5} tests
// the coins alone.
void registerFlowConditions() {
    // progress {level: id of the chapter's saved level, chapter = 0, coins, muted,
    //           selected: the chosen chapter, entered: id of the level being played}
    eng::replay_conditions::add(
        "progress", [](const eng::Json& args, std::string& error) -> eng::Condition {
            using eng::replay_conditions::flagArg;
            using eng::replay_conditions::intArg;
            const int chapter = intArg(args, "chapter", 0, error);
            const std::optional<int> level = args.contains("level")
                                                 ? std::optional(intArg(args, "level", 0, error))
                                                 : std::nullopt;
            const std::optional<int> coins = args.contains("coins")
                                                 ? std::optional(intArg(args, "coins", 0, error))
                                                 : std::nullopt;
            const std::optional<bool> muted =
                args.contains("muted") ? std::optional(flagArg(args, "muted", false, error))
                                       : std::nullopt;
            const std::optional<int> selected =
                args.contains("selected") ? std::optional(intArg(args, "selected", 0, error))
                                          : std::nullopt;
            const std::optional<int> enteredId =
                args.contains("entered") ? std::optional(intArg(args, "entered", 0, error))
                                         : std::nullopt;
            // An error hands back an empty condition, so a bad argument is not compared as its
            // fallback of 0 or false.
            if (!error.empty()) return {};
            // Copies the parsed values, because args and error are references into the registering
            // call. The world is not used; the state comes from the singletons.
            return [=](eng::World&) -> eng::ConditionResult {
                JGloamGame* game = JGloamGame::Instance();
                JGameSaveDataManager* s = game ? game->mJGameSaveDataManager() : nullptr;
                // Without a save manager the condition is unmet, even when no key asks for a
                // comparison.
                if (!s) return {false, "no game root"};
                // The first mismatch ends the check and supplies the text: level 5 wanted and 3
                // saved for chapter 1 gives "chapter 1 is on level 3".
                if (level && s->GetSceneID(chapter) != *level)
                    return {false, "chapter " + std::to_string(chapter) + " is on level " +
                                       std::to_string(s->GetSceneID(chapter))};
                if (coins && s->GetCoins() != *coins)
                    return {false, "coins are " + std::to_string(s->GetCoins())};
                if (muted && s->IsSound() != *muted)
                    return {false, std::string("IsSound is ") + (s->IsSound() ? "true" : "false")};
                if (selected && game->partIndex != *selected)
                    return {false, "chapter " + std::to_string(game->partIndex) + " is selected"};
                const LevelVo& entered = LevelManager::SP().CurLevelVo();
                // An empty SceneUrl means that no level is entered, so a matching ID alone does
                // not satisfy "entered".
                if (enteredId && (entered.SceneUrl.empty() || entered.ID != *enteredId))
                    return {false, "the level manager is on level " + std::to_string(entered.ID) +
                                       (entered.SceneUrl.empty() ? " (none entered)" : "")};
                return {true, {}};
            };
        });
}

}  // namespace Tesk
