// The answer of the step on offer: its pages (a picture and a text each),
// paged with the next and previous buttons. A child panel of the HUD.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/gui/graphic.h"
#include "engine/gui/text.h"
#include "game/flow/game_records.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_scale.h"

namespace Tesk {

class AnswerPanel : public Vantor::VTUIBaseView {
public:
    eng::Ref<eng::Object> Box;
    eng::Ref<eng::gui::Image> TipImg;
    eng::Ref<eng::gui::Text> TipText;
    eng::Ref<Vantor::VTButtonScale> NextBtn, PreBtn, CloseBtn;
    void Show() override;
};

class AnswerPanelCtrl : public Vantor::VTUICtrlTemplate<AnswerPanel> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    ~AnswerPanelCtrl() override;

    int m_page = 0;
    std::vector<AnswerVo> m_Lists;
    int m_node = -1;  // the node whose pages are shown

    void created() override;
    void showed() override;
    void destoryed() override;
    void UpdateBtn();
    void UpdatePage();
    void NextPage();
    void PrePage();
};

// The answer of the step on offer: free while it is unlocked, otherwise
// bought for the answer price after confirmation (the HUD hint button and
// the settings panel's answer button).
void RequestAnswer();

}  // namespace Tesk
