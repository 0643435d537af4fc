// Hands its sprite's material the time since the scene was loaded, for
// shaders that run on a clock of their own ("_CustomTime").
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Tesk {

class SetShaderTime : public eng::Component {
public:
    std::shared_ptr<eng::render::Material> mMaterial;

    void RunFunc();
    bool receiveMessage(std::string_view name, const std::any& arg) override;

protected:
    void awake() override;
};

}  // namespace Tesk
