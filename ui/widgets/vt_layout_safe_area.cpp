/*
 * Polls the screen on each GUI pass and refits the rectangle's offsets when the safe area or
 * screen size has changed.
 */
#include "ui/widgets/vt_layout_safe_area.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "framework/director/vt_director.h"

namespace Vantor {

void VTLayoutSafeArea::onGui() {
    const eng::Rect area = eng::screen::safeArea();
    const eng::Vec2 size = eng::screen::size();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (area != safeArea || w != lastwidth || h != lastheight) {
        lastwidth = w;
        lastheight = h;
        Apply(area);
    }
}

void VTLayoutSafeArea::Apply(eng::Rect area) {
    // Returning before safeArea is stored keeps the last valid area for the comparison in onGui.
    if (std::isnan(area.x) || std::isnan(area.y) || std::isnan(area.w) || std::isnan(area.h))
        return;
    safeArea = area;
    if (!m_RectTransform) m_RectTransform = object().get<eng::gui::RectTransform>();
    auto* rt = m_RectTransform.get();
    if (!rt) return;
    const float s = VTDirector::SP() ? VTDirector::SP()->UIScale() : 1.0f;
    const eng::Vec2 screen = eng::screen::size();
    rt->setOffsetMin({area.x * s, area.y * s});
    // The far edges are insets, hence negative. With scale 1, a screen 1000 wide and an area at x
    // 50 with width 900, the left offset is 50 and the right one -(1000 - 50 - 900) = -50.
    rt->setOffsetMax({-(screen.x - area.x - area.w) * s, -(screen.y - area.y - area.h) * s});
}

}  // namespace Vantor
