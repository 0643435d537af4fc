// What opens dialogs from the levels: machine actions, a component that opens
// one whenever its object is enabled, and an animator paused while one runs.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/fsm/fsm_action.h"

namespace Tesk {

// Opens a dialog and finishes at once.
class JDialog : public eng::FsmAction {
public:
    int DialogID = 0;
    void enter() override;
};

// Opens a dialog; with an Event, sends it to the own machine when that dialog
// (not another one opened meanwhile) has been read.
class JDialog_Event : public eng::FsmAction {
public:
    int DialogID = 0;
    std::string Event;
    void enter() override;
    void exit() override;

private:
    void drop();
    int mSerial = 0;
    bool mSubscribed = false;
};

class EnableShowDialog : public eng::Component {
public:
    int dialogID = 0;

protected:
    void onEnable() override;
};

// Called from an animation event: the animator stands still while the dialog
// is read and goes on when it is over.
class JAnimPause_Dialog : public eng::Component {
public:
    void ShowDialog(int dialogID);
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    int mSerial = 0;
};

// Fires "E_ShowDialog" [id] and gives the number the manager will give that
// request (the one "E_DialogOver" names through DialogManager::EndedSerial).
int OpenDialog(int dialogID);

void registerDialogActions();

}  // namespace Tesk
