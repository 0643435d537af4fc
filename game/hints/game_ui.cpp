/*
 * Drives the HUD from bus events and button clicks. created() subscribes the handlers and binds
 * the buttons; after that, events show, hide or fill parts of the view, while clicks mostly go out
 * again as events or panel requests. The stage arrows share one bit mask of reasons to hide them,
 * and the scene tip leaves its target in sceneIndex for the later click. The second controller
 * keeps a stack of overlay masks and makes sure the newest one is showing.
 */
#include "game/hints/game_ui.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/camera.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_game_save_data_manager.h"
#include "game/flow/j_scene_manager.h"
#include "game/flow/kl_event.h"
#include "game/flow/lang_utils.h"
#include "game/flow/level_manager.h"
#include "game/hints/answer_panel.h"
#include "game/hints/hints_common.h"
#include "game/hints/j_coin_manager.h"
#include "game/rooms/drag.h"
#include "game/rooms/rooms_common.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {
void setActive(const eng::Ref<eng::Object>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
void setButton(const eng::Ref<Vantor::VTButtonScale>& b, bool on) {
    if (auto* p = b.get()) p->object().setActive(on);
}

// One row per side, read by index, so the rows of the table below must stay in the order of the
// enum values.
struct TipSide {
    eng::Vec2 label;
    float hand;
    eng::gui::TextAnchor align;
};
// Label offset, hand turn and label alignment for each side, by SceneNameDir.
constexpr TipSide kTipSides[] = {
    {{-260, -19}, -45, eng::gui::TextAnchor::MiddleRight},
    {{260, -19}, 45, eng::gui::TextAnchor::MiddleLeft},
    {{-260, 130}, -135, eng::gui::TextAnchor::MiddleRight},
    {{260, 130}, 135, eng::gui::TextAnchor::MiddleLeft},
    {{0, -100}, 0, eng::gui::TextAnchor::MiddleCenter},
    {{0, 180}, 180, eng::gui::TextAnchor::MiddleCenter},
    {{260, 40}, 90, eng::gui::TextAnchor::MiddleLeft},
    {{-260, 40}, -90, eng::gui::TextAnchor::MiddleRight},
};

// A scene object's place on the screen, as a position inside the HUD, which
// covers the whole screen with its origin at the bottom left.
std::optional<eng::Vec2> hudPoint(eng::Object& hud, eng::Object& place) {
    // The director's camera comes first and the tagged one is the fallback. With neither, the
    // result is empty and the caller leaves the tip where it was.
    eng::Object* camObj = nullptr;
    if (auto* d = Vantor::VTDirector::SP()) camObj = d->MainCamera();
    if (!camObj) camObj = hud.world()->findWithTag("MainCamera");
    auto* cam = camObj ? camObj->get<eng::render::Camera>() : nullptr;
    if (!cam) return std::nullopt;
    const eng::Vec2 px = cam->worldToScreen(place.transform().position());
    float scale = 1;
    // The nearest canvas at or above the HUD sets the scale, since anchored positions are in
    // canvas units and not in pixels.
    for (eng::Object* o = &hud; o; o = o->parent())
        if (auto* c = o->get<eng::gui::Canvas>()) {
            scale = c->scaleFactor();
            break;
        }
    if (scale <= 0) scale = 1;
    // Screen y runs downward here and HUD y upward, so y is flipped before scaling. With a height
    // of 1080 and a scale of 2, pixel (400, 300) becomes (200, 390).
    return eng::Vec2{px.x / scale, (eng::screen::size().y - px.y) / scale};
}
}  // namespace

GameUICtrl::~GameUICtrl() {
    if (auto* v = View()) v->CtrlDestroy();
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void GameUICtrl::created() {
    m_VisbleTag = 0;
    auto& bus = Vantor::VTEventManager::SP();
    // Old subscriptions of this controller go first, so a repeated created() does not make a
    // handler run twice for one event.
    bus.RemoveAllEvent(this);
    auto on = [&](const char* tag,
                  void (GameUICtrl::*fn)(const std::string&, const Vantor::VTEventArgs&)) {
        // The last argument is the owner that RemoveAllEvent(this) looks for. The lambda holds a
        // raw `this`, so the subscription must not outlive the controller.
        bus.AddEvent(
            tag,
            [this, fn](const std::string& t, const Vantor::VTEventArgs& a) { (this->*fn)(t, a); },
            this);
    };
    on(KLEvent::KLUI_GameUI_UpdateStageBtn, &GameUICtrl::UpdateStageBtnFunc);
    on(KLEvent::KLUI_GameUI_VisbleStageBtnBox, &GameUICtrl::VisbleStageBtnBoxFunc);
    on(KLEvent::KLUI_GameUI_AddChild, &GameUICtrl::AddChildFunc);
    on(KLEvent::GameTouchBan, &GameUICtrl::TouchBanFunc);
    on(JEvents::E_LoadSceneTip, &GameUICtrl::LoadSceneTipFunc);
    on(CoinEvents::E_UpdateCoinsUI, &GameUICtrl::UpdateCoinsUIFunc);
    on("E_TipUIAnim", &GameUICtrl::TipUIAnimFunc);

    GameUI* v = View();
    hints::bind(v->PreStageBtn, [this] { OnPreStage(); });
    hints::bind(v->NextStageBtn, [this] { OnNextStage(); });
    hints::bind(v->TipBtn, [this] { OnTip(); });
    hints::bind(v->MenuBtn, [this] { OnMenu(); });
    const LevelVo& level = LevelManager::SP().CurLevelVo();
    hints::setText(v->SceneNameTxt, Utils::GetLang(KLHelpUtils::SystemLanguage(), level.LangTxt));
    setActive(v->LoadSceneTip, false);
    hints::bind(v->SceneBtn, [this] { OnScene(); });
    hints::bind(v->ShopBtn, [this] { OnShop(); });
    // The hint animation stays off until "E_TipUIAnim" turns it on.
    if (auto* a = v->TipAnimator.get()) a->setEnabled(false);
    // Called directly with empty arguments, which the handler ignores, so the count is filled
    // before the first coin event.
    UpdateCoinsUIFunc({}, {});
}

void GameUICtrl::destoryed() {
    // This pointer is static and outlives the controller, so it has to be reset by hand.
    RoomHelpUtils::ItemDragLayer = nullptr;
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void GameUICtrl::UpdateStageBtnFunc(const std::string&, const Vantor::VTEventArgs& args) {
    GameUI* v = View();
    if (!v) return;
    // Code 0 shows only the next arrow, 2 only the previous one and 1 both. Any other value, or a
    // missing one, hides both.
    const int code = args.GetInt(0, -1);
    setButton(v->PreStageBtn, code == 2 || code == 1);
    setButton(v->NextStageBtn, code == 0 || code == 1);
}

// Each bit is one reason to hide the arrows, and the box shows only when no bit is left. With bits
// 1 and 2 set the tag is 3; lifting bit 1 leaves 2, so the box stays hidden until bit 2 is lifted
// too.
void GameUICtrl::setStageBox(bool visible, int mask) {
    if (visible)
        m_VisbleTag &= ~mask;
    else
        m_VisbleTag |= mask;
    if (GameUI* v = View()) setActive(v->StageBtnBox, m_VisbleTag == 0);
}

void GameUICtrl::VisbleStageBtnBoxFunc(const std::string&, const Vantor::VTEventArgs& args) {
    setStageBox(args.GetBool(0), args.GetInt(1));
}

void GameUICtrl::AddChildFunc(const std::string&, const Vantor::VTEventArgs& args) {
    GameUI* v = View();
    eng::Object* child = args.Length() > 0 ? args[0].Object() : nullptr;
    // The HUD cannot be made its own child, so an event carrying the HUD itself is ignored.
    if (v && child && child != &v->object()) child->setParent(&v->object(), false);
}

void GameUICtrl::TouchBanFunc(const std::string&, const Vantor::VTEventArgs& args) {
    GameUI* v = View();
    if (!v) return;
    // The flag means "touch allowed", despite the event's name; without an argument the arrows
    // stay usable.
    const bool allowed = args.GetBool(0, true);
    for (auto* b : {v->PreStageBtn.get(), v->NextStageBtn.get()})
        if (b) b->interactable(allowed);
}

// Arguments: shown, room name, scene object to point at, scene index, side. Hiding needs just the
// first.
void GameUICtrl::LoadSceneTipFunc(const std::string&, const Vantor::VTEventArgs& args) {
    GameUI* v = View();
    if (!v) return;
    const bool shown = args.GetBool(0);
    setActive(v->LoadSceneTip, shown);
    if (!shown) return;
    hints::setText(v->SceneName, args.GetString(1));
    eng::Object* tip = v->LoadSceneTip.get();
    eng::Object* place = args.Length() > 2 ? args[2].Object() : nullptr;
    if (tip && place)
        if (auto p = hudPoint(v->object(), *place))
            if (auto* rt = tip->get<eng::gui::RectTransform>()) {
                // Both anchors go to the bottom left corner because hudPoint() measures from
                // there.
                rt->anchorMin = rt->anchorMax = {0, 0};
                rt->anchoredPosition = *p;
            }
    // Kept for OnScene(); a missing index becomes -1, which makes the tip's button do nothing.
    sceneIndex = args.GetInt(3, -1);
    const int side = args.GetInt(4, -1);
    // An unknown side keeps the label and hand as they were, while the text, place and index above
    // are already updated.
    if (side < 0 || side >= static_cast<int>(std::size(kTipSides))) return;
    const TipSide& s = kTipSides[side];
    if (side == static_cast<int>(SceneNameDir::Left) ||
        side == static_cast<int>(SceneNameDir::Right))
        if (auto* hand = v->HandImg.get()) hand->transform().setLocalPosition({0, 0, 0});
    if (auto* label = v->SceneName.get()) {
        if (auto* rt = label->object().get<eng::gui::RectTransform>())
            rt->anchoredPosition = s.label;
        label->alignment = s.align;
    }
    if (auto* hand = v->HandImg.get()) hand->transform().setLocalRotation({0, 0, s.hand});
}

void GameUICtrl::UpdateCoinsUIFunc(const std::string&, const Vantor::VTEventArgs&) {
    JGameSaveDataManager* s = hints::save();
    if (GameUI* v = View()) hints::setText(v->CoinsCount, std::to_string(s ? s->GetCoins() : 0));
}

void GameUICtrl::TipUIAnimFunc(const std::string&, const Vantor::VTEventArgs& args) {
    GameUI* v = View();
    eng::Animator* a = v ? v->TipAnimator.get() : nullptr;
    if (!a) return;
    const bool run = args.GetBool(0);
    a->setEnabled(run);
    // Back to full size, so a stopped animation cannot leave the hint at a scale in between.
    if (!run) a->object().transform().setLocalScale({1, 1, 1});
}

void GameUICtrl::stage(int delta) {
    // The arrows are hidden before the event goes out, so a handler that lifts this bit during the
    // change is not overruled afterwards. Nothing here lifts it: that takes a visibility event
    // with the same mask, or created().
    setStageBox(false, RoomHelpUtils::StageVisbleBox_Switch_Mask);
    rooms::fire(KLEvent::ChangeStage, {delta});
}
void GameUICtrl::OnPreStage() {
    stage(-1);
}
void GameUICtrl::OnNextStage() {
    stage(1);
}

void GameUICtrl::OnTip() {
    RequestAnswer();
}

void GameUICtrl::OnMenu() {
    hints::showPanel(Vantor::KLUIConfig::SetUpPanel);
    rooms::fire(CoinEvents::E_UnSelectBagItem);
}

void GameUICtrl::OnShop() {
    // Marked on the first tap only, so later taps do not write the flag again.
    if (JGameSaveDataManager* s = hints::save(); s && !s->IsGuidCoins()) s->IsGuidCoins(true);
    hints::showPanel(Vantor::KLUIConfig::TipADCoinsPanel);
    rooms::fire(CoinEvents::E_TipAdCoinsType, {static_cast<int>(TipAdCoinsType::Accumulate)});
    // The coin guide's step is this tap: it ends, and its mask with it.
    rooms::fire(JEvents::E_PushGuide);
}

void GameUICtrl::OnScene() {
    if (sceneIndex >= 0) rooms::fire(JEvents::E_ChangeScene, {sceneIndex});
}

// ---- overlay masks ----

GameUICloseBtnCtrl& GameUICloseBtnCtrl::SP() {
    static GameUICloseBtnCtrl ctrl;
    return ctrl;
}

void GameUICloseBtnCtrl::Add(GameMask* mask) {
    // Taking the mask out first keeps it in the list once and moves a mask added again to the
    // newest place.
    Remove(mask);
    masks.emplace_back(mask);
    UpdateDisplay();
}

void GameUICloseBtnCtrl::Remove(GameMask* mask) {
    // Empty references are dropped along with the given mask, so passing null just tidies the
    // list.
    std::erase_if(masks, [&](const eng::Ref<GameMask>& m) { return !m || m.get() == mask; });
    UpdateDisplay();
}

void GameUICloseBtnCtrl::UpdateDisplay() {
    std::erase_if(masks, [](const eng::Ref<GameMask>& m) { return !m; });
    if (masks.size() < 2) {
        rooms::fire(KLEvent::GameUICloseBtn, {false});
        // The last mask left may have been closed while a newer one covered it, so it is shown
        // again.
        if (masks.size() == 1) masks.front()->Show();
        return;
    }
    GameMask* newest = masks.back().get();
    // Closing the one below is enough, as older masks were closed when they were covered. With A,
    // B and C added in turn, B closes A and C closes B; removing C then shows B again.
    masks[masks.size() - 2]->Close();
    newest->Show();
    rooms::fire(KLEvent::GameUICloseBtn, {true, newest});
}

}  // namespace Tesk
