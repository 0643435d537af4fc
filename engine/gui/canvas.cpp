/*
 * Lays out a canvas's tree of UI objects and turns its graphics into draw commands. While enabled,
 * a canvas is registered as a draw source; collectDraws picks the pass and sorting layer, walks
 * the tree from the canvas object and pushes the gathered commands to the frame. Walk does both
 * jobs: it stores each visited RectTransform's rectangles and, when given an output list, also
 * places and draws graphics. layout runs the same walk without that list.
 */
#include "engine/gui/canvas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/gui/graphic.h"
#include "engine/gui/rect_transform.h"
#include "engine/render/render_system.h"

namespace eng::gui {

float CanvasScaler::scaleFor(Vec2 s) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1;
    // Blending logarithms treats doubling and halving alike. On 1280x1136 with a 640x1136
    // reference, the logs are 1 and 0; a match of 0.5 gives 2^0.5, about 1.41.
    const float lw = std::log2(s.x / referenceResolution.x),
                lh = std::log2(s.y / referenceResolution.y);
    return std::exp2(lerp(lw, lh, std::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
}

float Canvas::scaleFactor() const {
    if (auto* s = object().get<CanvasScaler>(); s && s->enabled())
        return s->scaleFor(screen::size());
    return 1;
}

Rect Canvas::canvasRect() const {
    const Vec2 s = screen::size();
    const float k = scaleFactor();
    return {0, 0, s.x / k, s.y / k};
}

void Canvas::onEnable() {
    // The cast selects the DrawSource base, whose address may differ from the canvas's own;
    // onDisable must pass the same pointer to remove the entry.
    render::registry::add(render::registry::sources(), static_cast<render::DrawSource*>(this));
}
void Canvas::onDisable() {
    render::registry::remove(render::registry::sources(), static_cast<render::DrawSource*>(this));
}

namespace {

struct Walk {
    float scale;  // target pixels per canvas unit
    float screenH;
    long frame;
    int layerIndex;
    int order;
    int pass;
    std::uint32_t seq = 0;
    render::FrameBuilder* frameBuilder = nullptr;
    std::vector<render::DrawCommand>* out = nullptr;

    // Canvas units (y up) to target pixels (y down).
    Rect toScreen(const Rect& r) const {
        // The y flip starts from the top edge: at scale 2 and height 1136, {10, 20, 100, 50}
        // becomes {20, 996, 200, 100}.
        return {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
    }

    // `parent`: the parent's rectangle in its own space; `origin`, `k`: where
    // that space's origin lies in canvas units and how much it is scaled.
    void visit(Object& o, Rect parent, Vec2 origin, Vec2 k, Rect clip, bool isRoot) {
        // An object without a RectTransform hands its parent's rectangle and space on to its
        // children; the root uses the canvas rectangle itself.
        Rect own = parent;
        Vec2 ownOrigin = origin, ownK = k;
        auto* rt = o.get<RectTransform>();
        if (rt && !isRoot) {
            const Rect inParent = rt->layoutIn(parent);
            const Vec3 lp = o.transform().localPosition();
            const Vec3 ls = o.transform().localScale();
            const Vec2 pivotInParent{inParent.x + rt->pivot.x * inParent.w + lp.x,
                                     inParent.y + rt->pivot.y * inParent.h + lp.y};
            // The element's own space starts at its pivot, so its scale acts around that point and
            // not around a corner.
            ownOrigin = {origin.x + pivotInParent.x * k.x, origin.y + pivotInParent.y * k.y};
            ownK = {k.x * ls.x, k.y * ls.y};
            own = rt->rect();
        }
        const Rect canvasRect{ownOrigin.x + own.x * ownK.x, ownOrigin.y + own.y * ownK.y,
                              own.w * ownK.x, own.h * ownK.y};
        if (rt) rt->setLaidOut(own, canvasRect);
        const Rect screenRect = toScreen(canvasRect);
        // clip is a by-value parameter, so narrowing it affects this object and its descendants
        // but not its siblings. Where the rectangles do not overlap, the size is held at zero.
        if (o.get<RectMask>()) {
            const float x0 = std::max(clip.x, screenRect.x), y0 = std::max(clip.y, screenRect.y);
            const float x1 = std::min(clip.x + clip.w, screenRect.x + screenRect.w);
            const float y1 = std::min(clip.y + clip.h, screenRect.y + screenRect.h);
            clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        if (out) {
            o.forEachOfKind<Graphic>([&](Graphic& g) {
                if (!g.isActiveAndEnabled()) return;
                GraphicPlace place;
                place.screen = screenRect;
                place.clip = clip;
                place.scale = scale * std::abs(ownK.y);
                // seq grows by one per drawn graphic, and an object's graphics come before its
                // children's, which keeps tree order among equal layers and orders.
                place.key = render::makeSortKey(pass, layerIndex, order, 0, seq);
                place.out = out;
                // Overlay canvases are above every camera's.
                const int layerForHits =
                    pass == render::kOverlayPass ? 1000 + layerIndex : layerIndex;
                g.place(place, {layerForHits, order, static_cast<int>(seq)}, frame);
                ++seq;
                g.rebuildMaterial();
                g.draw(place);
            });
        }
        for (size_t i = 0; i < o.childCount(); ++i) {
            Object* c = o.child(i);
            // activeSelf is enough here, since the walk never descends below an inactive child.
            if (c->activeSelf()) visit(*c, own, ownOrigin, ownK, clip, false);
        }
    }
};

}  // namespace

void Canvas::layout() {
    World* w = World::current();
    const Vec2 s = screen::size();
    Walk walk{scaleFactor(), s.y, w ? static_cast<long>(w->time().frameCount) : 0, 0,
              sortingOrder,  0};
    const Rect r = canvasRect();
    walk.visit(object(), r, {0, 0}, {1, 1}, {0, 0, s.x, s.y}, true);
}

void Canvas::collectDraws(render::FrameBuilder& frame) {
    if (!isActiveAndEnabled()) return;
    // Canvases of a world other than the current one stay registered but draw nothing.
    if (World* w = World::current(); !w || object().world() != w) return;
    // A canvas inside another is drawn as part of it.
    for (Object* p = object().parent(); p; p = p->parent())
        if (auto* c = p->get<Canvas>(); c && c->isActiveAndEnabled()) return;
    int pass = render::kOverlayPass;
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        // A negative pass means the frame has none for this camera, and the canvas stays in the
        // overlay pass.
        const int p = frame.passOf(camera_.get());
        if (p >= 0) pass = p;
    }
    World* w = World::current();
    const Vec2 size = frame.targetSize();
    Walk walk{scaleFactor(),
              size.y,
              static_cast<long>(w->time().frameCount),
              w->settings().sortingLayerIndex(sortingLayer),
              sortingOrder,
              pass};
    draws_.clear();  // kept between frames: no allocation once the UI settled
    walk.out = &draws_;
    walk.visit(object(), canvasRect(), {0, 0}, {1, 1}, {0, 0, size.x, size.y}, true);
    for (auto& c : draws_) frame.push(c);
}

}  // namespace eng::gui
