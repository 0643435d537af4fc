// Passes taps, presses and releases on to what lies under it, up to
// `passLayerCount` objects, in ray-cast order.
#pragma once

#include "engine/core/component.h"
#include "engine/input/event_handlers.h"

namespace Tesk {

class JPassEventCom : public eng::Component,
                      public eng::PointerClickHandler,
                      public eng::PointerDownHandler,
                      public eng::PointerUpHandler {
public:
    int passLayerCount = 1;
    void onPointerClick(eng::PointerEventData& data) override;
    void onPointerDown(eng::PointerEventData& data) override;
    void onPointerUp(eng::PointerEventData& data) override;

    // Whether an event is being handed on now (nested pass-throughs hand
    // nothing on while one is).
    static bool Passing();

private:
    template <class H, class Fn>
    void pass(eng::PointerEventData& data, Fn&& fn);
};

}  // namespace Tesk
