// Ray casters find what lies under a pointer. Each registers while enabled;
// the event system asks all of them and merges the answers: UI hits before
// scene hits, then each caster's own order.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/input/event_data.h"

namespace eng {

class BaseRaycaster : public Component {
public:
    virtual void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    // Lower groups come first in the merged answer (UI 0, scene 1).
    virtual int sortGroup() const = 0;
    // Within a group, casters of cameras drawn later come first.
    virtual float eventCameraDepth() const { return 0; }

    static const std::vector<BaseRaycaster*>& all();

protected:
    void onEnable() override;
    void onDisable() override;
};

// Graphics on canvases that are ray-cast targets, top-most first. On a canvas
// object it sees the graphics under that object; the event system keeps one
// that sees every graphic for when no canvas carries a caster.
class UiRaycaster : public BaseRaycaster {
public:
    void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    int sortGroup() const override { return 0; }
    // Skips graphics outside `root` when set.
    static void raycastTargets(BaseRaycaster* module, const Object* root,
                               const PointerEventData& data, std::vector<RaycastResult>& results);
};

}  // namespace eng
