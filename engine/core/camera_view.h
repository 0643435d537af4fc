// What input needs of a camera: where a screen point lies in the world and
// which camera draws on top. The renderer's Camera implements it, so the
// physics ray caster can sit on a camera without knowing the renderer.
#pragma once

#include "engine/core/math.h"

namespace eng {

class CameraView {
public:
    virtual ~CameraView() = default;
    // Screen pixels have y down from the top-left corner; world y is up.
    virtual Vec2 screenToWorld(Vec2 screenPixels) const = 0;
    virtual Vec2 worldToScreen(Vec3 world) const = 0;
    // Cameras with a larger depth draw later (on top).
    virtual float viewDepth() const = 0;
    // Bit mask over object layers this camera sees.
    virtual unsigned cullingMask() const = 0;
};

}  // namespace eng
