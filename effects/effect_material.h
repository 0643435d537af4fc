// The one material a renderer's effect components share. Each component used
// to make its own and put it on the renderer, so the last one cut the others
// off (they went on writing to a material nobody drew).
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/material.h"

namespace Tesk {

// The material in `slot` (a renderer's) when it is of `shader`; otherwise a new
// one of that shader, keeping the parameters the old one carried, put in the slot.
std::shared_ptr<eng::render::Material> effectMaterial(std::shared_ptr<eng::render::Material>& slot,
                                                      std::string_view shader);

}  // namespace Tesk
