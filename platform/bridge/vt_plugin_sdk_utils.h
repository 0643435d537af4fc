// Screen positions as the plug-in counts them.
#pragma once

#include <utility>

#include "engine/core/math.h"

namespace eng::render {
class Camera;
}

namespace Vantor {

struct VTPluginSDKUtils {
    // A world point through `camera`, or without one a screen point with y
    // counted from the bottom; in whole pixels with y counted from the top.
    static std::pair<int, int> GetCustomBannerPosition(eng::Vec3 worldPos,
                                                       const eng::render::Camera* camera);
};

}  // namespace Vantor
