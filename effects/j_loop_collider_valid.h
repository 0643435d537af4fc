// A ray-cast filter with a round dead zone: taps inside the circle pass
// through its object to whatever lies behind it. The point judged is the
// pointer being cast (finger or mouse), seen through the main camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "ui/input/vt_raycast_filter.h"

namespace Tesk {

class JLoopColliderValid : public eng::Component, public Vantor::IVTRaycastFilter {
public:
    float invalidRadius = 1;
    eng::Vec3 offset;       // the circle's centre (world x, y)
    int mVertexCount = 50;  // for the authors' preview circle only

    bool IsRaycastValid() override;
    // The same test for a world point.
    bool validAt(eng::Vec2 world) const;
};

}  // namespace Tesk
