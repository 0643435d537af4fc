/*
 * Makes the drag manager's loop, the bag controller and the game root where they do not exist yet,
 * so a second scene adds no duplicates. The order matters: awake() has the controller registered
 * before start() fires the event that shows its panel.
 */
#include "game/rooms/rooms_test_boot.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "framework/director/vt_director.h"
#include "game/flow/j_gloam_game.h"
#include "game/rooms/bag_panel.h"
#include "game/rooms/drag.h"
#include "game/rooms/rooms_common.h"
#include "ui/manager/ui_config.h"

namespace Tesk {

void RoomsTestBoot::EnsureStartUp() {
    static bool dragInit = false;
    if (!dragInit) {
        DragManager::SP().Init();
        dragInit = true;
    }
    Vantor::UIConfig::Init();
    auto& ui = Vantor::VTUIMananger::SP();
    if (!ui.GetUICtrl(Vantor::KLUIConfig::BagPanel)) {
        // Registration takes a raw pointer, so this static keeps the controller alive after the
        // function returns.
        static std::unique_ptr<BagPanelCtrl> ctrl;
        if (const Vantor::VTUIVo* vo = Vantor::UIConfig::GetVTUIVo(Vantor::KLUIConfig::BagPanel)) {
            ctrl = std::make_unique<BagPanelCtrl>(*vo);
            ui.RegisterUICtrl(Vantor::KLUIConfig::BagPanel, ctrl.get());
        }
    }
    // The root can be added only once the director has a root object; otherwise this step is
    // skipped.
    if (!JGloamGame::Instance())
        if (auto* dir = Vantor::VTDirector::SP(); dir && dir->Root())
            dir->Root()->object().add<JGloamGame>();
}

void RoomsTestBoot::awake() {
    EnsureStartUp();
}

void RoomsTestBoot::start() {
    rooms::fire(Vantor::VTUIEvent::UIShow, {Vantor::KLUIConfig::BagPanel});
}

}  // namespace Tesk
