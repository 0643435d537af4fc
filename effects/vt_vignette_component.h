// A vignette over what its camera draws: a colour that darkens the screen
// outside a clear circle round a point of the world.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/registry.h"

namespace eng::render {
class Camera;
}

namespace Tesk {

class VTVignetteComponent : public eng::Component, public eng::render::DrawSource {
public:
    eng::Ref<eng::render::Camera> m_Camera;
    std::shared_ptr<eng::render::Material> m_Material;
    eng::Color m_Color{0, 0, 0, 1};
    eng::Vec2 m_CenterPos;  // world point
    float m_Intensity = 1;
    float m_Smooth = 0.01f;
    eng::Vec2 m_uvPos;  // the centre in screen fractions

    float Intensity() const { return m_Intensity; }
    void Intensity(float v);
    eng::Vec2 CenterPos() const { return m_CenterPos; }
    void CenterPos(eng::Vec2 v) { m_CenterPos = v; }

    // Every drawn frame, after the camera moved: the material follows.
    void collectDraws(eng::render::FrameBuilder& frame) override;

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    void attach(bool on);
};

}  // namespace Tesk
