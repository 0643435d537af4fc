/*
 * Keeps the list of enabled ray casters and collects the UI targets under a pointer. Casters join
 * the list in onEnable and leave it in onDisable, so it runs in the order they were enabled.
 * UiRaycaster::raycast passes its own object as the root to the static raycastTargets, which does
 * the search and also works with a null root to see every target.
 */
#include "engine/input/raycaster.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/small_sort.h"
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
    // A caster already listed is not added twice, so it is not asked twice.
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
    // The hits go straight into the caller's list and are sorted there, top-most
    // first, so a cast every frame asks for no memory of its own.
    const size_t first = results.size();
    for (UiHitTarget* t : ui_hits::all()) {
        if (!t->acceptsHits() || !t->containsScreenPoint(data.position)) continue;
        Object& o = t->hitObject();
        // The root itself counts as inside, as do its descendants at any depth.
        if (root && &o != root && !o.isChildOf(*root)) continue;
        const UiHitOrder order = t->hitOrder();
        RaycastResult& r = results.emplace_back();
        r.object = &o;
        r.module = module;
        r.screenPosition = data.position;
        r.sortingLayer = order.sortingLayer;
        r.sortingOrder = order.canvasOrder;
        r.depth = order.depth;
    }
    const auto key = [](const RaycastResult& r) {
        return UiHitOrder{r.sortingLayer, r.sortingOrder, r.depth};
    };
    stableSortSmall(results.begin() + static_cast<std::ptrdiff_t>(first), results.end(),
                    [&](const RaycastResult& a, const RaycastResult& b) { return key(a) > key(b); });
    // The index counts from this call's first hit, so the foremost one gets 0 even when the list
    // already held entries.
    int index = 0;
    for (size_t i = first; i < results.size(); ++i) results[i].index = index++;
}

}  // namespace eng
