/*
 * Works out where a guide's target is on the screen and lays the target's own rectangle over it. A
 * target is named by a scene path, measured through the main camera, or by a canvas path, measured
 * from its graphic or layout; the scene path wins when both are set. Results are in screen pixels
 * with y down, while canvas layout uses scaled units with y up, so most steps here convert between
 * the two. No result means the target cannot be shown now, and the caller may ask again.
 */
#include "game/story/guide_target.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/gui/canvas.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "framework/director/vt_director.h"

namespace Tesk {

namespace {

eng::render::Camera* mainCamera(const eng::World& world) {
    eng::Object* cam = nullptr;
    // The director's camera comes first; the tag search covers having no director or a director
    // without a camera.
    if (auto* d = Vantor::VTDirector::SP()) cam = d->MainCamera();
    if (!cam) cam = world.findWithTag("MainCamera");
    return cam ? cam->get<eng::render::Camera>() : nullptr;
}

eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

eng::Rect grow(const eng::Rect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

}  // namespace

float guideCanvasScale(const eng::Object& o) {
    for (const eng::Object* at = &o; at; at = at->parent())
        if (auto* c = at->get<eng::gui::Canvas>())
            return c->scaleFactor() > 0 ? c->scaleFactor() : 1;
    return 1;
}

bool placeAtScreenPoint(eng::gui::RectTransform& rt, eng::Vec2 screen) {
    eng::Object* parent = rt.object().parent();
    auto* prt = parent ? parent->get<eng::gui::RectTransform>() : nullptr;
    if (!prt) return false;
    const float scale = guideCanvasScale(rt.object());
    // Flips y and removes the scale. On a screen 1920 high with scale 2, the point (400, 420)
    // becomes (200, 750); in a parent whose rectangle starts at (50, 100) the anchored position is
    // then (150, 650).
    const eng::Vec2 canvasPoint{screen.x / scale, (eng::screen::size().y - screen.y) / scale};
    const eng::Rect pr = prt->canvasRect();
    // Both anchors sit on the parent's lower left corner, so the position is a plain offset from
    // it whatever the parent's size.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = {canvasPoint.x - pr.x, canvasPoint.y - pr.y};
    return true;
}

eng::Object* JGuideTarget::named(const std::string& path) const {
    if (eng::Object* o = mFound.get()) return o;
    eng::World* w = object().world();
    eng::Object* o = w ? w->find(path) : nullptr;
    // A found object is kept until its reference goes empty. A failed search stores an empty
    // reference, so the next call searches again and can find an object loaded later.
    mFound = eng::Ref<eng::Object>(o);
    return o;
}

std::optional<eng::Rect> JGuideTarget::ScreenRect() const {
    eng::World* w = object().world();
    if (!w) return std::nullopt;
    const float scale = guideCanvasScale(object());
    if (!scenePath.empty()) {
        eng::Object* o = named(scenePath);
        eng::render::Camera* cam = mainCamera(*w);
        if (!o || !o->activeInHierarchy() || !cam) return std::nullopt;
        std::optional<eng::Rect> box;
        o->visit(false, [&](const eng::Object& at) {
            for (size_t i = 0; i < at.componentCount(); ++i) {
                auto* c = dynamic_cast<eng::Collider2D*>(at.component(i));
                // Components that are not colliders, or are disabled, give an empty rectangle and
                // drop out at the size test below.
                const eng::Rect b = c && c->isActiveAndEnabled() ? c->bounds() : eng::Rect{};
                if (b.w <= 0 || b.h <= 0) continue;
                box = box ? unite(*box, b) : b;
            }
            return true;
        });
        if (!box) {
            // Without a usable collider the box is size, in world units, centred on the object's
            // position.
            const eng::Vec3 p = o->transform().position();
            box = eng::Rect{p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
        }
        // World y points up, screen y down: the corners swap.
        const eng::Vec2 a = cam->worldToScreen({box->x, box->y + box->h, 0});
        const eng::Vec2 b = cam->worldToScreen({box->x + box->w, box->y, 0});
        // Padding is given in canvas units, so it is multiplied by the scale to match these
        // pixels.
        return grow(
            {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
            padding * scale);
    }
    if (!canvasPath.empty()) {
        eng::Object* o = named(canvasPath);
        if (!o || !o->activeInHierarchy()) return std::nullopt;
        // A graphic with no width falls through to its layout rectangle.
        if (auto* g = o->get<eng::gui::Graphic>(); g && g->screenRect().w > 0)
            return grow(g->screenRect(), padding * scale);
        auto* rt = o->get<eng::gui::RectTransform>();
        if (!rt) return std::nullopt;
        const eng::Rect c = rt->canvasRect();
        const float sh = eng::screen::size().y;
        // The screen's top edge comes from the canvas rectangle's upper edge. With height 1000,
        // scale 2, c.y 100 and c.h 50, y is 1000 - 150 * 2 = 700 and the height is 100.
        return grow({c.x * scale, sh - (c.y + c.h) * scale, c.w * scale, c.h * scale},
                    padding * scale);
    }
    return std::nullopt;
}

bool JGuideTarget::Cover(const eng::Rect& screen) {
    auto* rt = object().get<eng::gui::RectTransform>();
    if (!rt) return false;
    const float scale = guideCanvasScale(object());
    // The position set below is that of the pivot, so it must be the middle for the rectangle to
    // centre on the target. sizeDelta equals the full size only because placeAtScreenPoint makes
    // the two anchors coincide.
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {screen.w / scale, screen.h / scale};
    return placeAtScreenPoint(*rt, screen.center());
}

std::string JGuideTarget::Describe() const {
    return !scenePath.empty() ? scenePath : !canvasPath.empty() ? canvasPath : object().name();
}

}  // namespace Tesk
