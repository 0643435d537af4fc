/*
 * Converts between world units, y up, and screen pixels, y down from the top-left, around the
 * camera's position. Both directions share pixelsPerUnit(), so they undo each other. Enabled
 * cameras keep themselves in the registry's list.
 */
#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/render/registry.h"

namespace eng::render {

float Camera::pixelsPerUnit() const {
    // The lower limit prevents a division by zero.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return screen::size().y / (2 * size);
}

Vec2 Camera::worldToScreen(Vec3 world) const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = screen::size();
    const float ppu = pixelsPerUnit();
    // With size 5 on a 1600x1000 screen there are 100 pixels per unit, so a camera at the origin
    // puts (2, 1) at (1000, 400).
    return {(world.x - p.x) * ppu + s.x / 2, s.y / 2 - (world.y - p.y) * ppu};
}

Vec2 Camera::screenToWorld(Vec2 px) const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = screen::size();
    const float ppu = pixelsPerUnit();
    return {(px.x - s.x / 2) / ppu + p.x, (s.y / 2 - px.y) / ppu + p.y};
}

Rect Camera::worldView() const {
    const Vec3 p = const_cast<Camera*>(this)->transform().position();
    const Vec2 s = screen::size();
    const float halfH = orthographicSize;
    const float halfW = s.y > 0 ? halfH * s.x / s.y : halfH;
    return {p.x - halfW, p.y - halfH, halfW * 2, halfH * 2};
}

bool Camera::sees(float z) const {
    // Depth runs towards +z: at z = -10 with the default clips, it sees -9.7 to 990.
    const float d = z - const_cast<Camera*>(this)->transform().position().z;
    return d >= nearClip && d <= farClip;
}

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    for (Object* o : w->findAllWithTag("MainCamera"))
        if (auto* c = o->get<Camera>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::onEnable() {
    registry::add(registry::cameras(), this);
}
void Camera::onDisable() {
    registry::remove(registry::cameras(), this);
}

}  // namespace eng::render
