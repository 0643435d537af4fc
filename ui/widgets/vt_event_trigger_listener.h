// A pointer listener scene code subscribes to through Get(object); it is
// also a ray-cast filter (RaycasetValid) and a drop mask (gameMask silences
// the callbacks but keeps the object hittable).
#pragma once

#include <functional>

#include "engine/input/event_handlers.h"
#include "ui/input/vt_raycast_filter.h"
#include "ui/widgets/vt_callback_list.h"

namespace Vantor {

using VoidDelegate1 = VTCallbackList<eng::Object*, eng::PointerEventData&>;

// Each pointer handler forwards to its own list through fire, which passes the object this
// listener sits on along with the event data.
class VTEventTriggerListener : public eng::Component,
                               public IGameMask,
                               public eng::PointerClickHandler,
                               public eng::PointerDownHandler,
                               public eng::PointerEnterHandler,
                               public eng::PointerExitHandler,
                               public eng::PointerUpHandler {
public:
    // The event data goes by reference, so a change made by one listener is seen by those after
    // it.
    VoidDelegate1 OnClick, OnDown, OnEnter, OnExit, OnUp;
    // Only answers IsRaycastValid; fire does not look at it.
    bool RaycasetValid = true;
    // True lets callbacks through, false holds them back.
    bool gameMask = true;

    // Repeated calls for one object give the same listener, so its subscribers share the lists.
    static VTEventTriggerListener* Get(eng::Object& object);

    bool IsRaycastValid() override { return RaycasetValid; }
    void SetGameMask(bool v) override { gameMask = v; }
    bool GetGameMask() override { return gameMask; }

    void onPointerClick(eng::PointerEventData& d) override { fire(OnClick, d); }
    void onPointerDown(eng::PointerEventData& d) override { fire(OnDown, d); }
    void onPointerEnter(eng::PointerEventData& d) override { fire(OnEnter, d); }
    void onPointerExit(eng::PointerEventData& d) override { fire(OnExit, d); }
    void onPointerUp(eng::PointerEventData& d) override { fire(OnUp, d); }

private:
    void fire(const VoidDelegate1& list, eng::PointerEventData& d) {
        // Events that arrive while gameMask is false are dropped, not kept for later.
        if (!list.empty() && gameMask) list.Invoke(&object(), d);
    }
};

}  // namespace Vantor
