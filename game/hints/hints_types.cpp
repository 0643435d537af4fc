/*
 * Makes the HUD, hint and coin code known to the rest of the program. registerHintsTypes() is the
 * entry point: it registers the components and their fields by name, ties each panel id to a
 * controller factory, adds the replay conditions and installs the hooks that create the managers.
 * A replay condition is built once from its JSON and can then be evaluated repeatedly against the
 * live save and panels, giving a reason whenever it fails.
 */
#include "game/hints/hints_types.h"

#include <cmath>
#include <memory>

#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "engine/replay/conditions.h"
#include "game/flow/j_game_hooks.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/lang_utils.h"
#include "game/flow/launch.h"
#include "game/flow/level_manager.h"
#include "game/hints/answer_panel.h"
#include "game/hints/coin_panels.h"
#include "game/hints/coin_texts.h"
#include "game/hints/game_ui.h"
#include "game/hints/hints_common.h"
#include "game/hints/j_coin_manager.h"
#include "game/hints/j_push_answer_manager.h"
#include "game/hints/j_skip_game_com.h"
#include "game/hints/set_up_panel.h"
#include "game/story/story_types.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {

// The quoted names are what the registry knows the members by. A member can be renamed in C++ as
// long as its string stays, while a changed string no longer matches data that uses the old one.
void registerComponents() {
    using eng::Types;
    Types::add<GameUI>("GameUI")
        .field("TipBtn", &GameUI::TipBtn)
        .field("MenuBtn", &GameUI::MenuBtn)
        .field("StageBtnBox", &GameUI::StageBtnBox)
        .field("PreStageBtn", &GameUI::PreStageBtn)
        .field("NextStageBtn", &GameUI::NextStageBtn)
        .field("SceneNameTxt", &GameUI::SceneNameTxt)
        .field("TipLight", &GameUI::TipLight)
        .field("CloseBtn", &GameUI::CloseBtn)
        .field("LoadSceneTip", &GameUI::LoadSceneTip)
        .field("HandImg", &GameUI::HandImg)
        .field("SceneName", &GameUI::SceneName)
        .field("SceneBtn", &GameUI::SceneBtn)
        .field("CoinsCount", &GameUI::CoinsCount)
        .field("ShopBtn", &GameUI::ShopBtn)
        .field("TipAnimator", &GameUI::TipAnimator);
    Types::add<SetUpPanel>("SetUpPanel")
        .field("Box", &SetUpPanel::Box)
        .field("SoundToggle", &SetUpPanel::SoundToggle)
        .field("Slider", &SetUpPanel::Slider)
        .field("HomeBtn", &SetUpPanel::HomeBtn)
        .field("AnswerBtn", &SetUpPanel::AnswerBtn)
        .field("CloseBtn", &SetUpPanel::CloseBtn);
    Types::add<VolumeSliderInput>("VolumeSliderInput");
    Types::add<AnswerPanel>("AnswerPanel")
        .field("Box", &AnswerPanel::Box)
        .field("TipImg", &AnswerPanel::TipImg)
        .field("TipText", &AnswerPanel::TipText)
        .field("NextBtn", &AnswerPanel::NextBtn)
        .field("PreBtn", &AnswerPanel::PreBtn)
        .field("CloseBtn", &AnswerPanel::CloseBtn);
    Types::add<TipUseCoinPanel>("TipUseCoinPanel")
        .field("closeBtn", &TipUseCoinPanel::closeBtn)
        .field("yesBtn", &TipUseCoinPanel::yesBtn)
        .field("noBtn", &TipUseCoinPanel::noBtn)
        .field("desTxt", &TipUseCoinPanel::desTxt);
    // The four members are inherited from TipUseCoinPanel but are listed again here, because this
    // type is registered under its own name.
    Types::add<TipADPanel>("TipADPanel")
        .field("closeBtn", &TipADPanel::closeBtn)
        .field("yesBtn", &TipADPanel::yesBtn)
        .field("noBtn", &TipADPanel::noBtn)
        .field("desTxt", &TipADPanel::desTxt);
    Types::add<TipADCoinsPanel>("TipADCoinsPanel")
        .field("yesBtn", &TipADCoinsPanel::yesBtn)
        .field("noBtn", &TipADCoinsPanel::noBtn)
        .field("desTxt", &TipADCoinsPanel::desTxt);
    Types::add<ShopItem>("ShopItem");
    Types::add<JSkipGameCom>("JSkipGameCom").field("go", &JSkipGameCom::go);
    // An action of the state machines and not a component, hence the other registry and param() in
    // place of field().
    eng::FsmActions::add<JPushAnswer>("JPushAnswer").param("nodeIndex", &JPushAnswer::nodeIndex);
}

// Stores a factory for the controller of panel `id`. The panel's description is looked up when the
// factory runs, not now, so this can be called before the table of panels is filled. An id without
// a description yields null.
template <class Ctrl>
void panel(int id) {
    Launch::SetPanelCtrl(id, [id]() -> std::unique_ptr<Vantor::VTUIBaseCtrl> {
        const Vantor::VTUIVo* vo = Vantor::UIConfig::GetVTUIVo(id);
        return vo ? std::make_unique<Ctrl>(*vo) : nullptr;
    });
}

// The conditions below cast GetUICtrl(id) to the classes paired here, so changing a pair means
// changing those casts too.
void registerPanels() {
    using Vantor::KLUIConfig;
    panel<GameUICtrl>(KLUIConfig::GameUI);
    panel<SetUpPanelCtrl>(KLUIConfig::SetUpPanel);
    panel<AnswerPanelCtrl>(KLUIConfig::AnswerPanel);
    panel<TipADPanelCtrl>(KLUIConfig::TipADPanel);
    panel<TipUseCoinPanelCtrl>(KLUIConfig::TipUseCoinsPanel);
    panel<TipADCoinsPanelCtrl>(KLUIConfig::TipADCoinsPanel);
}

// Replay check on the walkthrough: {"offers": node, "unlocked": bool,
// "page": node} (page: the answer panel shows that node's first page).
void addReplayConditions() {
    eng::replay_conditions::add(
        "hint", [](const eng::Json& args, std::string& error) -> eng::Condition {
            // Refused while the condition is being built: the error text is set and an empty
            // condition returned.
            if (!args.is_object()) {
                error = "hint needs an object";
                return {};
            }
            // A copy, because `args` is a reference and the condition is evaluated later.
            const eng::Json a = args;
            return [a](eng::World&) -> eng::ConditionResult {
                JPushAnswerManager* w = hints::walkthrough();
                JGameSaveDataManager* s = hints::save();
                // Both are needed whichever keys are given, so the check fails until the game root
                // has its managers.
                if (!w || !s) return {false, "no walkthrough"};
                // Each key is optional and the first mismatch decides. {"offers": 4, "unlocked":
                // false} passes while node 4 is on offer and its answer is still locked.
                if (a.contains("offers") && w->GetAnswer() != a["offers"].get<int>())
                    return {false, "the hint offers node " + std::to_string(w->GetAnswer())};
                if (a.contains("unlocked") && s->IsLabelAnswer() != a["unlocked"].get<bool>())
                    return {false, std::string("IsLabelAnswer is ") +
                                       (s->IsLabelAnswer() ? "true" : "false")};
                if (a.contains("page")) {
                    // Null when the panel has no controller yet or one of another class; the check
                    // then fails instead of crashing.
                    auto* ctrl = dynamic_cast<AnswerPanelCtrl*>(
                        Vantor::VTUIMananger::SP().GetUICtrl(Vantor::KLUIConfig::AnswerPanel));
                    AnswerPanel* v = ctrl ? ctrl->View() : nullptr;
                    if (!v || !v->TipText) return {false, "no answer panel"};
                    const int node = a["page"].get<int>();
                    // m_node keeps its value after the panel is destroyed, while m_Lists is
                    // emptied, so the list is tested too.
                    if (ctrl->m_node != node || ctrl->m_Lists.empty())
                        return {false,
                                "the answer panel shows node " + std::to_string(ctrl->m_node)};
                    // The expected text is that of the first page in the device language, which
                    // UpdatePage writes on opening. Once the player has turned to a page with
                    // another text, the check fails.
                    const std::string want =
                        ctrl->m_Lists.front().GetLang(KLHelpUtils::SystemLanguage());
                    if (v->TipText->text != want)
                        return {false, "the answer text is '" + v->TipText->text + "'"};
                }
                return {true, {}};
            };
        });
}

// What the panels read in the device language: {"levelName": true} (the
// HUD's name is the current level's), {"coins": true} (the counter is the
// purse), {"confirm": price} (the spend confirmation asks for that price).
eng::Condition panelText(const eng::Json& a, std::string&) {
    // The keys are read in two ways: "levelName" and "coins" are switches, so false is the same as
    // leaving them out, while "confirm" counts as soon as it is present. An empty object passes.
    return [a](eng::World&) -> eng::ConditionResult {
        auto& ui = Vantor::VTUIMananger::SP();
        const std::string lang = KLHelpUtils::SystemLanguage();
        auto* hud = dynamic_cast<GameUICtrl*>(ui.GetUICtrl(Vantor::KLUIConfig::GameUI));
        GameUI* v = hud ? hud->View() : nullptr;
        auto text = [](const eng::Ref<eng::gui::Text>& t) {
            // The placeholder makes a missing text differ from any expected one and shows up
            // readably in the message.
            return t ? t->text : std::string("<none>");
        };
        if (a.value("levelName", false)) {
            if (!v) return {false, "no HUD"};
            const std::string want = Utils::GetLang(lang, LevelManager::SP().CurLevelVo().LangTxt);
            // An empty level name fails even when the HUD is just as empty, so a name missing in
            // this language does not pass unnoticed.
            if (want.empty() || text(v->SceneNameTxt) != want)
                return {false, "the HUD names '" + text(v->SceneNameTxt) + "'"};
        }
        if (a.value("coins", false)) {
            JGameSaveDataManager* s = hints::save();
            if (!v || !s) return {false, "no HUD"};
            // Compared as text, formed the same way as in UpdateCoinsUIFunc; it fails if the purse
            // changed without the counter being told.
            if (text(v->CoinsCount) != std::to_string(s->GetCoins()))
                return {false, "the counter shows '" + text(v->CoinsCount) + "'"};
        }
        if (a.contains("confirm")) {
            auto* c = dynamic_cast<TipUseCoinPanelCtrl*>(
                ui.GetUICtrl(Vantor::KLUIConfig::TipUseCoinsPanel));
            TipUseCoinPanel* p = c ? c->View() : nullptr;
            // Rebuilds the whole sentence with the function the panel uses. For 20 in English that
            // is "Whether to spend 20 coins to get tips"; a confirmation for skipping a mini game
            // has other words and does not match, even at the same price.
            const std::string want =
                coin_texts::UseCoins(TipType::AD2Answer, a["confirm"].get<int>(), lang);
            if (!p || text(p->desTxt) != want)
                return {false,
                        "the confirmation reads '" + (p ? text(p->desTxt) : std::string()) + "'"};
        }
        return {true, {}};
    };
}

// {"volume": 0..100, "muted": bool, "slider": value of the settings slider}.
eng::Condition sound(const eng::Json& a, std::string&) {
    // Volume and mute are read from the save and the slider from the open settings panel, so
    // "slider" alone needs that panel's view.
    return [a](eng::World&) -> eng::ConditionResult {
        JGameSaveDataManager* s = hints::save();
        if (!s) return {false, "no save"};
        if (a.contains("volume") && s->SoundVolume() != a["volume"].get<int>())
            return {false, "SoundVolume is " + std::to_string(s->SoundVolume())};
        if (a.contains("muted") && s->IsSound() != a["muted"].get<bool>())
            return {false, std::string("IsSound is ") + (s->IsSound() ? "true" : "false")};
        if (a.contains("slider")) {
            auto* ctrl = dynamic_cast<SetUpPanelCtrl*>(
                Vantor::VTUIMananger::SP().GetUICtrl(Vantor::KLUIConfig::SetUpPanel));
            SetUpPanel* v = ctrl ? ctrl->View() : nullptr;
            if (!v || !v->Slider) return {false, "no settings panel"};
            const float got = v->Slider->value();
            // The slider holds a float, so it is compared with some leeway: for a wanted 0.5, a
            // value of 0.49 passes and 0.53 does not.
            if (std::abs(got - a["slider"].get<float>()) > 0.02f)
                return {false, "the slider is at " + std::to_string(got)};
        }
        return {true, {}};
    };
}

}  // namespace

// Lets the game root create these managers without knowing their classes. The factories return
// unique pointers, so ownership goes to whoever calls them. hints::walkthrough() depends on the
// first hook, as it casts the root's manager to JPushAnswerManager.
void installHintsHooks() {
    JGameHooks& hooks = JGameHooks::Get();
    hooks.createPushAnswerManager = [](JGloamGame* root) -> std::unique_ptr<JManagerBase> {
        return std::make_unique<JPushAnswerManager>(root);
    };
    hooks.createCoinManager = [](JGloamGame* root) -> std::unique_ptr<JManagerBase> {
        return std::make_unique<JCoinManager>(root);
    };
    hooks.updateAnswerData = [](AnswerData& data) {
        // Does nothing, leaving `data` untouched, while the walkthrough manager does not exist.
        if (JPushAnswerManager* w = hints::walkthrough()) w->UpdateAnswerData(data);
    };
}

// Also registers the story types, so a caller of this function gets them without a call of its
// own.
void registerHintsTypes() {
    registerComponents();
    registerStoryTypes();
    registerPanels();
    addReplayConditions();
    eng::replay_conditions::add("panelText", panelText);
    eng::replay_conditions::add("sound", sound);
    installHintsHooks();
}

}  // namespace Tesk
