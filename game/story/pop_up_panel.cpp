/*
 * Shows short notices in one panel, as a timed banner or as a box closed by its button. Callers
 * first show the panel and then fire E_PopUp; the order matters because the controller subscribes
 * to that event when its view is created. PopUpFunc hides both forms, fills in the text and hands
 * over to the matching mode object, which owns the timing or animation. The modes are built with
 * the view and dropped in destoryed.
 */
#include "game/story/pop_up_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/j_configs_manager.h"
#include "game/flow/j_gloam_game.h"
#include "game/flow/lang_utils.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {
void setActive(const eng::Ref<eng::Object>& o, bool on) {
    if (auto* p = o.get()) p->setActive(on);
}
void fire(const std::string& tag, Vantor::VTEventArgs args = {}) {
    Vantor::VTEventManager::SP().ExecuteEvent(tag, args);
}
// The flag pointer leads into the JPopUpNormal that started the routine, so the routine must be
// stopped before that object dies. The banner is held by reference and looked up again after the
// wait, as it may be gone by then.
eng::Routine hideAfter(double seconds, eng::Ref<eng::Object> banner, bool* running) {
    co_await eng::waitSeconds(seconds);
    *running = false;
    if (auto* b = banner.get()) b->setActive(false);
}
}  // namespace

// ---- banner ----

JPopUpNormal::JPopUpNormal(PopUpPanelCtrl* ctrl, PopUpPanel& view)
    : JPopUpModeBase(ctrl), mPopTopGo(view.Pop_Top), m_view(&view) {
    setActive(mPopTopGo, false);
}

JPopUpNormal::~JPopUpNormal() {
    // Stops a pending timer that would otherwise write to m_running after this object is gone.
    HidePopUp();
}

void JPopUpNormal::ShowPopUp() {
    setActive(mPopTopGo, true);
    // Cancels the timer of an earlier notice. With the 2 s default, a second notice at 1.5 s stays
    // until 3.5 s and is not cut off at 2 s.
    HidePopUp();
    PopUpPanel* view = m_view.get();
    if (!view) return;
    m_running = true;
    // The routine belongs to the panel's view: it ends when the panel goes.
    m_routine = view->startRoutine(hideAfter(mTimer, mPopTopGo, &m_running));
}

// Stops the timer and leaves the banner's visibility alone; hiding it is up to the routine or to
// hideAll.
void JPopUpNormal::HidePopUp() {
    if (!m_running) return;
    m_running = false;
    if (PopUpPanel* view = m_view.get()) view->stopRoutine(m_routine);
}

// ---- centred box ----

JPropUpCenterPanel::JPropUpCenterPanel(PopUpPanelCtrl* ctrl, PopUpPanel& view)
    : JPopUpModeBase(ctrl), mPanel(view.popCenterPanel), mOK(view.OKBtn) {
    setActive(mPanel, false);
    if (auto* ok = mOK.get()) ok->onClick.AddListener([this] { OnOK(); });
}

void JPropUpCenterPanel::ShowPopUp() {
    eng::Object* box = mPanel.get();
    if (!box) return;
    ++*m_shows;
    // A close animation may still be shrinking the box, so it is killed before the box restarts
    // from scale 0.
    eng::tween::kill(*box);
    box->transform().setLocalScale({0, 0, 0});
    box->setActive(true);
    eng::tween::scale(*box, 1.0f, 0.3f).setEase(eng::Ease::OutBack);
}

void JPropUpCenterPanel::OnOK() {
    eng::Object* box = mPanel.get();
    if (!box) return;
    // The closing tween remembers which show it belongs to. If OK closes show 1 and a new notice
    // raises the count to 2, a late callback sees 2 against 1 and leaves the box on screen.
    const int show = *m_shows;
    eng::Ref<eng::Object> ref(box);
    // Held weakly so the callback can outlive this mode: once the counter is gone, the lock fails
    // and nothing happens.
    std::weak_ptr<int> shows = m_shows;
    eng::tween::kill(*box);
    // Bound to the box: if the box goes, the tween and this callback go too.
    eng::tween::scale(*box, 0.0f, 0.3f).setEase(eng::Ease::InBack).onComplete([ref, show, shows] {
        auto count = shows.lock();
        if (!count || *count != show) return;
        if (auto* b = ref.get()) b->setActive(false);
    });
}

// ---- controller ----

PopUpPanelCtrl::PopUpPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {}

PopUpPanelCtrl::~PopUpPanelCtrl() {
    if (PopUpPanel* v = View()) v->CtrlDestroy();
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
}

void PopUpPanelCtrl::created() {
    PopUpPanel* view = View();
    if (!view) return;
    auto& bus = Vantor::VTEventManager::SP();
    // Clears earlier subscriptions first, so creating the view again does not handle a notice
    // twice.
    bus.RemoveAllEvent(this);
    bus.AddEvent(
        E_PopUp, [this](const std::string& t, const Vantor::VTEventArgs& a) { PopUpFunc(t, a); },
        this);
    bus.AddEvent(
        E_ShowDJFeature,
        [this](const std::string& t, const Vantor::VTEventArgs& a) { ShowDJFeatureFunc(t, a); },
        this);
    mPopUpModes[0] = std::make_unique<JPopUpNormal>(this, *view);
    mPopUpModes[1] = std::make_unique<JPropUpCenterPanel>(this, *view);
    mCurPopUpMode = nullptr;
}

void PopUpPanelCtrl::destoryed() {
    Vantor::VTEventManager::SP().RemoveAllEvent(this);
    // This raw pointer refers to one of the modes released below, so it is cleared before them.
    mCurPopUpMode = nullptr;
    for (auto& m : mPopUpModes) m.reset();
}

void PopUpPanelCtrl::hideAll() {
    if (PopUpPanel* v = View()) {
        setActive(v->Pop_Top, false);
        setActive(v->popCenterPanel, false);
    }
}

void PopUpPanelCtrl::PopUpFunc(const std::string&, const Vantor::VTEventArgs& args) {
    if (args.Length() < 2) {
        eng::log::error("PopUp传参个数不正确!");
        return;
    }
    PopUpPanel* view = View();
    if (!view) return;
    const std::string text = args.GetString(0);
    // Falls back to -1 when the second argument cannot be read as a number.
    const int style = args.GetInt(1, -1);
    hideAll();
    if (style == static_cast<int>(JPopUpType::Normal)) {
        if (auto* t = view->topTxt.get()) {
            // hided switches this text object off, so it has to be switched on again for the next
            // banner.
            t->object().setActive(true);
            t->text = text;
        }
        mCurPopUpMode = mPopUpModes[0].get();
    } else if (style == static_cast<int>(JPopUpType::CenterPanel)) {
        setActive(view->popCenterPanel, true);
        if (auto* t = view->desTxt.get()) t->text = text;
        mCurPopUpMode = mPopUpModes[1].get();
    }
    if (mCurPopUpMode) mCurPopUpMode->ShowPopUp();
}

void PopUpPanelCtrl::hided() {
    if (PopUpPanel* v = View())
        if (auto* t = v->topTxt.get()) t->object().setActive(false);
    // Stops a running banner timer; for the centred box this is the empty base method.
    if (mCurPopUpMode) mCurPopUpMode->HidePopUp();
    mCurPopUpMode = nullptr;
}

void PopUpPanelCtrl::ShowDJFeatureFunc(const std::string&, const Vantor::VTEventArgs& args) {
    // Acts only when the second argument is true; shorter argument lists are ignored without a log
    // line.
    if (args.Length() < 2 || !args.GetBool(1)) return;
    eng::log::info("显示道具，隐藏popup");
    fire(Vantor::VTUIEvent::UIHide, {Vantor::KLUIConfig::PopUpPanel});
}

void PopUpPanelCtrl::Show(const PopUpArg& arg) {
    fire(Vantor::VTUIEvent::UIShow, {Vantor::KLUIConfig::PopUpPanel});
    fire(E_PopUp, {arg.str, static_cast<int>(arg.type)});
}

// ---- action ----

void JPopUp::enter() {
    const int id = popUpID.get(*this);
    JGloamGame* g = JGloamGame::Instance();
    const PopUpVo* row = g && g->mJConfigsManager()
                             ? g->mJConfigsManager()->GetPopUpVoCfgMgr().GetConfig(id)
                             : nullptr;
    if (!row) {
        eng::log::warn("JPopUp: no pop-up row ", id);
    } else {
        fire(Vantor::VTUIEvent::UIShow, {Vantor::KLUIConfig::PopUpPanel});
        fire(PopUpPanelCtrl::E_PopUp,
             {Utils::GetLang(KLHelpUtils::SystemLanguage(), row->LangTxt), row->PopUpType});
    }
    // Reached with or without a row, so a missing id does not hold up the machine. The action does
    // not wait for the notice to close.
    finish();
}

}  // namespace Tesk
