// Where a UI element sits in its parent's rectangle: anchors (fractions of
// the parent), a pivot (fraction of itself), the pivot's offset from the
// anchors and the size beyond the anchors' span. Units are canvas units
// (reference pixels once the canvas scaler has scaled them), y up.
//
// The object's local position is added on top of the anchored position, so a
// tween that moves a UI element's local position shifts it from its laid-out
// place; its local scale scales it about its pivot. Rotation is not applied.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng::gui {

class RectTransform : public Component {
public:
    RectTransform() : Component(FrameKind::RectTransform) {}
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Its rectangle in its own space, relative to the pivot (from the last
    // layout, or from the parent rectangle given).
    Rect rect() const { return localRect_; }
    // Its rectangle in canvas units, bottom-left origin (last layout).
    Rect canvasRect() const { return canvasRect_; }
    // Lays this element out inside a parent rectangle (parent space).
    // Returns its rectangle in parent space.
    Rect layoutIn(const Rect& parent);
    // Where it would be laid out in `parent`, without laying it out.
    Rect placedIn(const Rect& parent) const;

    // The lower-left and upper-right corners' offsets from their anchors.
    Vec2 offsetMin() const {
        return {anchoredPosition.x - sizeDelta.x * pivot.x,
                anchoredPosition.y - sizeDelta.y * pivot.y};
    }
    Vec2 offsetMax() const {
        return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
                anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
    }
    // Each keeps the other corner where it is.
    void setOffsetMin(Vec2 v) {
        const Vec2 d = v - offsetMin();
        sizeDelta -= d;
        anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
    }
    void setOffsetMax(Vec2 v) {
        const Vec2 d = v - offsetMax();
        sizeDelta += d;
        anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
    }

    void setLaidOut(Rect local, Rect canvas) {
        localRect_ = local;
        canvasRect_ = canvas;
    }

    void stretchToParent() {
        anchorMin = {0, 0}, anchorMax = {1, 1};
        sizeDelta = {0, 0}, anchoredPosition = {0, 0};
    }

private:
    Rect localRect_;
    Rect canvasRect_;
};

}  // namespace eng::gui

namespace eng {
template <>
inline constexpr FrameKind kFrameKindOf<gui::RectTransform> = FrameKind::RectTransform;
}  // namespace eng
