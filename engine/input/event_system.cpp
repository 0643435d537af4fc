/*
 * Picks the input module that runs each frame, gathers and sorts what lies under a pointer, and
 * keeps the selected object. In the pointer phase, frame updates the active modules, chooses one,
 * switches to it through changeModule and lets it process input. raycastAll has the casters add
 * their hits to one list, which compareResults puts front to back. Code called on the way may
 * change the system, so lists are copied into Refs and flags guard against nested calls.
 */
#include "engine/input/event_system.h"

#include "engine/core/small_sort.h"

#include <algorithm>

#include "engine/input/event_handlers.h"
#include "engine/input/execute_events.h"
#include "engine/input/input_module.h"
#include "engine/input/raycaster.h"

namespace eng {

EventSystem::EventSystem() : uiFallback_(std::make_unique<UiRaycaster>()) {}
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
    World* w = World::current();
    return w ? w->system<EventSystem>() : nullptr;
}

BaseInputModule* EventSystem::currentModule() const {
    Component* c = current_.get();
    return c && c->isActiveAndEnabled() ? static_cast<BaseInputModule*>(c) : nullptr;
}

// The old module is deactivated before the new one starts, and current_ already points to the new
// one when activateModule runs.
void EventSystem::changeModule(BaseInputModule* module) {
    if (BaseInputModule* old = currentModule(); old == module)
        return;
    else if (old)
        old->deactivateModule();
    current_ = module;
    if (module) module->activateModule();
}

void EventSystem::frame(Phase phase) {
    if (phase != Phase::PointerEvents) return;
    std::vector<Ref<Component>>& modules = modules_;
    modules.clear();
    // Held as Refs because one module's update may remove or disable another, so each is fetched
    // and tested again before use.
    for (BaseInputModule* m : BaseInputModule::all()) modules.emplace_back(m);
    for (auto& r : modules)
        if (auto* m = static_cast<BaseInputModule*>(r.get()); m && m->isActiveAndEnabled())
            m->updateModule();

    // A module that wants input takes over; otherwise the current one stays,
    // or the first supported one is taken.
    BaseInputModule* chosen = nullptr;
    for (auto& r : modules) {
        auto* m = static_cast<BaseInputModule*>(r.get());
        if (m && m->isActiveAndEnabled() && m->isModuleSupported() && m->shouldActivateModule()) {
            chosen = m;
            break;
        }
    }
    if (!chosen) chosen = currentModule();
    if (!chosen)
        for (auto& r : modules) {
            auto* m = static_cast<BaseInputModule*>(r.get());
            if (m && m->isActiveAndEnabled() && m->isModuleSupported()) {
                chosen = m;
                break;
            }
        }
    // Otherwise a disabled module could become current again once enabled, without activateModule
    // being called.
    if (current_.get() && !currentModule()) current_.reset();  // went away
    changeModule(chosen);
    // Unlike a module switch that waits a frame, the first frame's input counts.
    if (BaseInputModule* m = currentModule()) m->process();
}

// True when a lies in front of b. Group and camera depth are compared only between different
// modules, and a tie there falls through to the rest. A sorting order of 5 beats 2 even when it is
// farther away, since distance is compared later.
bool EventSystem::compareResults(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        const int ga = a.module->sortGroup(), gb = b.module->sortGroup();
        if (ga != gb) return ga < gb;
        const float da = a.module->eventCameraDepth(), db = b.module->eventCameraDepth();
        if (da != db) return da > db;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::raycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    // The kept list, unless a caster asks again from inside its own cast.
    std::vector<Ref<Component>> nested;
    std::vector<Ref<Component>>& casters = casting_ ? nested : casters_;
    casters.clear();
    // Only the outermost call clears the flag, so a second nested cast still gets its own list.
    const bool outer = !casting_;
    casting_ = true;
    bool haveUi = false;
    for (BaseRaycaster* c : BaseRaycaster::all()) {
        casters.emplace_back(c);
        // Looks at the type alone, so a disabled UiRaycaster in the list also keeps the fallback
        // from running.
        haveUi = haveUi || dynamic_cast<UiRaycaster*>(c) != nullptr;
    }
    for (auto& r : casters)
        if (auto* c = static_cast<BaseRaycaster*>(r.get()); c && c->isActiveAndEnabled())
            c->raycast(data, results);
    if (outer) casting_ = false;
    if (!haveUi) UiRaycaster::raycastTargets(uiFallback_.get(), nullptr, data, results);
    stableSortSmall(results.begin(), results.end(), compareResults);
}

// The old object is still selected during onDeselect, and the new one already is during onSelect.
// Calls made from either handler are ignored, and null clears the selection.
void EventSystem::setSelected(Object* o) {
    if (selecting_) return;  // a select handler selecting again
    if (selected_.get() == o) return;
    selecting_ = true;
    BaseEventData data;
    events::execute<DeselectHandler>(selected_.get(),
                                     [&](DeselectHandler& h) { h.onDeselect(data); });
    selected_ = o;
    events::execute<SelectHandler>(o, [&](SelectHandler& h) { h.onSelect(data); });
    selecting_ = false;
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    BaseInputModule* m = currentModule();
    return m && m->isPointerOverUi(pointerId);
}

}  // namespace eng
