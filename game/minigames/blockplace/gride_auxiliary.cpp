/*
 * Shows the first count markers and hides the rest: with three markers and a count of 2, markers 0
 * and 1 are on and the result is false.
 */
#include "game/minigames/blockplace/gride_auxiliary.h"

#include "engine/core/object.h"

namespace Tesk {

bool JGrideAuxiliary::UpdateFunc(int count) {
    for (size_t i = 0; i < objs.size(); ++i)
        if (eng::Object* o = objs[i].get()) o->setActive(static_cast<int>(i) < count);
    return count >= static_cast<int>(objs.size());
}

}  // namespace Tesk
