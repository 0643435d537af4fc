// Turns a click on the object (or the "OnClick" message) into an event for a
// machine on the same object, so a door needs no code to react to taps.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"

namespace eng {

class FsmClickForwarder : public Component, public PointerClickHandler {
public:
    std::string fsm;                // the machine's name; empty: the first machine
    std::string event = "OnClick";  // the event it receives
    bool receiveMessage(std::string_view name, const std::any& arg) override;
    void onPointerClick(PointerEventData& data) override;
};

}  // namespace eng
