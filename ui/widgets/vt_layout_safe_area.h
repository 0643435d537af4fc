// Shrinks a full-stretch UI rectangle to the screen's safe area. The safe
// area's y counts from the bottom of the screen.
#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect_transform.h"

namespace Vantor {

class VTLayoutSafeArea : public eng::Component {
public:
    eng::Ref<eng::gui::RectTransform> m_RectTransform;
    int lastwidth = 0;
    int lastheight = 0;
    eng::Rect safeArea;

    void onGui() override;
    void Apply(eng::Rect area);
};

}  // namespace Vantor
