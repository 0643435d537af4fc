/*
 * Makes the guide code known to the engine: one call adds the replay check and the reflected
 * types, then hands over to the registration functions of the controllers, panels, actions and
 * typewriter. The check works in two stages. Its arguments are parsed into plain values first, and
 * the condition built from them looks up the live guide controllers and the save manager anew each
 * time it is evaluated, so it holds no pointer to either.
 */
#include "game/story/guide_types.h"

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/replay/conditions.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/story/guide_actions.h"
#include "game/story/guide_ctrl.h"
#include "game/story/guide_image.h"
#include "game/story/guide_panels.h"
#include "game/story/guide_target.h"
#include "game/story/typewriter.h"

namespace Tesk {

namespace {

// An unknown kind and a controller with no instance both give null, so callers test the pointer
// before use.
const JGuideCore* guideNamed(const std::string& kind) {
    if (kind == "first") return JGuideCtrl::Instance();
    if (kind == "second") return JGuideCtrl2::Instance();
    if (kind == "coins") return JGuidCoinsCtrl::Instance();
    return nullptr;
}

// Replay check: guide {"running": which guide runs ("first", "second",
// "coins") or "none"; "step": its step; "shown": the save's flags, [first
// guide of the chapter, coin guide]}.
void addReplayConditions() {
    eng::replay_conditions::add(
        "guide", [](const eng::Json& a, std::string& error) -> eng::Condition {
            const std::string running = a.value("running", std::string("none"));
            if (running != "none" && running != "first" && running != "second" &&
                running != "coins") {
                error = "guide: \"running\" is one of none, first, second, coins";
                return {};
            }
            // A negative step, the default, means the step is not compared.
            const int step = a.value("step", -1);
            const bool checkShown =
                a.contains("shown") && a["shown"].is_array() && a["shown"].size() == 2;
            const bool shownGuide = checkShown && a["shown"][0].get<bool>();
            const bool shownCoins = checkShown && a["shown"][1].get<bool>();
            // Captures by value, since the parsed locals are gone when the condition runs.
            return [=](eng::World&) -> eng::ConditionResult {
                std::string now = "none";
                int at = -1;
                // There is no early exit, so if several guides run, the last in this order is
                // reported: with "first" and "coins" both running, `now` is "coins".
                for (const char* kind : {"first", "second", "coins"})
                    if (const JGuideCore* g = guideNamed(kind); g && g->IsRunning()) {
                        now = kind;
                        at = g->mIndex;
                    }
                // With running "coins" and step 2, this holds only while the coin guide's mIndex
                // is 2. When no guide runs `at` stays -1, so "none" with step 0 fails.
                bool ok = now == running && (step < 0 || step == at);
                std::string said = now == "none"
                                       ? "no guide runs"
                                       : "guide " + now + " at step " + std::to_string(at);
                if (checkShown) {
                    JGloamGame* game = JGloamGame::Instance();
                    JGameSaveDataManager* s = game ? game->mJGameSaveDataManager() : nullptr;
                    const bool g = s && s->IsGuide(), c = s && s->IsGuidCoins();
                    // `s` is tested too, because without a save manager both flags read false and
                    // would otherwise match [false, false].
                    ok = ok && s && g == shownGuide && c == shownCoins;
                    said += std::string("; saved IsGuide ") + (g ? "true" : "false") +
                            ", IsGuidCoins " + (c ? "true" : "false");
                }
                return {ok, said};
            };
        });
}

}  // namespace

void registerGuideTypes() {
    addReplayConditions();
    eng::Types::add<XGuideImage>("XGuideImage").base<eng::gui::Image>();
    eng::Types::add<JGuideTarget>("JGuideTarget")
        .field("scenePath", &JGuideTarget::scenePath)
        .field("canvasPath", &JGuideTarget::canvasPath)
        .field("size", &JGuideTarget::size)
        .field("padding", &JGuideTarget::padding);
    registerGuideCtrlTypes();
    registerGuidePanelTypes();
    registerGuideActionTypes();
    registerTypewriterTypes();
}

}  // namespace Tesk
