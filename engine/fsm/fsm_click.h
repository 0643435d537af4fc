// Turns the "OnClick" message into an event for a machine on the same object,
// so whatever detects clicks only has to send a message.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace eng {

class FsmClickForwarder : public Component {
public:
    std::string fsm;                // the machine's name; empty: the first machine
    std::string event = "OnClick";  // the event it receives
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

}  // namespace eng
