/*
 * Keeps one process-wide list of hit targets as plain pointers, which it does not own.
 */
#include "engine/core/ui_hit.h"

#include <algorithm>

namespace eng::ui_hits {
namespace {
std::vector<UiHitTarget*>& registry() {
    static std::vector<UiHitTarget*> targets;
    return targets;
}
}  // namespace

void add(UiHitTarget* target) {
    auto& r = registry();
    // A target added twice is listed once.
    if (std::find(r.begin(), r.end(), target) == r.end()) r.push_back(target);
}

void remove(UiHitTarget* target) {
    std::erase(registry(), target);
}

const std::vector<UiHitTarget*>& all() {
    return registry();
}

}  // namespace eng::ui_hits
