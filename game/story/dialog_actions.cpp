/*
 * Turns level triggers into dialog requests on the event bus and reacts when the requested dialog
 * ends. The waiting classes store the predicted request number before they call OpenDialog, and
 * their E_DialogOver handlers compare it with EndedSerial, so the end of another dialog passes
 * them by. That order matters because a request that fails is ended inside the same call.
 */
#include "game/story/dialog_actions.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "game/story/dialog_manager.h"

namespace Tesk {

namespace {

Vantor::VTEventManager& bus() {
    return Vantor::VTEventManager::SP();
}

// Zero means no request is pending, so it matches no ended dialog.
bool endedIs(int serial) {
    return serial != 0 && DialogManager::Instance().EndedSerial() == serial;
}

}  // namespace

int OpenDialog(int dialogID) {
    // With LastSerial at 4 this predicts 5. A listening manager counts up to at least 5 during the
    // event and 5 is returned; if the count stays at 4 the result is 0. The test is >= because a
    // waiter may open a further dialog before the event returns.
    const int serial = DialogManager::Instance().LastSerial() + 1;
    bus().ExecuteEvent(DialogManager::E_ShowDialog, {Vantor::VTBox(dialogID)});
    // Without a manager nothing took the request: no number is ever ended.
    return DialogManager::Instance().LastSerial() >= serial ? serial : 0;
}

void JDialog::enter() {
    OpenDialog(DialogID);
    finish();
}

void JDialog_Event::enter() {
    if (Event.empty()) {
        OpenDialog(DialogID);
        finish();
        return;
    }
    // Subscribed first: a dialog that cannot open is over within the request.
    mSubscribed = true;
    mSerial = DialogManager::Instance().LastSerial() + 1;
    bus().AddEvent(
        DialogManager::E_DialogOver,
        [this](const std::string&, const Vantor::VTEventArgs&) {
            if (!endedIs(mSerial)) return;
            drop();
            finish();
            sendEvent(Event);
        },
        this);
    if (OpenDialog(DialogID) == 0 && mSubscribed) {
        // Nobody opens dialogs: nothing to wait for.
        drop();
        finish();
    }
}

void JDialog_Event::exit() {
    drop();
}

// The flag makes a second call harmless, so exit may follow a callback that has already
// unsubscribed.
void JDialog_Event::drop() {
    if (!mSubscribed) return;
    mSubscribed = false;
    bus().RemoveEvent(DialogManager::E_DialogOver, this);
}

void EnableShowDialog::onEnable() {
    if (dialogID != 0) OpenDialog(dialogID);
}

void JAnimPause_Dialog::awake() {
    bus().AddEvent(
        DialogManager::E_DialogOver,
        [this](const std::string&, const Vantor::VTEventArgs&) {
            if (!endedIs(mSerial)) return;
            mSerial = 0;
            if (auto* anim = object().get<eng::Animator>()) anim->speed = 1;
        },
        this);
}

void JAnimPause_Dialog::onDestroy() {
    bus().RemoveAllEvent(this);
}

// If a second dialog is asked for while the first runs, the newer number replaces the older one,
// and the animator stays still until the newer dialog ends.
void JAnimPause_Dialog::ShowDialog(int dialogID) {
    if (auto* anim = object().get<eng::Animator>()) anim->speed = 0;
    mSerial = DialogManager::Instance().LastSerial() + 1;
    if (OpenDialog(dialogID) == 0) {
        mSerial = 0;
        if (auto* anim = object().get<eng::Animator>()) anim->speed = 1;
    }
}

bool JAnimPause_Dialog::receiveMessage(std::string_view name, const std::any& arg) {
    if (name != "ShowDialog") return false;
    // The cast gives null unless the payload holds exactly an int; the request then goes out with
    // id 0.
    const int* id = std::any_cast<int>(&arg);
    ShowDialog(id ? *id : 0);
    return true;
}

void registerDialogActions() {
    eng::FsmActions::add<JDialog>("JDialog").param("DialogID", &JDialog::DialogID);
    eng::FsmActions::add<JDialog_Event>("JDialog_Event")
        .param("DialogID", &JDialog_Event::DialogID)
        .param("Event", &JDialog_Event::Event);
    eng::Types::add<EnableShowDialog>("EnableShowDialog")
        .field("dialogID", &EnableShowDialog::dialogID);
    eng::Types::add<JAnimPause_Dialog>("JAnimPause_Dialog");
}

}  // namespace Tesk
