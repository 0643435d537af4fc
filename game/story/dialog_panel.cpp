/*
 * Runs a dialog line through three states: typing it out, showing it whole, then moving on to the
 * next line or closing. A tap goes to the controller, which passes it to the current state, and
 * that state asks the controller for its successor; a finished reveal asks for the same step by
 * itself. The controller owns the one current state, while the line cursor stays in DialogManager.
 * Events sent by a state can call back into the controller, so state changes made during a change
 * are queued.
 */
#include "game/story/dialog_panel.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "game/flow/flow_scenes.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {

DialogManager& manager() {
    return DialogManager::Instance();
}

void showImage(const eng::Ref<eng::gui::Image>& img, bool on) {
    if (auto* i = img.get()) i->object().setActive(on);
}

}  // namespace

// ---- states --------------------------------------------------------------------

void DialogStateProcess::StartState() {
    DialogPanel* view = dialogPanel->View();
    // The item is null when the manager has no current line. Nothing is typed then, but a tap
    // still moves the state on.
    if (!view || !mJDialogItem) return;
    eng::gui::Text* content = view->content_txt.get();
    if (eng::gui::Text* name = view->name_txt.get()) {
        name->object().setActive(!mJDialogItem->name.empty());
        name->text = mJDialogItem->name;
    }
    UpdateHead();
    if (!content) return;
    content->text.clear();
    DialogPanelCtrl* ctrl = dialogPanel;
    mTyperObj = eng::tween::text(*content, mJDialogItem->content,
                                 DialogManager::GetTimeByStr(mJDialogItem->content));
    // The callback captures the controller and not this state, because the change it asks for
    // destroys the state.
    mTyperObj.onComplete([ctrl] { ctrl->SetDialogState(std::make_unique<DialogStateOver>()); });
}

// Runs before the next state starts, so a reveal cut short by a tap cannot write over the full
// text that DialogStateOver sets.
void DialogStateProcess::EndState() {
    // Killed, not paused: a paused reveal would linger until the text died.
    if (mTyperObj.valid() && !mTyperObj.isComplete()) mTyperObj.kill();
}

void DialogStateProcess::UpdateState() {
    // Outside a running change this call destroys the current state, so no member may be touched
    // after it.
    dialogPanel->SetDialogState(std::make_unique<DialogStateOver>());
}

void DialogStateProcess::UpdateHead() {
    DialogPanel* view = dialogPanel->View();
    if (!view) return;
    // Both sides go dark first, so each early return below leaves no portrait from the previous
    // line.
    showImage(view->leftImg, false);
    showImage(view->rightImg, false);
    if (mJDialogItem->headIndex.empty() || mJDialogItem->headIndex == "0") return;
    const std::string& url = mJDialogItem->headUrl;
    // Table text names a picture inside the content, never a path out of it.
    if (url.empty() || url.find("..") != std::string::npos || url.front() == '/') return;
    const bool left = mJDialogItem->headIndex == "1";
    const eng::Ref<eng::gui::Image>& side = left ? view->leftImg : view->rightImg;
    eng::gui::Image* img = side.get();
    if (!img) return;
    if (!img->swapSprite(url)) {
        eng::log::warn("Dialog ", manager().dialogIndex(), ": no portrait '", url, "'");
        return;
    }
    img->object().setActive(true);
}

void DialogStateOver::StartState() {
    DialogPanel* view = dialogPanel->View();
    const JDialogItem* item = manager().GetCurrentContent();
    // Completes a line whose typing was cut short. After a reveal that ran to its end it sets the
    // same text again.
    if (view && view->content_txt && item) view->content_txt->text = item->content;
}

void DialogStateOver::UpdateState() {
    dialogPanel->SetDialogState(std::make_unique<DialogStateHide>());
}

void DialogStateHide::StartState() {
    // PushNext moves the cursor, so it is called once per change. A line tapped while still typing
    // takes two taps: one to complete it, one to get here.
    if (!manager().PushNext().empty()) {
        Vantor::VTEventManager::SP().ExecuteEvent(Vantor::VTUIEvent::UIShow,
                                                  {Vantor::VTBox(Vantor::KLUIConfig::DialogPanel)});
        return;
    }
    // Hidden before the end is told: a waiter may open the next dialog at once.
    Vantor::VTEventManager::SP().ExecuteEvent(Vantor::VTUIEvent::UIHide,
                                              {Vantor::VTBox(Vantor::KLUIConfig::DialogPanel)});
    manager().EndDialog();
}

// ---- view ----------------------------------------------------------------------

bool DialogPanel::OnBackKey() {
    // Returning false leaves the key unused when the panel is hidden or no dialog is open.
    // Otherwise Back ends the whole dialog, unread lines included, and its waiters are still told.
    if (!object().activeInHierarchy() || !manager().IsOpen()) return false;
    Vantor::VTEventManager::SP().ExecuteEvent(Vantor::VTUIEvent::UIHide,
                                              {Vantor::VTBox(Vantor::KLUIConfig::DialogPanel)});
    manager().EndDialog();
    return true;
}

void DialogPanel::onEnable() {
    JBackKey::SP().Open(*this);
}

void DialogPanel::onDisable() {
    JBackKey::SP().Close(*this);
}

// ---- controller ----------------------------------------------------------------

DialogPanelCtrl::~DialogPanelCtrl() {
    if (auto* v = View()) v->CtrlDestroy();
}

void DialogPanelCtrl::SetDialogState(std::unique_ptr<IDialogState> state) {
    // Reached when a state's StartState or EndState leads back here. Replacing the state now would
    // destroy it while its own method runs, so the request waits; a newer one overwrites it.
    if (mSwitching) {
        mPending = std::move(state);
        // A new state cancels a clear asked for earlier in the same change. When the last line
        // hides the panel and a waiter opens another dialog at once, that dialog's first state
        // must survive.
        mClearAfter = false;
        return;
    }
    mSwitching = true;
    while (state) {
        if (mDialogState) mDialogState->EndState();
        mDialogState = std::move(state);
        // Set before StartState, since the states reach the view and the controller through it.
        mDialogState->dialogPanel = this;
        mDialogState->StartState();
        // Takes up what StartState queued. A moved-from unique_ptr is null, so the loop ends once
        // nothing new was asked for.
        state = std::move(mPending);
    }
    mSwitching = false;
    if (mClearAfter) clearState();
}

void DialogPanelCtrl::UpdateDialog() {
    if (mDialogState) mDialogState->UpdateState();
}

void DialogPanelCtrl::created() {
    DialogPanel* view = View();
    eng::Object* tap = view ? view->response_img.get() : nullptr;
    if (!tap) {
        eng::log::warn("DialogPanel: the template has no response_img; taps do nothing");
        return;
    }
    auto* click = tap->get<JClickCallback>();
    if (!click) click = tap->add<JClickCallback>();
    // Assigned, not added, so a reused click component keeps a single handler. It holds a raw
    // pointer to this controller.
    click->onClick = [this] { UpdateDialog(); };
}

void DialogPanelCtrl::showed() {
    SetDialogState(std::make_unique<DialogStateProcess>(manager().GetCurrentContent()));
}

void DialogPanelCtrl::hided() {
    if (mSwitching) {
        // Hidden by the running state itself: it goes once its call returns.
        mPending.reset();
        mClearAfter = true;
        return;
    }
    clearState();
}

void DialogPanelCtrl::clearState() {
    mClearAfter = false;
    // EndState kills a reveal still running; otherwise its completion could start DialogStateOver
    // on a hidden panel.
    if (mDialogState) mDialogState->EndState();
    mDialogState.reset();
}

}  // namespace Tesk
