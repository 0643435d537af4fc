#include "game/story/dialog_types.h"

#include <memory>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/replay/conditions.h"
#include "game/flow/launch.h"
#include "game/story/dialog_actions.h"
#include "game/story/dialog_manager.h"
#include "game/story/dialog_panel.h"
#include "ui/manager/ui_config.h"
#include "ui/manager/vt_ui.h"

namespace Tesk {

namespace {

// Replay check: {"open": true} while a dialog is open, {"open": false} once
// none is; "line" (0-based) also names the line the cursor is on.
void addReplayConditions() {
    eng::replay_conditions::add("dialog", [](const eng::Json& a, std::string&) -> eng::Condition {
        const bool open = a.value("open", true);
        return [open](eng::World&) -> eng::ConditionResult {
            DialogManager& m = DialogManager::Instance();
            return {m.IsOpen() == open,
                    m.IsOpen() ? "dialog " + std::to_string(m.dialogIndex()) + " is open"
                               : "no dialog is open"};
        };
    });
}

// The controller lives in a static made after the event manager, so it is
// gone before that manager at exit.
void installLaunchStep() {
    Launch::initDialogManager = [] {
        static bool subscribed = false;
        if (!subscribed) DialogManager::Instance().InitFunc();
        subscribed = true;
        static std::unique_ptr<DialogPanelCtrl> panel;
        auto& ui = Vantor::VTUIMananger::SP();
        if (ui.GetUICtrl(Vantor::KLUIConfig::DialogPanel)) return;
        if (const Vantor::VTUIVo* vo =
                Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::DialogPanel)) {
            panel = std::make_unique<DialogPanelCtrl>(*vo);
            ui.RegisterUICtrl(Vantor::KLUIConfig::DialogPanel, panel.get());
        }
    };
}

}  // namespace

void registerDialogTypes() {
    addReplayConditions();
    eng::Types::add<DialogPanel>("DialogPanel")
        .field("name_txt", &DialogPanel::name_txt)
        .field("content_txt", &DialogPanel::content_txt)
        .field("response_img", &DialogPanel::response_img)
        .field("leftImg", &DialogPanel::leftImg)
        .field("rightImg", &DialogPanel::rightImg);
    registerDialogActions();
    installLaunchStep();
}

}  // namespace Tesk
