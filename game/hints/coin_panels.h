// The small panels of the coin flow: the spend confirmation, the video for
// coins, the video for a hint, and the video offer button.
#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/gui/text.h"
#include "engine/input/event_handlers.h"
#include "framework/events/vt_box.h"
#include "game/hints/j_coin_manager.h"
#include "ui/manager/vt_ui.h"
#include "ui/widgets/vt_button_scale.h"

namespace Tesk {

// The view of the spend confirmation and of the video-for-hint panel.
class TipUseCoinPanel : public Vantor::VTUIBaseView {
public:
    eng::Ref<Vantor::VTButtonScale> closeBtn, yesBtn, noBtn;
    eng::Ref<eng::gui::Text> desTxt;
};

class TipADCoinsPanel : public Vantor::VTUIBaseView {
public:
    eng::Ref<Vantor::VTButtonScale> yesBtn, noBtn;
    eng::Ref<eng::gui::Text> desTxt;
};

class TipADPanel : public TipUseCoinPanel {};

// Runs the purchase of "E_TipUseCoin" [price, callback, type] once the player
// confirms. The purchase is held only while the panel is open: confirming
// runs it once, closing drops it, and a request without one holds none.
class TipUseCoinPanelCtrl : public Vantor::VTUICtrlTemplate<TipUseCoinPanel> {
public:
    explicit TipUseCoinPanelCtrl(Vantor::VTUIVo vo);
    ~TipUseCoinPanelCtrl() override;

    Vantor::VTCallback mCallBack;

    void created() override;
    void showed() override;
    void hided() override;
    void TipUseCoinFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void Confirm();
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class TipADCoinsPanelCtrl : public Vantor::VTUICtrlTemplate<TipADCoinsPanel> {
public:
    explicit TipADCoinsPanelCtrl(Vantor::VTUIVo vo);
    ~TipADCoinsPanelCtrl() override;

    void created() override;
    void showed() override;
    void TipAdCoinsTypeFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void Watch();
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

class TipADPanelCtrl : public Vantor::VTUICtrlTemplate<TipADPanel> {
public:
    explicit TipADPanelCtrl(Vantor::VTUIVo vo);
    ~TipADPanelCtrl() override;

    Vantor::VTCallback mCallBack;

    void created() override;
    void showed() override;
    void hided() override;
    void UpdateADCallBackFunc(const std::string& tag, const Vantor::VTEventArgs& args);
    void Watch();

private:
    std::string m_text;
    // Dropped with the controller, so a video ending later finds nothing.
    std::shared_ptr<TipADPanelCtrl*> m_self = std::make_shared<TipADPanelCtrl*>(this);
};

// A button that plays a rewarded video for coins.
class ShopItem : public eng::Component, public eng::PointerClickHandler {
public:
    void onPointerClick(eng::PointerEventData& data) override;
};

}  // namespace Tesk
