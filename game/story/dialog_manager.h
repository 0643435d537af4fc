// Dialogs: one table row is a run of lines joined by "|". The manager turns
// the row into a line list and keeps the cursor; the panel shows the lines.
#pragma once

#include <string>
#include <vector>

#include "framework/events/vt_event_manager.h"
#include "framework/events/vt_singleton.h"

namespace Tesk {

struct DialogVo;

struct JDialogItem {
    std::string content;
    std::string name;       // empty: no name shown
    std::string headIndex;  // "0" no portrait, "1" left, anything else right
    std::string headUrl;
};

struct JDialogVo {
    int index = 0;
    std::vector<JDialogItem> dialogItems;
};

struct DialogContent {
    int index = 0;
    JDialogVo mJDialogVo;
    bool mIsRetract = false;
};

class DialogManager : public Vantor::Singleton<DialogManager> {
public:
    static constexpr const char* E_ShowDialog = "E_ShowDialog";
    static constexpr const char* E_DialogOver = "E_DialogOver";

    // Subscribes "E_ShowDialog"; once, at start-up.
    void InitFunc();
    void ShowDialogFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    // The next line's raw text; empty when there is none.
    std::string PushNext();
    // The current line, indented the first time it is asked for.
    const JDialogItem* GetCurrentContent();
    bool IsOpen() const { return mOpen; }
    int dialogIndex() const { return mDialogIndex; }

    // Every open request gets a number; "E_DialogOver" carries no argument,
    // so a waiter keeps the number of its own dialog and compares it with the
    // one that just ended.
    int LastSerial() const { return mSerial; }
    int EndedSerial() const { return mEndedSerial; }
    // The open dialog is over: "E_DialogOver" for its waiters.
    void EndDialog();

    // Forgets the open dialog without telling anyone (a new world in tests).
    void Reset() {
        mOpen = false;
        mDialogContent = DialogContent{};
    }

    // The line list of a row, or false when its four lists differ in length.
    static bool BuildDialog(const DialogVo& row, const std::string& code, JDialogVo& out);
    // Seconds to type `text`: tags are not counted; letters of the wide
    // scripts take longer than Latin ones, so every language reads alike.
    static float GetTimeByStr(const std::string& text);

private:
    void endNow(int serial);

    int mDialogIndex = 0;
    DialogContent mDialogContent;
    bool mOpen = false;
    int mSerial = 0;
    int mOpenSerial = 0;
    int mEndedSerial = 0;
};

}  // namespace Tesk
