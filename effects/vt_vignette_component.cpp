/*
 * Registers itself as a draw source and sets its own material as the post effect of its object's
 * camera; collectDraws then writes the centre, colour and settings into that material for each
 * frame of its world. start makes the material and attaches it, and later enables attach it again.
 */
#include "effects/vt_vignette_component.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace Tesk {

namespace shaders = eng::render::shaders;

void VTVignetteComponent::Intensity(float v) {
    m_Intensity = std::clamp(v, -0.01f, 1.5f);
}

void VTVignetteComponent::start() {
    m_Camera = object().get<eng::render::Camera>();
    // Covers a value that reached the field without passing through the setter.
    m_Intensity = std::clamp(m_Intensity, -0.01f, 1.5f);
    m_Material = std::make_shared<eng::render::Material>(std::string(shaders::kVignette));
    attach(true);
}

void VTVignetteComponent::onEnable() {
    // The first enable comes before start has made the material, so start attaches that time.
    if (m_Material) attach(true);
}

void VTVignetteComponent::onDisable() {
    attach(false);
}

void VTVignetteComponent::attach(bool on) {
    auto& sources = eng::render::registry::sources();
    if (on)
        eng::render::registry::add<eng::render::DrawSource>(sources, this);
    else
        eng::render::registry::remove<eng::render::DrawSource>(sources, this);
    auto* cam = m_Camera.get();
    if (!cam) return;
    // Detaching clears the camera only if it still holds this material, so an effect set by others
    // since then stays.
    if (on)
        cam->postEffect = m_Material;
    else if (cam->postEffect == m_Material)
        cam->postEffect = nullptr;
}

void VTVignetteComponent::collectDraws(eng::render::FrameBuilder& frame) {
    auto* cam = m_Camera.get();
    // Draw sources are shared by every world; only its own world's frame counts.
    if (!cam || !m_Material || eng::World::current() != &world()) return;
    const eng::Vec2 size = frame.targetSize();
    const eng::Vec2 p = cam->worldToScreen({m_CenterPos.x, m_CenterPos.y, 0});
    // The centre as a fraction of the target: x 480 of 1920 gives 0.25. A target of zero size uses
    // the middle instead of dividing by zero.
    m_uvPos = {size.x > 0 ? p.x / size.x : 0.5f, size.y > 0 ? p.y / size.y : 0.5f};
    // Names made once: a frame allocates nothing here.
    static const std::string kColor = "_Vignette_Color", kCenter = "_Vignette_Center",
                             kSettings = "_Vignette_Settings";
    m_Material->setColor(kColor, m_Color);
    m_Material->setVector(kCenter, {m_uvPos.x, m_uvPos.y, 0, 0});
    m_Material->setVector(kSettings, {m_Intensity, m_Smooth, 0, 0});
}

}  // namespace Tesk
