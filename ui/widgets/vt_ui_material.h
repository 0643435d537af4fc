// The UI shader's gray mode on an image's material.
#pragma once

#include <memory>

#include "engine/gui/graphic.h"
#include "engine/render/material.h"

namespace Vantor {

inline constexpr const char* kVantorUIShader = "VantorUI/Default";

// A new material of the UI shader for `image`, owned by it.
inline std::shared_ptr<eng::render::Material> giveUIMaterial(eng::gui::Graphic& image) {
    image.material = std::make_shared<eng::render::Material>(kVantorUIShader);
    return image.material;
}

inline void setGray(eng::gui::Graphic& image, bool gray) {
    if (!image.material) giveUIMaterial(image);
    image.material->setKeyword(std::string(eng::render::shaders::kGrayKeyword), gray);
}

}  // namespace Vantor
