/*
 * Deactivates the whole object in start, not just its drawing.
 */
#include "effects/hide_game_object_script.h"

#include "engine/core/object.h"

namespace Tesk {

void HideGameObjectScript::start() {
    object().setActive(false);
}

}  // namespace Tesk
