// What a guide step points at. A target object in the guide template names a
// room object (seen through the main camera: the bounds of its active
// colliders) or an element of the persistent canvas (a HUD button); each
// frame the target lays itself over it, so the opening and the marker follow
// when the screen or the layout changes.
#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng::gui {
class RectTransform;
}

namespace Tesk {

class JGuideTarget : public eng::Component {
public:
    std::string scenePath;   // a room object, "Level/Stage1/DeskDrawer"
    std::string canvasPath;  // a canvas element, "VTUICanvas/GameUI/Coins/ShopBtn"
    // Room objects without colliders: this size (world units) round the
    // object's position.
    eng::Vec2 size{1, 1};
    // Canvas units added on every side of the opening.
    float padding = 8;

    // Where the target is on the screen (pixels, y down); none when what it
    // names is not loaded or not shown.
    std::optional<eng::Rect> ScreenRect() const;
    // Lays this object's rect over `screen`; true when it could.
    bool Cover(const eng::Rect& screen);
    // What the target names, for warnings.
    std::string Describe() const;

private:
    // Found once and kept while it lives: the look-up is not made every frame.
    eng::Object* named(const std::string& path) const;
    mutable eng::Ref<eng::Object> mFound;
};

// Canvas units per screen pixel of the canvas `o` lies in (1 when none).
float guideCanvasScale(const eng::Object& o);
// Puts `rt` (bottom-left anchored in its parent) with its pivot at a screen
// point; false when it has no laid-out parent.
bool placeAtScreenPoint(eng::gui::RectTransform& rt, eng::Vec2 screen);

}  // namespace Tesk
