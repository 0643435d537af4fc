/*
 * Finds the 2D colliders under a screen point, turns them into sorted ray-cast results, and maps
 * points between screen and world. raycast takes the sorted, capped hits from raycastPhysics,
 * filters them through acceptsHit and numbers the survivors again. The caster's conversions and
 * its physics query pick their camera through cameraObject; when that object has no CameraView, a
 * DefaultCameraView centred on its position does the mapping. The mainCamera functions follow the
 * same scheme for the tagged main camera alone.
 */
#include "engine/input/physics2d_raycaster.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/event_system.h"
#include "engine/input/hit_sorting.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"

namespace eng {

void Physics2DRaycaster::registerType() {
    Types::add<Physics2DRaycaster>("Physics2DRaycaster")
        .field("maxRayIntersections", &Physics2DRaycaster::maxRayIntersections);
}

// Screen y grows downwards and world y upwards, hence the minus. On an 800 by 600 screen centred
// on (0, 0), the pixel (500, 200) becomes x = (500 - 400) / 100 = 1 and y = -(200 - 300) / 100 =
// 1. worldToScreen is the exact inverse.
Vec2 DefaultCameraView::screenToWorld(Vec2 s) const {
    const Vec2 size = screen::size();
    return {center.x + (s.x - size.x / 2) / kPixelsPerUnit,
            center.y - (s.y - size.y / 2) / kPixelsPerUnit};
}

Vec2 DefaultCameraView::worldToScreen(Vec2 w) const {
    const Vec2 size = screen::size();
    return {size.x / 2 + (w.x - center.x) * kPixelsPerUnit,
            size.y / 2 - (w.y - center.y) * kPixelsPerUnit};
}

namespace {
const Object* mainCamera() {
    World* w = World::current();
    return w ? w->findWithTag("MainCamera") : nullptr;
}
const CameraView* viewOn(const Object* o) {
    return o ? o->get<CameraView>() : nullptr;
}
// The camera may be null here, when there is no world or no tagged object; the view then centres
// on a default Vec2.
DefaultCameraView defaultView(const Object* camera) {
    return {camera ? camera->transform().position().xy() : Vec2{}};
}
}  // namespace

Vec2 mainCameraScreenToWorld(Vec2 s) {
    const Object* cam = mainCamera();
    if (const CameraView* v = viewOn(cam)) return v->screenToWorld(s);
    return defaultView(cam).screenToWorld(s);
}

Vec2 mainCameraWorldToScreen(Vec3 w) {
    const Object* cam = mainCamera();
    if (const CameraView* v = viewOn(cam)) return v->worldToScreen(w);
    return defaultView(cam).worldToScreen(w.xy());
}

// A view on the caster's own object wins over the main camera's. Without either, the own object is
// returned, so the result is never null and callers dereference it unchecked.
const Object* Physics2DRaycaster::cameraObject() const {
    if (viewOn(&object())) return &object();
    if (const Object* main = mainCamera(); viewOn(main)) return main;
    return &object();
}

const CameraView* Physics2DRaycaster::cameraView() const {
    return viewOn(cameraObject());
}

float Physics2DRaycaster::eventCameraDepth() const {
    const CameraView* v = cameraView();
    return v ? v->viewDepth() : 0;
}

Vec2 Physics2DRaycaster::screenToWorld(Vec2 s) const {
    if (const CameraView* v = cameraView()) return v->screenToWorld(s);
    return defaultView(cameraObject()).screenToWorld(s);
}

Vec2 Physics2DRaycaster::worldToScreen(Vec3 w) const {
    if (const CameraView* v = cameraView()) return v->worldToScreen(w);
    return defaultView(cameraObject()).worldToScreen(w.xy());
}

void Physics2DRaycaster::raycastPhysics(const PointerEventData& data,
                                        std::vector<RaycastResult>& results) {
    Physics2D* physics = world().system<Physics2D>();
    if (!physics) return;
    const CameraView* view = cameraView();
    // Without a view all mask bits are set, so no layer is left out.
    const unsigned mask = view ? view->cullingMask() : ~0u;
    const Vec2 at = screenToWorld(data.position);
    const float cameraZ = cameraObject()->transform().position().z;
    // The caller's list may already hold hits. Sorting, capping and numbering below start at this
    // position and leave the earlier entries alone.
    const size_t first = results.size();
    for (Collider2D* c : physics->overlapPointAll(at, mask)) {
        RaycastResult r;
        Object& o = c->object();
        r.object = &o;
        r.module = this;
        r.screenPosition = data.position;
        r.worldPosition = {at.x, at.y, o.transform().position().z};
        // Distance is the plain difference in z: a camera at z -10 and an object at z 0 give 10.
        r.distance = o.transform().position().z - cameraZ;
        if (const HitSorting* s = o.get<HitSorting>()) {
            r.sortingLayer = s->hitSortingLayer();
            r.sortingOrder = s->hitSortingOrder();
        }
        results.push_back(r);
    }
    auto begin = results.begin() + static_cast<long>(first);
    // The stable sort keeps hits that compare equal in the order the physics query gave them.
    std::stable_sort(begin, results.end(), EventSystem::compareResults);
    // Capping comes after sorting, so the foremost hits are the ones kept. It also comes before
    // acceptsHit, so with a limit of 3 and one hit rejected, raycast adds 2.
    if (maxRayIntersections > 0 &&
        results.size() - first > static_cast<size_t>(maxRayIntersections))
        results.resize(first + static_cast<size_t>(maxRayIntersections));
    int index = 0;
    for (auto it = results.begin() + static_cast<long>(first); it != results.end(); ++it)
        it->index = index++;
}

void Physics2DRaycaster::raycast(const PointerEventData& data,
                                 std::vector<RaycastResult>& results) {
    std::vector<RaycastResult> found;
    raycastPhysics(data, found);
    int index = 0;
    for (auto& r : found)
        if (Object* o = r.object.get(); o && acceptsHit(*o)) {
            // Numbers are given after the filter, so they have no gaps: if the second of three
            // hits is rejected, the third gets index 1.
            r.index = index++;
            results.push_back(r);
        }
}

}  // namespace eng
