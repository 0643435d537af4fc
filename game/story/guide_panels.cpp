/*
 * Supplies the controllers and views of the two guide panels and a back key handler for panels.
 * Factories handed to the launch step build each controller from its configured entry. Showing the
 * welcome page arms a scene-exit listener, and hiding it starts the first guide unless the scene
 * is being left.
 */
#include "game/story/guide_panels.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "framework/director/vt_director.h"
#include "framework/events/vt_event_manager.h"
#include "game/flow/launch.h"
#include "game/story/guide_ctrl.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

namespace {

Vantor::VTEventManager& bus() {
    return Vantor::VTEventManager::SP();
}

template <class Ctrl>
void setFactory(int id) {
    Launch::SetPanelCtrl(id, [id]() -> std::unique_ptr<Vantor::VTUIBaseCtrl> {
        // Looked up when the factory is called, not when it is registered; an id without an entry
        // yields no controller.
        const Vantor::VTUIVo* vo = Vantor::UIConfig::GetVTUIVo(id);
        return vo ? std::make_unique<Ctrl>(*vo) : nullptr;
    });
}

}  // namespace

bool GuidePanel::receiveMessage(std::string_view name, const std::any&) {
    if (name != "OnClose") return false;
    CloseView();
    return true;
}

GuidePanelCtrl::~GuidePanelCtrl() {
    // The scene-exit handler captures this and may still be subscribed if the page was never
    // hidden.
    bus().RemoveAllEvent(this);
    if (auto* v = View()) v->CtrlDestroy();
}

void GuidePanelCtrl::showed() {
    mLeaving = false;
    mOpen = true;
    bus().RemoveAllEvent(this);
    // Left with the page open (back, home): it closes without starting a
    // guide in a scene that is going away.
    bus().AddEvent(
        Vantor::VTDirector::ExitCurrentScene,
        [this](const std::string&, const Vantor::VTEventArgs&) {
            // Must be set before the hide event, because hided() reads it to decide whether to
            // start the guide.
            mLeaving = true;
            bus().ExecuteEvent(Vantor::VTUIEvent::UIHide,
                               {Vantor::VTBox(Vantor::KLUIConfig::GuidePanel)});
        },
        this);
}

void GuidePanelCtrl::hided() {
    bus().RemoveAllEvent(this);
    // Only the close of an open page starts the guide.
    const bool wasOpen = mOpen;
    // Cleared before any return, so a second hide without a show in between starts nothing.
    mOpen = false;
    if (mLeaving || !wasOpen) return;
    if (!ShowGuidePanel()) return;
    if (JGuideCtrl* guide = JGuideCtrl::Instance()) guide->InitFunc();
}

JGuidePanelCtrl::~JGuidePanelCtrl() {
    if (auto* v = View()) v->CtrlDestroy();
}

bool JBackClosePanel::OnBackKey() {
    auto* view = object().get<Vantor::VTUIBaseView>();
    // False means the key was not used here, as when the panel is hidden.
    if (!view || !object().activeInHierarchy()) return false;
    view->CloseView();
    return true;
}

void JBackClosePanel::onEnable() {
    // Registration follows the enabled state, so a hidden panel does not stay among the key's
    // handlers.
    JBackKey::SP().Open(*this);
}

void JBackClosePanel::onDisable() {
    JBackKey::SP().Close(*this);
}

void registerGuidePanelTypes() {
    eng::Types::add<GuidePanel>("GuidePanel");
    eng::Types::add<JGuidePanel>("JGuidePanel");
    eng::Types::add<JBackClosePanel>("JBackClosePanel");
    setFactory<GuidePanelCtrl>(Vantor::KLUIConfig::GuidePanel);
    setFactory<JGuidePanelCtrl>(Vantor::KLUIConfig::JGuidePanel);
}

}  // namespace Tesk
