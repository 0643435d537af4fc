// Sending an event to an object: every enabled component of that object that
// implements the handler gets it. Hierarchy variants search up the parents
// for the first object that handles it.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng::events {

template <class H>
bool canHandle(const Object& o) {
    if (!o.activeInHierarchy()) return false;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    }
    return false;
}

// Calls fn(handler) on each handling component; handlers may destroy things.
template <class H, class Fn>
bool execute(Object* target, Fn&& fn) {
    if (!target || !canHandle<H>(*target)) return false;
    std::vector<Ref<Component>> handlers;
    for (size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->component(i);
        if (c && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) handlers.emplace_back(c);
    }
    for (auto& r : handlers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    return true;
}

// The object, or its nearest parent, that handles H; null when none.
template <class H>
Object* getEventHandler(Object* from) {
    for (Object* o = from; o; o = o->parent())
        if (canHandle<H>(*o)) return o;
    return nullptr;
}

// Sends to the first handler up the hierarchy; returns who got it.
template <class H, class Fn>
Object* executeHierarchy(Object* from, Fn&& fn) {
    Object* target = getEventHandler<H>(from);
    if (target) execute<H>(target, fn);
    return target;
}

}  // namespace eng::events
