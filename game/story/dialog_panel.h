// The dialog panel: speaker, portrait and the line being typed. Its controller
// runs three states over the open dialog: typing, line complete, next line.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/text.h"
#include "engine/tween/tween.h"
#include "game/flow/j_back_key.h"
#include "game/story/dialog_manager.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

class DialogPanelCtrl;

enum class DialogStateType : int {
    DialogStateType_Hide = 0,
    DialogStateType_Process = 1,
    DialogStateType_Over = 2,
};

class IDialogState {
public:
    virtual ~IDialogState() = default;
    virtual void StartState() = 0;
    virtual void EndState() {}
    virtual void UpdateState() {}
    virtual DialogStateType Type() const = 0;

    DialogPanelCtrl* dialogPanel = nullptr;
};

class DialogStateProcess : public IDialogState {
public:
    explicit DialogStateProcess(const JDialogItem* item) : mJDialogItem(item) {}
    void StartState() override;
    void EndState() override;
    void UpdateState() override;
    DialogStateType Type() const override { return DialogStateType::DialogStateType_Process; }
    // The portrait of the line: left for head index 1, right otherwise.
    void UpdateHead();

    eng::TweenHandle mTyperObj;
    const JDialogItem* mJDialogItem = nullptr;
};

class DialogStateOver : public IDialogState {
public:
    void StartState() override;
    void UpdateState() override;
    DialogStateType Type() const override { return DialogStateType::DialogStateType_Over; }
};

class DialogStateHide : public IDialogState {
public:
    void StartState() override;
    DialogStateType Type() const override { return DialogStateType::DialogStateType_Hide; }
};

// The back key skips the open dialog to its end, so whoever waits for it
// goes on.
class DialogPanel : public Vantor::VTUIBaseView, public JBackHandler {
public:
    bool OnBackKey() override;

    eng::Ref<eng::gui::Text> name_txt;
    eng::Ref<eng::gui::Text> content_txt;
    eng::Ref<eng::Object> response_img;
    eng::Ref<eng::gui::Image> leftImg;
    eng::Ref<eng::gui::Image> rightImg;

protected:
    void onEnable() override;
    void onDisable() override;
};

class DialogPanelCtrl : public Vantor::VTUICtrlTemplate<DialogPanel> {
public:
    explicit DialogPanelCtrl(Vantor::VTUIVo vo) : VTUICtrlTemplate(std::move(vo)) {}
    ~DialogPanelCtrl() override;

    void SetDialogState(std::unique_ptr<IDialogState> state);
    void UpdateDialog();
    IDialogState* DialogState() const { return mDialogState.get(); }

    void created() override;
    void showed() override;
    void hided() override;

private:
    void clearState();

    std::unique_ptr<IDialogState> mDialogState;
    // A state switch asked for from inside a state's own call runs after it.
    std::unique_ptr<IDialogState> mPending;
    bool mSwitching = false;
    bool mClearAfter = false;
};

}  // namespace Tesk
