// An orthographic camera: it sees orthographicSize world units above and
// below its position, at 100 pixels per unit on a reference-height screen.
// The main camera is the one on the object tagged "MainCamera".
#pragma once

#include <memory>

#include "engine/core/camera_view.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng::render {

enum class ClearFlags : int { Nothing = 0, SolidColor = 1 };

class Camera : public Component, public CameraView {
public:
    float orthographicSize = 5;
    float nearClip = 0.3f;
    float farClip = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0;
    unsigned cullingMaskBits = 0xffffffffu;
    // A post effect drawn over what this camera drew ("Hidden/VTVignetteShader").
    std::shared_ptr<Material> postEffect;

    Vec2 screenToWorld(Vec2 screenPixels) const override;
    Vec2 worldToScreen(Vec3 world) const override;
    float viewDepth() const override { return depth; }
    unsigned cullingMask() const override { return cullingMaskBits; }

    // Target pixels per world unit.
    float pixelsPerUnit() const;
    // The world rectangle it sees (x, y bottom-left).
    Rect worldView() const;
    bool sees(float worldZ) const;

    // The enabled camera on the active object tagged "MainCamera", if any.
    static Camera* main();

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng::render
