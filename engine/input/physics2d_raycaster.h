// The scene's ray caster: colliders under the pointer, seen through a camera.
// It sits on a camera object and uses the CameraView there, or the one on the
// object tagged "MainCamera". Without any camera view the screen maps at 100
// pixels per unit, centred on the camera object. Hits are ordered by the
// sorting of the renderer on the hit object (HitSorting), highest first, then
// by distance from the camera. Derived casters filter through acceptsHit.
#pragma once

#include "engine/core/camera_view.h"
#include "engine/input/raycaster.h"

namespace eng {

class Physics2DRaycaster : public BaseRaycaster {
public:
    static void registerType();

    // At most this many hits per pointer (0: no limit).
    int maxRayIntersections = 0;

    void raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    int sortGroup() const override { return 1; }
    float eventCameraDepth() const override;

    // The plain physics answer, sorted, before acceptsHit.
    void raycastPhysics(const PointerEventData& data, std::vector<RaycastResult>& results);
    // Screen pixels to world through this caster's camera.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;

protected:
    virtual bool acceptsHit(Object& /*hit*/) { return true; }
    const CameraView* cameraView() const;
    const Object* cameraObject() const;
};

// What the physics caster uses when a camera has no view of its own.
struct DefaultCameraView {
    Vec2 center;  // world point at the middle of the screen
    static constexpr float kPixelsPerUnit = 100;
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
};

// Screen point ↔ world through the main camera (its CameraView, or the default).
Vec2 mainCameraScreenToWorld(Vec2 screen);
Vec2 mainCameraWorldToScreen(Vec3 world);

}  // namespace eng
