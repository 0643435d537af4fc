// The settings panel: sound on or off, the volume, back to the title, and the
// answer of the step on offer. A child panel of the HUD.
#pragma once

#include "engine/core/ref.h"
#include "engine/gui/scroll_view.h"
#include "engine/input/event_handlers.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_scale.h"
#include "ui/widgets/vt_button_toggle.h"
#include "ui/widgets/vt_callback_list.h"

namespace Tesk {

// Moves a slider with the pointer and reports when the finger lets go.
class VolumeSliderInput : public eng::Component,
                          public eng::PointerDownHandler,
                          public eng::PointerUpHandler,
                          public eng::BeginDragHandler,
                          public eng::DragHandler,
                          public eng::EndDragHandler {
public:
    Vantor::VTCallbackList<> onRelease;  // kept until cleared
    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;
    void onBeginDrag(eng::PointerEventData& data) override;
    void onDrag(eng::PointerEventData& data) override;
    void onEndDrag(eng::PointerEventData& data) override;

private:
    void follow(const eng::PointerEventData& data);
};

class SetUpPanel : public Vantor::VTUIBaseView {
public:
    eng::Ref<eng::Object> Box;
    eng::Ref<Vantor::VTButtonToggle> SoundToggle;
    eng::Ref<eng::gui::Slider> Slider;
    eng::Ref<Vantor::VTButtonScale> HomeBtn, AnswerBtn, CloseBtn;
    void Show() override;
};

class SetUpPanelCtrl : public Vantor::VTUICtrlTemplate<SetUpPanel> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    ~SetUpPanelCtrl() override;

    bool m_soundDirty = false;
    int m_volume = 0;  // 0..100, the range the save keeps

    void created() override;
    void showed() override;
    void hided() override;
    void destoryed() override;

    void OnVolume(float v);
    void OnSound(bool muted);
    void OnHome();
    void OnAnswer();
    // Writes a volume the slider changed (on release, hide or destroy).
    void CommitVolume();

    // The volume the sound switch turns back on to.
    static constexpr int kSoundOnVolume = 60;

private:
    void leave();
    bool m_unsaved = false;
};

}  // namespace Tesk
