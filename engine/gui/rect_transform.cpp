#include "engine/gui/rect_transform.h"

namespace eng::gui {

Rect RectTransform::layoutIn(const Rect& parent) {
    const float w = (anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x;
    const float h = (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y;
    const float px =
        parent.x + lerp(anchorMin.x, anchorMax.x, pivot.x) * parent.w + anchoredPosition.x;
    const float py =
        parent.y + lerp(anchorMin.y, anchorMax.y, pivot.y) * parent.h + anchoredPosition.y;
    localRect_ = {-pivot.x * w, -pivot.y * h, w, h};
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

}  // namespace eng::gui
