/*
 * Works on the caller's slot, so callers that pass the same slot and shader share one material.
 */
#include "effects/effect_material.h"

namespace Tesk {

std::shared_ptr<eng::render::Material> effectMaterial(std::shared_ptr<eng::render::Material>& slot,
                                                      std::string_view shader) {
    if (slot && slot->shader() == shader) return slot;
    // Copied, not changed in place, so other holders of the old material keep its shader.
    auto m = slot ? std::make_shared<eng::render::Material>(*slot)
                  : std::make_shared<eng::render::Material>();
    m->setShader(std::string(shader));
    slot = m;
    return m;
}

}  // namespace Tesk
