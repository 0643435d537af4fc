// The two guide panels and the back key on panels.
//   GuidePanel   the welcome page before the first guide; closing it (its
//                button, or the back key) starts the first guide
//   JGuidePanel  holds the guide controllers (UI/JGuidePanel)
#pragma once

#include <any>
#include <string_view>

#include "game/flow/j_back_key.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

class GuidePanel : public Vantor::VTUIBaseView {
public:
    // "OnClose" (from the page's button): the page closes.
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

class GuidePanelCtrl : public Vantor::VTUICtrlTemplate<GuidePanel> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    ~GuidePanelCtrl() override;

    void showed() override;
    void hided() override;

private:
    bool mLeaving = false;
    bool mOpen = false;
};

class JGuidePanel : public Vantor::VTUIBaseView {};

class JGuidePanelCtrl : public Vantor::VTUICtrlTemplate<JGuidePanel> {
public:
    using VTUICtrlTemplate::VTUICtrlTemplate;
    ~JGuidePanelCtrl() override;
};

// On a panel template's root: while the panel is shown the back key closes
// it before anything below (the level, the chapter screen) hears the key.
class JBackClosePanel : public eng::Component, public JBackHandler {
public:
    bool OnBackKey() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

void registerGuidePanelTypes();

}  // namespace Tesk
