/*
 * Turns a left click into the event named by tag, with uiid as its argument.
 */
#include "ui/widgets/vt_ui_request_button.h"

#include "framework/events/vt_event_manager.h"

namespace Vantor {

void VTUIRequestButton::onPointerClick(eng::PointerEventData& data) {
    if (data.button != eng::PointerButton::Left) return;
    VTEventManager::SP().ExecuteEvent(tag, {VTBox(uiid)});
}

}  // namespace Vantor
