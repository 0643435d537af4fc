// Short notices in one panel: a banner at the top that hides itself after
// 2 s, or a centred box the player closes with OK. Machines show table rows
// with the action JPopUp; code shows any text with PopUpPanelCtrl::Show (or
// "VTUIShow" [PopUpPanel] followed by "E_PopUp" [text, style]).
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/fsm/fsm_action.h"
#include "engine/gui/text.h"
#include "game/flow/pop_up_arg.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_scale.h"

namespace Tesk {

class PopUpPanel : public Vantor::VTUIBaseView {
public:
    eng::Ref<eng::Object> Pop_Top;
    eng::Ref<eng::gui::Text> topTxt;
    eng::Ref<eng::Object> popCenterPanel;
    eng::Ref<eng::gui::Text> desTxt;
    eng::Ref<Vantor::VTButtonScale> OKBtn;
};

class PopUpPanelCtrl;

class JPopUpModeBase {
public:
    explicit JPopUpModeBase(PopUpPanelCtrl* ctrl) : mUiCtrl(ctrl) {}
    virtual ~JPopUpModeBase() = default;
    virtual void ShowPopUp() {}
    virtual void HidePopUp() {}
    PopUpPanelCtrl* mUiCtrl = nullptr;
};

class JPopUpNormal : public JPopUpModeBase {
public:
    JPopUpNormal(PopUpPanelCtrl* ctrl, PopUpPanel& view);
    ~JPopUpNormal() override;
    void ShowPopUp() override;
    void HidePopUp() override;

    float mTimer = 2;
    eng::Ref<eng::Object> mPopTopGo;

private:
    eng::Ref<PopUpPanel> m_view;
    eng::RoutineId m_routine{};
    bool m_running = false;
};

class JPropUpCenterPanel : public JPopUpModeBase {
public:
    JPropUpCenterPanel(PopUpPanelCtrl* ctrl, PopUpPanel& view);
    void ShowPopUp() override;
    void OnOK();

    eng::Ref<eng::Object> mPanel;
    eng::Ref<Vantor::VTButtonScale> mOK;

private:
    // Each show counts up, so the end of an older close animation leaves a
    // notice that arrived meanwhile on screen.
    std::shared_ptr<int> m_shows = std::make_shared<int>(0);
};

class PopUpPanelCtrl : public Vantor::VTUICtrlTemplate<PopUpPanel> {
public:
    explicit PopUpPanelCtrl(Vantor::VTUIVo vo);
    ~PopUpPanelCtrl() override;

    std::array<std::unique_ptr<JPopUpModeBase>, 2> mPopUpModes;
    JPopUpModeBase* mCurPopUpMode = nullptr;

    void created() override;
    void hided() override;
    void destoryed() override;
    void PopUpFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void ShowDJFeatureFunc(const std::string& tag, const Vantor::VTEventArgs& args);

    // Shows the panel, then the notice.
    static void Show(const PopUpArg& arg);

    static constexpr const char* E_PopUp = "E_PopUp";
    static constexpr const char* E_ShowDJFeature = "E_ShowDJFeature";

private:
    void hideAll();
};

// Machine action: shows pop-up row `popUpID` in the game language.
class JPopUp : public eng::FsmAction {
public:
    eng::FsmParam<int> popUpID;
    void enter() override;
};

}  // namespace Tesk
