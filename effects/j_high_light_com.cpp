/*
 * Puts a luminance material on the sprite's renderer at awake, and again on a SetMaterial message,
 * which applies a changed liminance.
 */
#include "effects/j_high_light_com.h"

#include "effects/effect_material.h"
#include "engine/core/object.h"

namespace Tesk {

void JHighLightCom::awake() {
    mSr = object().get<eng::render::SpriteRenderer>();
    SetMaterial();
}

void JHighLightCom::SetMaterial() {
    auto* sr = mSr.get();
    if (!sr) return;
    // Comes before the write, as it may swap in a new material.
    mHighLightMaterial = effectMaterial(sr->material, eng::render::shaders::kScreenColour);
    mHighLightMaterial->setFloat("_Luminance", liminance);
}

bool JHighLightCom::receiveMessage(std::string_view name, const std::any&) {
    if (name != "SetMaterial") return false;
    SetMaterial();
    return true;
}

}  // namespace Tesk
