// A dial turned by taps, one step of `angle` degrees each, wrapping at
// `maxIndex` steps; a confirm control (OnOkFunc) hands its step to the
// mini-game cell on the same object ("UpdateItem").
#pragma once

#include "effects/j_item_change.h"
#include "engine/core/component.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class Level2_11_hezz : public eng::Component, public JItemRotate, public eng::PointerClickHandler {
public:
    int mIndex = 0;
    float angle = 45;
    int maxIndex = 8;  // 0: no wrap; -1: always back to 0

    void ItemRotate(float stepAngle) override;
    void OnOkFunc();
    void ResetFunc();
    void onPointerClick(eng::PointerEventData& data) override;
    bool receiveMessage(std::string_view name, const std::any& arg) override;
};

}  // namespace Tesk
