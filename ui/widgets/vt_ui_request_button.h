// Fires a panel request ("VTUIShow", "VTUIHide", ...) with a panel id when
// clicked. Scene buttons and panel close buttons are made from it in content.
#pragma once

#include <string>

#include "engine/input/event_handlers.h"

namespace Vantor {

class VTUIRequestButton : public eng::Component, public eng::PointerClickHandler {
public:
    std::string tag = "VTUIShow";
    int uiid = 0;

    void onPointerClick(eng::PointerEventData& data) override;
};

}  // namespace Vantor
