// One pan of the balance: shows a weight picture per weight put on it, and a
// tap takes the last one off. `fixedCount` weights at the bottom of the pan
// (a counterweight the scene puts there itself) are not taken off by taps.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class JTianPingPlate : public eng::Component, public eng::PointerClickHandler {
public:
    std::vector<eng::Ref<eng::Object>> ttItemArray;  // shown one by one
    bool isLeft = true;
    int fixedCount = 0;

    void PushItem();
    void PopItem();
    void ResetFunc();
    void onPointerClick(eng::PointerEventData& data) override;

protected:
    void awake() override;
};

}  // namespace Tesk
