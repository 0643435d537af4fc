#include "platform/bridge/vt_plugin_sdk_utils.h"

#include "engine/core/screen.h"
#include "engine/render/camera.h"

namespace Vantor {

std::pair<int, int> VTPluginSDKUtils::GetCustomBannerPosition(eng::Vec3 worldPos,
                                                              const eng::render::Camera* camera) {
    // The engine's cameras already count y from the top; a bare point is in
    // screen pixels counted from the bottom.
    if (camera) {
        const eng::Vec2 p = camera->worldToScreen(worldPos);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    const float height = eng::screen::size().y;
    return {static_cast<int>(worldPos.x), static_cast<int>(height - worldPos.y)};
}

}  // namespace Vantor
