/*
 * Makes the pop-up panel and its FSM action known to the engine by name, then gives Launch a
 * factory that builds the panel's controller on request from its UI configuration.
 */
#include "game/story/story_types.h"

#include <memory>

#include "engine/core/reflect.h"
#include "engine/fsm/fsm_registry.h"
#include "game/flow/launch.h"
#include "game/story/pop_up_panel.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

void registerStoryTypes() {
    eng::Types::add<PopUpPanel>("PopUpPanel")
        .field("Pop_Top", &PopUpPanel::Pop_Top)
        .field("topTxt", &PopUpPanel::topTxt)
        .field("popCenterPanel", &PopUpPanel::popCenterPanel)
        .field("desTxt", &PopUpPanel::desTxt)
        .field("OKBtn", &PopUpPanel::OKBtn);
    eng::FsmActions::add<JPopUp>("JPopUp").param("popUpID", &JPopUp::popUpID);
    Launch::SetPanelCtrl(
        Vantor::KLUIConfig::PopUpPanel, []() -> std::unique_ptr<Vantor::VTUIBaseCtrl> {
            const Vantor::VTUIVo* vo = Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::PopUpPanel);
            // Without a configuration record there is nothing to build from, so the factory
            // returns null.
            return vo ? std::make_unique<PopUpPanelCtrl>(*vo) : nullptr;
        });
}

}  // namespace Tesk
