/*
 * Passes a component's enabling and its routines on to the world of its object.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() { revokeHandles(); }

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const {
    World* w = owner_ ? owner_->world() : nullptr;
    // An object outside a world falls back to the current one, which must then exist.
    return w ? *w : *World::current();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World* w = owner_ ? owner_->world() : nullptr;
    // Without a world, or below an inactive object, only the flag changes.
    if (!w || !owner_->activeInHierarchy()) return;
    if (on) {
        if (!awoken_) w->wakeComponent(*this);
        // Waking may itself disable the component, deactivate its object or make it live, so all
        // three are tested again.
        if (enabled_ && owner_->activeInHierarchy() && !live_) w->enableComponent(*this);
    } else if (live_) {
        w->disableComponent(*this);
    }
}

RoutineId Component::startRoutine(Routine routine, std::string name) {
    return world().startRoutine(*this, std::move(routine), std::move(name));
}
void Component::stopRoutine(RoutineId id) { world().stopRoutine(*this, id); }
void Component::stopRoutine(std::string_view name) { world().stopRoutines(*this, name); }
void Component::stopAllRoutines() { world().stopAllRoutines(*this); }

}  // namespace eng
