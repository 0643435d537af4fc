// A canvas draws the UI below it in sibling order (later siblings on top).
// Screen-space-camera canvases draw through the camera they are given, sorted
// with that camera's sprites by sorting layer and order; overlay canvases (and
// camera canvases without a camera) draw over every camera.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/registry.h"

namespace eng::gui {

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Component, public render::DrawSource {
public:
    Canvas() : Component(FrameKind::Canvas) {}
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    float planeDistance = 100;

    render::Camera* camera() const { return camera_.get(); }
    // The canvas takes its camera from outside (the director gives it the
    // main camera of each scene).
    void setCamera(render::Camera* c) { camera_ = c; }

    // Target pixels per canvas unit, from a canvas scaler on the same object.
    float scaleFactor() const;
    // The canvas's own rectangle in canvas units.
    Rect canvasRect() const;

    void collectDraws(render::FrameBuilder& frame) override;
    // Lays out the tree now, without drawing (tests; scroll views read rects).
    void layout();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Ref<render::Camera> camera_;
    std::vector<render::DrawCommand> draws_;
};

enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                // constant pixel size
    Vec2 referenceResolution{640, 1136};  // scale with screen size
    float matchWidthOrHeight = 0;         // 0 matches the width, 1 the height

    // scale = 2^lerp(log2(W / refW), log2(H / refH), match)
    float scaleFor(Vec2 screenPixels) const;
};

// Children outside this element's rectangle are not drawn nor hit (the
// viewport of a scroll view).
class RectMask : public Component {
public:
    RectMask() : Component(FrameKind::RectMask) {}
};

}  // namespace eng::gui

namespace eng {
template <>
inline constexpr FrameKind kFrameKindOf<gui::Canvas> = FrameKind::Canvas;
template <>
inline constexpr FrameKind kFrameKindOf<gui::RectMask> = FrameKind::RectMask;
}  // namespace eng
