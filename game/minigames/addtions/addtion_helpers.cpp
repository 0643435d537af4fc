/*
 * Finds the first text-holding component on an object to write or read its label, and folds angles
 * into a single turn.
 */
#include "game/minigames/addtions/addtion_helpers.h"

#include <cmath>

#include "engine/core/drawable_traits.h"
#include "engine/core/object.h"

namespace Tesk::minigame {

namespace {
eng::TextHolder* holder(eng::Object* o) {
    if (!o) return nullptr;
    for (size_t i = 0; i < o->componentCount(); ++i)
        if (auto* h = dynamic_cast<eng::TextHolder*>(o->component(i))) return h;
    return nullptr;
}
}  // namespace

bool SetLabel(eng::Object* o, std::string text) {
    eng::TextHolder* h = holder(o);
    if (!h) return false;
    h->setHeldText(std::move(text));
    return true;
}

const std::string* LabelText(eng::Object* o) {
    eng::TextHolder* h = holder(o);
    return h ? &h->heldText() : nullptr;
}

float WrapDegrees(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative remainder such as -0.000001 rounds to exactly 360 in a float,
    // which the half-open range excludes.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace Tesk::minigame
