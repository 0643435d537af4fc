/*
 * Turns laid-out graphics into draw commands and answers hit tests from their last placement.
 * Graphic holds the common part: the material with its modifiers, the entry in the hit list, and a
 * clipped, mirrored quad. Image chooses a sprite and splits its rectangle by image type into quads
 * or radial slices, which are appended to the place's output list. Modifiers have to run before
 * drawing, because the commands take the material's raw pointer, effect and gray flag at that
 * moment. Screen rectangles have y pointing down.
 */
#include "engine/gui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/rect_transform.h"

namespace eng::gui {

// Creates a material only when there is none. An assigned one is returned as it is, so a change
// made through this reference shows on every graphic that shares it.
render::Material& Graphic::ownMaterial() {
    if (!material)
        material = std::make_shared<render::Material>(std::string(render::shaders::kUiDefault));
    return *material;
}

void Graphic::rebuildMaterial() {
    if (!material) return;
    // Neither pointer ordering before the other means the same owner: the modifiers have already
    // seen this material. After markMaterialRebuilt the weak pointer has no owner, so the test
    // fails and they run again.
    if (!modifiedMaterial_.owner_before(material) && !material.owner_before(modifiedMaterial_))
        return;
    Object& o = object();
    // Modifiers form a chain, each receiving what the one before returned; a null result keeps the
    // current material.
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* m = dynamic_cast<MaterialModifier*>(o.component(i)))
            if (auto given = m->GetModifiedMaterial(material)) material = std::move(given);
    // Remembers the end of the chain, not its input; otherwise the next call would apply the
    // modifiers to their own result.
    modifiedMaterial_ = material;
}

void Graphic::onEnable() {
    ui_hits::add(this);
}
void Graphic::onDisable() {
    ui_hits::remove(this);
    // Once the frame count is above zero, -1 fails the test in acceptsHits, so an old rectangle
    // takes no hits after re-enabling until the canvas places the graphic again.
    placedFrame_ = -1;
}

bool Graphic::acceptsHits() const {
    World* w = World::current();
    // Allows one frame of lag, for hits tested before the current frame is laid out: a graphic
    // placed in frame 41 still accepts them in frame 42, but not in 43.
    return isActiveAndEnabled() && raycastTarget && w && placedFrame_ >= w->time().frameCount - 1;
}

bool Graphic::containsScreenPoint(Vec2 p) const {
    // A graphic scaled or sized down to nothing is not there to tap: its rect
    // shrinks into a point that would otherwise still catch taps on it.
    const Rect& r = placed_.screen;
    if (!(r.w > 0 && r.h > 0)) return false;
    return r.contains(p) && placed_.clip.contains(p);
}

void Graphic::pushQuad(const GraphicPlace& place, Rect r, const render::Texture* texture, float u0,
                       float v0, float u1, float v1, Color c) const {
    // Axis-aligned clip against the masks, moving the texture coordinates along.
    if (mirrorHorizontal) std::swap(u0, u1);
    if (mirrorVertical) std::swap(v0, v1);
    const Rect& k = place.clip;
    const float x0 = std::max(r.x, k.x), x1 = std::min(r.x + r.w, k.x + k.w);
    const float y0 = std::max(r.y, k.y), y1 = std::min(r.y + r.h, k.y + k.h);
    // Nothing is left inside the mask. Leaving here also keeps the divisions below away from a
    // zero width or height.
    if (x1 <= x0 || y1 <= y0 || r.w <= 0 || r.h <= 0) return;
    // Texture coordinates move by the share that was cut: with r.x 0, width 100 and a mask
    // starting at 25, u from 0 to 1 starts at 0.25. Mirrored, the swap above makes it start at
    // 0.75.
    const float cu0 = lerp(u0, u1, (x0 - r.x) / r.w), cu1 = lerp(u0, u1, (x1 - r.x) / r.w);
    const float cv0 = lerp(v0, v1, (y0 - r.y) / r.h), cv1 = lerp(v0, v1, (y1 - r.y) / r.h);
    render::DrawCommand d;
    d.key = place.key;
    d.texture = texture;
    d.material = material.get();
    d.effect = material ? material->effect() : render::Effect::Default;
    d.gray = material && d.effect == render::Effect::Ui &&
             material->isKeywordEnabled(render::shaders::kGrayKeyword);
    // Corner order is bottom-left, bottom-right, top-right, top-left; y1 is the lower edge on
    // screen, and v0 belongs to the top.
    d.corners[0] = {x0, y1};
    d.corners[1] = {x1, y1};
    d.corners[2] = {x1, y0};
    d.corners[3] = {x0, y0};
    d.u0 = cu0, d.u1 = cu1, d.v0 = cv0, d.v1 = cv1;
    d.color = c;
    place.out->push_back(d);
}

void Image::setNativeSize() {
    const render::Sprite* s = activeSprite();
    if (!s) return;
    if (auto* rt = object().get<RectTransform>()) {
        // Native size in reference pixels: 100 sprite pixels per unit map to
        // 100 canvas units.
        const float k = render::kPixelsPerUnit / s->pixelsPerUnit;
        // A sprite 64 pixels wide with half of kPixelsPerUnit becomes 128 units wide.
        rt->sizeDelta = {s->rect.w * k, s->rect.h * k};
        rt->anchorMax = rt->anchorMin;
    }
}

void Image::draw(const GraphicPlace& place) {
    const render::Sprite* s = activeSprite();
    Rect r = place.screen;
    // Without a sprite or texture the graphic is a plain rectangle in its colour.
    if (!s || !s->texture) {
        pushQuad(place, r, nullptr, 0, 0, 1, 1, color);
        return;
    }
    if (preserveAspect && s->rect.w > 0 && s->rect.h > 0 && r.w > 0 && r.h > 0) {
        // Shrinks the side that is too long and centres the result: a 200x100 sprite in a 100x100
        // rectangle has aspect 2, so the height becomes 50 with 25 free above and below.
        const float aspect = s->rect.w / s->rect.h;
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r = {r.x + (r.w - w) / 2, r.y, w, r.h};
        } else {
            const float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
    }
    // Sliced and Tiled get the full rectangle, so preserveAspect does not affect them. A sliced
    // sprite without borders is drawn as Simple.
    switch (type) {
        case ImageType::Sliced:
            if (s->hasBorder()) return drawSliced(place, place.screen, *s);
            break;
        case ImageType::Tiled:
            return drawTiled(place, place.screen, *s);
        case ImageType::Filled:
            return drawFilled(place, r, *s);
        case ImageType::Simple:
            break;
    }
    const float tw = static_cast<float>(s->texture->width()),
                th = static_cast<float>(s->texture->height());
    pushQuad(place, r, s->texture.get(), s->rect.x / tw, s->rect.y / th,
             (s->rect.x + s->rect.w) / tw, (s->rect.y + s->rect.h) / th, color);
}

void Image::drawSliced(const GraphicPlace& place, Rect r, const render::Sprite& s) {
    // Borders keep their size in canvas units (100 sprite pixels per unit make
    // 100 units); when the rectangle is smaller they shrink together.
    const float k = render::kPixelsPerUnit / s.pixelsPerUnit * place.scale;
    // Borders are stored as left, bottom, right, top.
    float L = s.border[0] * k, B = s.border[1] * k, R = s.border[2] * k, T = s.border[3] * k;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each; the middle column then
    // has no width and is skipped below.
    if (L + R > r.w && L + R > 0) {
        const float f = r.w / (L + R);
        L *= f, R *= f;
    }
    if (B + T > r.h && B + T > 0) {
        const float f = r.h / (B + T);
        B *= f, T *= f;
    }
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    // Mirrored, the whole frame turns over: the left border goes right and
    // each slice shows its texture column turned (pushQuad swaps per quad).
    if (mirrorHorizontal) std::swap(L, R);
    if (mirrorVertical) std::swap(B, T);
    const float xs[4] = {r.x, r.x + L, r.x + r.w - R, r.x + r.w};
    const float ys[4] = {r.y, r.y + T, r.y + r.h - B, r.y + r.h};  // top down
    // Texture cuts use the unscaled borders, so a shrunken border still shows its whole strip. The
    // v cuts run from the top, hence border[3] first.
    const float us[4] = {s.rect.x / tw, (s.rect.x + s.border[0]) / tw,
                         (s.rect.x + s.rect.w - s.border[2]) / tw, (s.rect.x + s.rect.w) / tw};
    const float vs[4] = {s.rect.y / th, (s.rect.y + s.border[3]) / th,
                         (s.rect.y + s.rect.h - s.border[1]) / th, (s.rect.y + s.rect.h) / th};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const int ti = mirrorHorizontal ? 2 - i : i, tj = mirrorVertical ? 2 - j : j;
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                pushQuad(place, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         s.texture.get(), us[ti], vs[tj], us[ti + 1], vs[tj + 1], color);
        }
}

void Image::drawTiled(const GraphicPlace& place, Rect r, const render::Sprite& s) {
    const float k = render::kPixelsPerUnit / s.pixelsPerUnit * place.scale;
    const float tileW = s.rect.w * k, tileH = s.rect.h * k;
    if (tileW <= 0 || tileH <= 0) return;
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    // The small subtraction stops rounding from adding a sliver: 3.00001 tiles count as 3. The
    // limit of 256 per axis bounds the number of quads, and area beyond it stays empty.
    const int nx = std::clamp(static_cast<int>(std::ceil(r.w / tileW - 1e-4f)), 1, 256);
    const int ny = std::clamp(static_cast<int>(std::ceil(r.h / tileH - 1e-4f)), 1, 256);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // From the bottom-left; a cut tile keeps the sprite's bottom-left part.
            const float x0 = r.x + i * tileW, x1 = std::min(x0 + tileW, r.x + r.w);
            const float y1 = r.y + r.h - j * tileH, y0 = std::max(y1 - tileH, r.y);
            const float fx = (x1 - x0) / tileW, fy = (y1 - y0) / tileH;
            // A tile cut to half its height has fy 0.5, so v starts halfway down the sprite and
            // the lower half shows. Mirroring turns each tile in place; the grid still starts at
            // the bottom-left.
            pushQuad(place, {x0, y0, x1 - x0, y1 - y0}, s.texture.get(), s.rect.x / tw,
                     (s.rect.y + s.rect.h * (1 - fy)) / th, (s.rect.x + s.rect.w * fx) / tw,
                     (s.rect.y + s.rect.h) / th, color);
        }
}

void Image::drawFilled(const GraphicPlace& place, Rect r, const render::Sprite& s) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) return drawRadial(place, r, s, f);
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.w) / tw;
    float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.h) / th;
    if (fillMethod == FillMethod::Horizontal) {
        // Rectangle and texture range shrink together, so the picture is uncovered rather than
        // squeezed: 0.25 of a 200 pixel width shows 50 pixels of it. An origin other than 1 counts
        // as 0.
        const float w = r.w * f, du = (u1 - u0) * f;
        if (fillOrigin == 1)
            r = {r.x + r.w - w, r.y, w, r.h}, u0 = u1 - du;
        else
            r.w = w, u1 = u0 + du;
    } else {
        const float h = r.h * f, dv = (v1 - v0) * f;
        if (fillOrigin == 1)
            r.h = h, v1 = v0 + dv;  // from the top
        else
            r = {r.x, r.y + r.h - h, r.w, h}, v0 = v1 - dv;
    }
    pushQuad(place, r, s.texture.get(), u0, v0, u1, v1, color);
}

// Draws the sweep as a fan of triangles around the centre, split where it passes a corner of the
// rectangle.
void Image::drawRadial(const GraphicPlace& place, Rect r, const render::Sprite& s, float f) {
    if (r.w <= 0 || r.h <= 0) return;
    const float tw = static_cast<float>(s.texture->width()),
                th = static_cast<float>(s.texture->height());
    const float hw = r.w / 2, hh = r.h / 2;
    const Vec2 c{r.x + hw, r.y + hh};
    // Angles counter-clockwise from +x with y up; the sweep goes clockwise
    // (decreasing) unless told otherwise.
    static const float kStart[4] = {-90, 0, 90, 180};
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = (fillClockwise ? -360.0f : 360.0f) * f;
    // Angle of the top-right corner, 45 degrees for a square; the other three follow by symmetry.
    const float corner = std::atan2(hh, hw) / kDegToRad;
    std::vector<float> angles{start};
    // The rectangle's corners inside the sweep, so each slice lies on one edge.
    for (int turn = -2; turn <= 2; ++turn)
        for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
            const float at = a + 360.0f * turn;
            // Position along the sweep from 0 to 1, in either direction. On a square, starting at
            // -90 with half a turn clockwise, the corners at -135 and -225 give 0.25 and 0.75,
            // which makes three slices.
            const float d = (at - start) / sweep;
            if (d > 0 && d < 1) angles.push_back(at);
        }
    angles.push_back(start + sweep);
    // Sorted by progress, not by angle, because a clockwise sweep has falling angles.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    auto edge = [&](float deg) {
        const float dx = std::cos(deg * kDegToRad), dy = std::sin(deg * kDegToRad);
        // The ray ends at whichever side it reaches first. A ray parallel to a pair of sides never
        // meets them, so that distance becomes huge instead of dividing by zero.
        const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f,
                                 std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
        return Vec2{c.x + dx * t, c.y - dy * t};
    };
    const Rect& k = place.clip;
    const bool clipped = r.x < k.x || r.y < k.y || r.x + r.w > k.x + k.w || r.y + r.h > k.y + k.h;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        render::DrawCommand d;
        d.key = place.key;
        d.texture = s.texture.get();
        d.material = material.get();
        d.effect = material ? material->effect() : render::Effect::Default;
        d.gray = material && d.effect == render::Effect::Ui &&
                 material->isKeywordEnabled(render::shaders::kGrayKeyword);
        d.color = color;
        d.mapUv = true;
        // Each slice carries the whole rectangle and the whole sprite's coordinates, not a part
        // worked out for its own corners.
        d.uvFrame = r;
        d.u0 = s.rect.x / tw, d.u1 = (s.rect.x + s.rect.w) / tw;
        d.v0 = s.rect.y / th, d.v1 = (s.rect.y + s.rect.h) / th;
        if (mirrorHorizontal) std::swap(d.u0, d.u1);
        if (mirrorVertical) std::swap(d.v0, d.v1);
        const Vec2 a = edge(angles[i]), b = edge(angles[i + 1]);
        // A triangle stored in four corners, with the last one repeated.
        d.corners[0] = c, d.corners[1] = a, d.corners[2] = b, d.corners[3] = b;
        if (clipped) {
            // Slices are not cut by masks; drop those that leave the mask.
            bool inside = true;
            for (const Vec2& p : d.corners)
                inside = inside && p.x >= k.x - 0.5f && p.y >= k.y - 0.5f &&
                         p.x <= k.x + k.w + 0.5f && p.y <= k.y + k.h + 0.5f;
            if (!inside) continue;
        }
        place.out->push_back(d);
    }
}

// Loads before assigning, so a failed load returns false and keeps the current sprite. While
// overrideSprite is set, it is still the one drawn.
bool Image::swapSprite(const std::string& path) {
    World* w = World::current();
    if (!w) return false;
    auto s = render::loadSprite(w->resources(), path);
    if (!s) return false;
    sprite = std::move(s);
    return true;
}

}  // namespace eng::gui
