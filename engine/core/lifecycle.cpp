// Activation, enabling and destruction: the hook order every component sees.
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// The objects of a subtree that are active by their own flags, in hierarchy
// order, as handles: hooks may destroy or move any of them.
std::vector<Ref<Object>> activeSubtree(Object& root) {
    // The list is complete before the first hook runs, so changes a hook makes to the tree cannot
    // upset the walk.
    std::vector<Ref<Object>> out;
    root.visit(false, [&](const Object& o) {
        out.emplace_back(const_cast<Object*>(&o));
        return true;
    });
    return out;
}

std::vector<Ref<Component>> componentsOf(const Object& o) {
    std::vector<Ref<Component>> out;
    out.reserve(o.componentCount());
    for (size_t i = 0; i < o.componentCount(); ++i) out.emplace_back(o.component(i));
    return out;
}

}  // namespace

void World::activateTree(Object& root) {
    auto objects = activeSubtree(root);
    // All flags go up before any hook, so an awake that looks at another object of the subtree
    // already sees it active.
    for (auto& r : objects) r->activeInHierarchy_ = true;
    for (auto& r : objects) {
        Object* o = r.get();
        // A hook of an earlier object may have destroyed this one or switched it off.
        if (!o || !o->activeInHierarchy_) continue;
        for (auto& cr : componentsOf(*o)) {
            Component* c = cr.get();
            if (c && !c->awoken_) wakeComponent(*c);
            // Read again, because awake may have destroyed the component. Testing c first also
            // protects o: an object revokes its components' handles when it dies.
            c = cr.get();
            if (c && c->enabled_ && o->activeInHierarchy_ && !c->live_) enableComponent(*c);
        }
    }
}

void World::deactivateTree(Object& root) {
    // The root's own flag may already be off (that is why it deactivates).
    std::vector<Ref<Object>> objects{Ref<Object>(&root)};
    for (size_t i = 0; i < root.childCount(); ++i)
        root.child(i)->visit(false, [&](const Object& o) {
            // Objects that are not active have had their hooks already, or were never activated.
            if (o.activeInHierarchy_) objects.emplace_back(const_cast<Object*>(&o));
            return true;
        });
    for (auto& r : objects) r->activeInHierarchy_ = false;
    for (auto& r : objects) {
        Object* o = r.get();
        if (!o) continue;
        for (auto& cr : componentsOf(*o)) {
            if (Component* c = cr.get()) {
                // Routines end even on a component that is not live.
                stopAllRoutines(*c);
                if (c->live_) disableComponent(*c);
            }
        }
    }
}

void World::wakeComponent(Component& c) {
    // Set before the hook, so that an activation started from inside awake does not wake the
    // component twice.
    c.awoken_ = true;
    c.awake();
}

void World::enableComponent(Component& c) {
    // The bookkeeping is finished before onEnable, so the hook may disable the component again.
    c.live_ = true;
    c.liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(&c);
    ++liveCount_;
    if (!c.started_) startQueue_.emplace_back(&c);
    c.onEnable();
}

void World::disableComponent(Component& c) {
    c.live_ = false;
    if (c.liveIndex_ >= 0 && c.liveIndex_ < static_cast<int>(live_.size()) && live_[c.liveIndex_] == &c)
        live_[c.liveIndex_] = nullptr;
    c.liveIndex_ = -1;
    --liveCount_;
    liveDirty_ = true;
    c.onDisable();
}

void World::destroyTree(Object& o) {
    // A hook that destroys the same object again during teardown ends here.
    if (o.tearingDown_) return;
    Ref<Object> self(&o);
    if (o.activeInHierarchy_) deactivateTree(o);
    // The hooks of deactivateTree may have destroyed the object already.
    if (!self) return;

    std::vector<Ref<Object>> all;
    // Inactive objects are included this time, since their components may have been awoken earlier
    // and are owed onDestroy.
    o.visit(true, [&](const Object& x) {
        all.emplace_back(const_cast<Object*>(&x));
        return true;
    });
    for (auto& r : all) r->tearingDown_ = true;
    for (auto& r : all) {
        Object* x = r.get();
        if (!x) continue;
        for (auto& cr : componentsOf(*x))
            if (Component* c = cr.get()) {
                stopAllRoutines(*c);
                if (c->live_) disableComponent(*c);  // re-enabled by a hook above
                if (c->awoken_) c->onDestroy();
            }
    }
    if (!self) return;
    // Freeing the tree revokes every handle into it.
    if (o.parent_) o.parent_->detachChild(o);
    else if (o.scene_) o.scene_->releaseRoot(o);
}

void World::destroyComponentNow(Component& c) {
    Ref<Component> self(&c);
    stopAllRoutines(c);
    if (c.live_) disableComponent(c);
    if (self && c.awoken_) {
        // Cleared first, so a nested destroy from inside onDestroy does not run the hook again.
        c.awoken_ = false;
        c.onDestroy();
    }
    if (self && c.owner_) c.owner_->removeComponent(c);
}

}  // namespace eng
