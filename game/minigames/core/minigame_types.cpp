/*
 * Makes the table-driven puzzles known to the engine by name: component types with their fields,
 * state machine actions with their parameters, and two replay conditions. registerMiniGameTypes is
 * the way in; it adds the component types and then calls the three helpers of the unnamed
 * namespace. Each condition has two stages: an outer function reads the JSON arguments and reports
 * mistakes through error, and the function it returns looks up the live state whenever it is
 * evaluated. Only copied arguments are kept between evaluations, never a pointer into the world or
 * the save.
 */
#include "game/minigames/core/minigame_types.h"

#include "engine/core/prefab.h"
#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/replay/conditions.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/minigames/addtions/addtion_helpers.h"
#include "game/minigames/addtions/cut_obj_anim_com.h"
#include "game/minigames/addtions/game_play_addition_point_line.h"
#include "game/minigames/addtions/game_play_additon_order_show.h"
#include "game/minigames/addtions/game_play_additon_show_hide_delay.h"
#include "game/minigames/addtions/game_play_additon_toggle.h"
#include "game/minigames/addtions/game_play_addtion_cut_texture.h"
#include "game/minigames/addtions/game_play_addtion_text_input.h"
#include "game/minigames/addtions/game_play_addtion_trans.h"
#include "game/minigames/addtions/point_line_com.h"
#include "game/minigames/core/game_play_actions.h"
#include "game/minigames/core/i_game_play.h"
#include "game/minigames/core/j_game_play_cell.h"
#include "game/minigames/core/j_game_play_context.h"
#include "game/minigames/drivers/game_play_lv6_ctrl.h"
#include "game/minigames/drivers/j_exchange_com.h"
#include "game/minigames/drivers/j_slide_angle.h"

namespace Tesk {

namespace {

// {"expect": "puzzleState", "id": 2, "state": [1, 8]}: the state saved for
// puzzle 2 of the current chapter ("state": [] also holds for no entry).
// {"expect": "puzzleState", "path": "Room/Pad", "won": true}: whether the
// context there has been won.
void addReplayConditions() {
    eng::replay_conditions::add(
        "puzzleState", [](const eng::Json& a, std::string& error) -> eng::Condition {
            using eng::replay_conditions::intArg;
            // The presence of "path" picks the form. With it, "id" and "state" are not read at
            // all, so an entry that carries both is judged on "won" alone.
            if (a.contains("path")) {
                // A path that is not a string becomes the empty string, so the one check below
                // catches a wrong type as well as an empty name.
                const std::string path = a["path"].is_string() ? a["path"].get<std::string>() : "";
                const bool won = eng::replay_conditions::flagArg(a, "won", true, error);
                // An error already set by flagArg is kept; this text is used only when there is
                // none yet.
                if (path.empty() && error.empty()) error = "\"path\" must name an object";
                if (!error.empty()) return {};
                // Captured by value, because the returned function is called after the locals of
                // this one are gone.
                return [path, won](eng::World& w) -> eng::ConditionResult {
                    eng::Object* o = eng::replay_conditions::findAny(w, path);
                    // A missing object and an object without a context end in the same failing
                    // result.
                    auto* c = o ? o->get<JGamePlayContext>() : nullptr;
                    if (!c) return {false, "no JGamePlayContext at " + path};
                    // The test compares with the wanted value: "won": false on an unsolved puzzle
                    // gives false == false and holds. The text reports the actual state, whichever
                    // was wanted.
                    return {c->IsWon() == won, std::string("the puzzle is ") + (c->IsWon() ? "won" : "not won")};
                };
            }
            const int id = intArg(a, "id", -1, error);
            if (!a.contains("state") || !a["state"].is_array()) error = "needs \"id\" and \"state\": [...]";
            if (!error.empty()) return {};
            std::vector<int> want;
            // Entries that are not integers are dropped, not rejected: [1, "x", 8] becomes {1, 8},
            // and the comparison runs against that shorter list.
            for (const auto& v : a["state"])
                if (v.is_number_integer()) want.push_back(v.get<int>());
            // The world is not used: the state is read from the save through the game instance, so
            // this form needs no puzzle object in the scene.
            return [id, want](eng::World&) -> eng::ConditionResult {
                JGloamGame* g = JGloamGame::Instance();
                JGameSaveDataManager* save = g ? g->mJGameSaveDataManager() : nullptr;
                // Without a current save the condition fails even for "state": []. Only an entry
                // missing from an existing save counts as empty.
                if (!save || !save->mCurProjData) return {false, "no progress save"};
                const std::vector<int>* s = save->GetPuzzleData(id);
                // The comparison covers length, order and value: a wanted {1, 8} matches neither
                // {8, 1} nor {1, 8, 0}.
                const std::vector<int> have = s ? *s : std::vector<int>{};
                return {have == want, "puzzle " + std::to_string(id) + " holds " + minigame::IntsText(have)};
            };
        });
}

// {"expect": "labelText", "path": "Canvas/PadDisplay", "text": "31"}: the text
// of the first text holder on the object.
void addLabelCondition() {
    eng::replay_conditions::add(
        "labelText", [](const eng::Json& a, std::string& error) -> eng::Condition {
            const std::string path = eng::replay_conditions::textArg(a, "path", error);
            const std::string text = eng::replay_conditions::textArg(a, "text", error);
            if (!error.empty()) return {};
            return [path, text](eng::World& w) -> eng::ConditionResult {
                // Looked up again at each evaluation, so a changing label is read as it stands at
                // that moment. A null result fails the condition before anything is dereferenced.
                const std::string* have = minigame::LabelText(eng::replay_conditions::findAny(w, path));
                if (!have) return {false, "no text at " + path};
                return {*have == text, path + " shows \"" + *have + "\""};
            };
        });
}

// Each string is a key separate from the C++ identifier beside it. Renaming a member only needs
// the pointer changed, while a changed string no longer matches data written with the old one.
void registerActions() {
    using eng::FsmActions;
    FsmActions::add<JGamePlayJudge>("JGamePlayJudge").param("target", &JGamePlayJudge::target);
    FsmActions::add<JGamePlayReset>("JGamePlayReset").param("target", &JGamePlayReset::target);
    FsmActions::add<JGamePlayUpdateItem>("JGamePlayUpdateItem")
        .param("target", &JGamePlayUpdateItem::target)
        .param("value", &JGamePlayUpdateItem::value);
    FsmActions::add<JGamePlayUpdateItemIndex>("JGamePlayUpdateItemIndex")
        .param("target", &JGamePlayUpdateItemIndex::target)
        .param("index", &JGamePlayUpdateItemIndex::index)
        .param("isUp", &JGamePlayUpdateItemIndex::isUp);
}

}  // namespace

// Spellings such as Addtion, Additon and GamePLayLv6_Ctrl are the registered keys as they stand.
// Correcting one here would stop it matching data that uses the present name.
void registerMiniGameTypes() {
    using eng::Types;
    Types::add<JGamePlayContext>("JGamePlayContext")
        .field("playType", &JGamePlayContext::playType)
        .field("mtIndex", &JGamePlayContext::mtIndex)
        .field("audioName", &JGamePlayContext::audioName)
        .field("isSaveSchedule", &JGamePlayContext::isSaveSchedule);
    Types::add<JGamePlayCell>("JGamePlayCell")
        .field("gamePlayAddtion", &JGamePlayCell::gamePlayAddtion)
        .field("index", &JGamePlayCell::index)
        .field("isUp", &JGamePlayCell::isUp)
        .field("isResponseClick", &JGamePlayCell::isResponseClick)
        .field("isBefore", &JGamePlayCell::isBefore);

    Types::add<GamePlayAddtion_Trans>("GamePlayAddtion_Trans")
        .field("GamePlaySelfType", &GamePlayAddtion_Trans::GamePlaySelfType)
        .field("value", &GamePlayAddtion_Trans::value);
    Types::add<GamePlayAdditon_OrderShow>("GamePlayAdditon_OrderShow")
        .field("winSp", &GamePlayAdditon_OrderShow::winSp)
        .field("loseSp", &GamePlayAdditon_OrderShow::loseSp)
        .field("srAry", &GamePlayAdditon_OrderShow::srAry);
    Types::add<GamePlayAdditon_ShowHideDelay>("GamePlayAdditon_ShowHideDelay")
        .field("targetObj", &GamePlayAdditon_ShowHideDelay::targetObj)
        .field("curObj", &GamePlayAdditon_ShowHideDelay::curObj);
    // base<> links the entry to the parent registered just above, so only mDir is listed here;
    // targetObj and curObj are described there.
    Types::add<GamePlayAddtion_SHD_Yg>("GamePlayAddtion_SHD_Yg")
        .base<GamePlayAdditon_ShowHideDelay>()
        .field("mDir", &GamePlayAddtion_SHD_Yg::mDir);
    Types::add<GamePlayAdditon_Toggle>("GamePlayAdditon_Toggle")
        .field("objArray", &GamePlayAdditon_Toggle::objArray)
        .field("isHideForegoing", &GamePlayAdditon_Toggle::isHideForegoing);
    // Adds no field of its own: objArray and isHideForegoing belong to the parent entry.
    Types::add<GamePlayAdditon_ToggleObj>("GamePlayAdditon_ToggleObj")
        .base<GamePlayAdditon_Toggle>();
    Types::add<GamePlayAddtion_CutTexture>("GamePlayAddtion_CutTexture")
        .field("sps", &GamePlayAddtion_CutTexture::sps);
    Types::add<GamePlayAddtion_MultiText>("GamePlayAddtion_MultiText")
        .field("texts", &GamePlayAddtion_MultiText::texts);
    Types::add<GamePlayAddtion_ShowHide>("GamePlayAddtion_ShowHide");
    Types::add<GamePlayAddtion_TextInput>("GamePlayAddtion_TextInput")
        .field("length", &GamePlayAddtion_TextInput::length);
    Types::add<GamePlayAddition_PointLine>("GamePlayAddition_PointLine")
        .field("linePrefab", &GamePlayAddition_PointLine::linePrefab)
        .field("pointTransAry", &GamePlayAddition_PointLine::pointTransAry);
    Types::add<CutObjAnimCom>("CutObjAnimCom")
        .field("isVertical", &CutObjAnimCom::isVertical)
        .field("offsetDis", &CutObjAnimCom::offsetDis)
        .field("showCount", &CutObjAnimCom::showCount)
        .field("initIndex", &CutObjAnimCom::initIndex);
    Types::add<PointLineCom>("PointLineCom").field("speed", &PointLineCom::speed);

    // mContext is not listed, because awake fills it from the objects above.
    Types::add<JExchangeCom>("JExchangeCom");
    // The two slide drivers have no settings; the points they remember are set when a drag begins.
    Types::add<JSlideJudgeAngle>("JSlideJudgeAngle");
    Types::add<JSlideRotateAngle>("JSlideRotateAngle");
    // Only what the component cannot find for itself is listed. Its cell, index and pending
    // reading are set up in awake.
    Types::add<GamePLayLv6_Ctrl>("GamePLayLv6_Ctrl")
        .field("textArray", &GamePLayLv6_Ctrl::textArray)
        .field("mJGamePlayContext", &GamePLayLv6_Ctrl::mJGamePlayContext);

    // These three fill other tables than Types: the first adds state machine actions, the other
    // two add replay conditions.
    registerActions();
    addReplayConditions();
    addLabelCondition();
}

}  // namespace Tesk
