/*
 * Computes an element's rectangle from its anchors, size, pivot and offset.
 */
#include "engine/gui/rect_transform.h"

namespace eng::gui {

Rect RectTransform::placedIn(const Rect& parent) const {
    const float w = (anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y;
    // In a parent 400 wide at 0, anchors 0 to 1, sizeDelta -20 and a centred pivot give width 380,
    // px 200 and a left edge at 10.
    const float px =
        parent.x + lerp(anchorMin.x, anchorMax.x, pivot.x) * parent.w + anchoredPosition.x;
    const float py =
        parent.y + lerp(anchorMin.y, anchorMax.y, pivot.y) * parent.h + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect RectTransform::layoutIn(const Rect& parent) {
    const Rect placed = placedIn(parent);
    localRect_ = {-pivot.x * placed.w, -pivot.y * placed.h, placed.w, placed.h};
    return placed;
}

}  // namespace eng::gui
