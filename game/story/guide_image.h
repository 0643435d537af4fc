// The guide's mask: a full-screen image that darkens everything but its click
// zone. Touches inside the zone are not taken, so they reach what lies below
// (a button, a room object); touches elsewhere stop at the mask.
#pragma once

#include <optional>

#include "engine/gui/graphic.h"

namespace Tesk {

class XGuideImage : public eng::gui::Image {
public:
    // The zone in screen pixels (y down); absent: a plain image that takes
    // every touch it covers.
    std::optional<eng::Rect> m_Zone;

    void UpdateClickZone(const eng::Rect& rect) { m_Zone = rect; }
    void ClearClickZone() { m_Zone.reset(); }

    bool containsScreenPoint(eng::Vec2 screenPixels) const override;
    // With a zone the mask is drawn as four bands round it, so the target
    // shows undimmed.
    void draw(const eng::gui::GraphicPlace& place) override;
};

}  // namespace Tesk
