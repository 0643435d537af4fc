/*
 * Keeps the list of enabled ray casters and finds the UI graphics under a pointer. Casters enter
 * and leave the list as they are enabled and disabled, while the UI search walks the separate list
 * of hit targets, filters it by position and root, and appends the sorted hits to the caller's
 * results.
 */
#include "engine/input/raycaster.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/ui_hit.h"

namespace eng {
namespace {
std::vector<BaseRaycaster*>& registry() {
    static std::vector<BaseRaycaster*> casters;
    return casters;
}
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::all() {
    return registry();
}

void BaseRaycaster::onEnable() {
    auto& r = registry();
    // Enabling twice must not list a caster twice, or it would be asked twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void BaseRaycaster::onDisable() {
    std::erase(registry(), this);
}

void UiRaycaster::raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    raycastTargets(this, &object(), data, results);
}

void UiRaycaster::raycastTargets(BaseRaycaster* module, const Object* root,
                                 const PointerEventData& data,
                                 std::vector<RaycastResult>& results) {
    struct Hit {
        UiHitTarget* target;
        UiHitOrder order;
    };
    std::vector<Hit> hits;
    for (UiHitTarget* t : ui_hits::all()) {
        if (!t->acceptsHits() || !t->containsScreenPoint(data.position)) continue;
        Object& o = t->hitObject();
        // The root itself counts as inside; a null root lets every graphic through.
        if (root && &o != root && !o.isChildOf(*root)) continue;
        hits.push_back({t, t->hitOrder()});
    }
    // Greater orders come first, and equal ones keep the order of the target list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.order > b.order; });
    int index = 0;
    for (auto& h : hits) {
        RaycastResult r;
        r.object = &h.target->hitObject();
        r.module = module;
        r.screenPosition = data.position;
        r.sortingLayer = h.order.sortingLayer;
        r.sortingOrder = h.order.canvasOrder;
        r.depth = h.order.depth;
        r.index = index++;
        results.push_back(r);
    }
}

}  // namespace eng
