// The one manager of a kind in the loaded scene, found by the pieces that
// report to it: the manager takes the place in its awake and leaves it as it
// goes (a weak handle, so a manager destroyed otherwise is never returned).
#pragma once

#include "engine/core/ref.h"

namespace Tesk::minigames {

template <class T>
class SceneInstance {
public:
    static T* Get() { return slot().get(); }
    static void Take(T& manager) { slot() = &manager; }
    // Only the manager in the place leaves it: a newer one keeps it.
    static void Leave(const T& manager) {
        if (slot().get() == &manager) slot() = nullptr;
    }

private:
    static eng::Ref<T>& slot() {
        static eng::Ref<T> instance;
        return instance;
    }
};

}  // namespace Tesk::minigames
