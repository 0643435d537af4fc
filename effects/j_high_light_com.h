// Draws its sprite brighter (or darker) through the luminance shader.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"

namespace Tesk {

class JHighLightCom : public eng::Component {
public:
    std::shared_ptr<eng::render::Material> mHighLightMaterial;
    eng::Ref<eng::render::SpriteRenderer> mSr;
    float liminance = 2;

    void SetMaterial();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
};

}  // namespace Tesk
