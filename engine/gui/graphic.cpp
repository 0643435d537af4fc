#include "engine/gui/graphic.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/gui/rect_transform.h"

namespace eng::gui {

render::Material& Graphic::ownMaterial() {
    if (!material)
        material = std::make_shared<render::Material>(std::string(render::shaders::kUiDefault));
    return *material;
}

void Graphic::onEnable() {
    ui_hits::add(this);
}
void Graphic::onDisable() {
    ui_hits::remove(this);
    placedFrame_ = -1;
}

bool Graphic::acceptsHits() const {
    World* w = World::current();
    return isActiveAndEnabled() && raycastTarget && w && placedFrame_ >= w->time().frameCount - 1;
}

bool Graphic::containsScreenPoint(Vec2 p) const {
    return placed_.screen.contains(p) && placed_.clip.contains(p);
}

void Graphic::pushQuad(const GraphicPlace& place, Rect r, const render::Texture* texture, float u0,
                       float v0, float u1, float v1, Color c) const {
    // Axis-aligned clip against the masks, moving the texture coordinates along.
    if (mirrorHorizontal) std::swap(u0, u1);
    if (mirrorVertical) std::swap(v0, v1);
    const Rect& k = place.clip;
    const float x0 = std::max(r.x, k.x), x1 = std::min(r.x + r.w, k.x + k.w);
    const float y0 = std::max(r.y, k.y), y1 = std::min(r.y + r.h, k.y + k.h);
    if (x1 <= x0 || y1 <= y0 || r.w <= 0 || r.h <= 0) return;
    const float cu0 = lerp(u0, u1, (x0 - r.x) / r.w), cu1 = lerp(u0, u1, (x1 - r.x) / r.w);
    const float cv0 = lerp(v0, v1, (y0 - r.y) / r.h), cv1 = lerp(v0, v1, (y1 - r.y) / r.h);
    render::DrawCommand d;
    d.key = place.key;
    d.texture = texture;
    d.material = material.get();
    d.effect = material ? material->effect() : render::Effect::Default;
    d.gray = material && d.effect == render::Effect::Ui &&
             material->isKeywordEnabled(render::shaders::kGrayKeyword);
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
        rt->sizeDelta = {s->rect.w * k, s->rect.h * k};
        rt->anchorMax = rt->anchorMin;
    }
}

void Image::draw(const GraphicPlace& place) {
    const render::Sprite* s = activeSprite();
    Rect r = place.screen;
    if (!s || !s->texture) {
        pushQuad(place, r, nullptr, 0, 0, 1, 1, color);
        return;
    }
    if (preserveAspect && s->rect.w > 0 && s->rect.h > 0 && r.w > 0 && r.h > 0) {
        const float aspect = s->rect.w / s->rect.h;
        if (r.w / r.h > aspect) {
            const float w = r.h * aspect;
            r = {r.x + (r.w - w) / 2, r.y, w, r.h};
        } else {
            const float h = r.w / aspect;
            r = {r.x, r.y + (r.h - h) / 2, r.w, h};
        }
    }
    const float tw = static_cast<float>(s->texture->width()),
                th = static_cast<float>(s->texture->height());
    pushQuad(place, r, s->texture.get(), s->rect.x / tw, s->rect.y / th,
             (s->rect.x + s->rect.w) / tw, (s->rect.y + s->rect.h) / th, color);
}

bool Image::swapSprite(const std::string& path) {
    World* w = World::current();
    if (!w) return false;
    auto s = render::loadSprite(w->resources(), path);
    if (!s) return false;
    sprite = std::move(s);
    return true;
}

}  // namespace eng::gui
